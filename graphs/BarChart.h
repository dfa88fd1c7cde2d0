#pragma once

#include "GraphSeries.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

namespace tv {

// The bars (from 0) that carry their label when only every `every`-th one
// has room: the first, every `every`-th after it, and always the last.
std::vector<int> LabelledBars(int bars, int every);

// The chart control of the graph window: one series of labelled bars, flat or
// three-dimensional, with a title, a value axis with money labels and
// gridlines. The window feeds it the way a charting control is fed: settings
// first (points, title, current point, labels and values written one after
// the other), then a draw action that shows what was set. Until the next draw
// action the chart keeps showing the last drawing, whatever is set meanwhile.
//
// Drawn with QPainter only, so the same picture comes out on screen,
// offscreen and on paper.
class BarChart : public QWidget {
public:
    enum class ChartType { FlatBars = 3, ThreeDBars = 4 };
    enum class DrawAction { Flat = 2, ThreeD = 3 };

    // The colours a drawing uses. The black-and-white set holds greys only.
    struct Palette {
        QColor background;
        QColor plot;
        QColor grid;
        QColor axis;
        QColor text;
        QColor front;
        QColor top;
        QColor side;
        QColor wall;
        QColor floor;
    };
    static Palette ColourPalette();
    static Palette GreyPalette();

    explicit BarChart(QWidget* parent = nullptr);

    void setDataSets(int sets);
    // Keeps the labels and values of the points that remain.
    void setPointCount(int points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    void setTitle(const QString& title);
    // 1: writing a label or a value moves the current point to the next one.
    void setAutoAdvance(int advance);
    // From 1.
    void setCurrentPoint(int point);
    int currentPoint() const { return current_; }
    // 0 = print in black and white, 1 = in colour.
    void setPrintColour(int colour);
    int printColour() const { return printColour_; }
    void setCurrentLabel(const QString& label);
    void setCurrentValue(Money value);
    void setChartType(ChartType type);
    ChartType chartType() const { return type_; }
    // Shows the settings made so far.
    void draw(DrawAction action);
    // Shows several series at once, flat, side by side: in every slot one bar
    // of each series, each series in a colour of its own, named in a legend
    // under the title (plans compared). The labels under the bars are the
    // longest series'.
    void showSeries(const QString& title, std::vector<GraphSeries> series, std::vector<QString> names);

    // The money sign before the value axis labels.
    void setCurrencySymbol(const QString& symbol);
    const QString& currencySymbol() const { return currency_; }

    // What the last draw action showed.
    struct Drawing {
        QString title;
        GraphSeries points;
        ChartType type = ChartType::FlatBars;
        bool printColour = false;
        // Two or more series side by side; empty for one series (the points).
        std::vector<GraphSeries> series;
        std::vector<QString> names;
    };
    const Drawing& shown() const { return shown_; }

    // Paints the shown drawing into `area`; `colour` false paints in greys.
    void render(QPainter& painter, const QRect& area, bool colour) const;
    QImage toImage(QSize size, bool colour) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();
    // Shows the new drawing and tells a reader.
    void drawn();

    GraphSeries points_;
    QString title_;
    int sets_ = 1;
    int autoAdvance_ = 0;
    int current_ = 1;
    int printColour_ = 0;
    ChartType type_ = ChartType::FlatBars;
    QString currency_ = QStringLiteral("$");
    Drawing shown_;
};

} // namespace tv
