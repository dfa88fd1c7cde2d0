#pragma once

#include "AppState.h"
#include "BarChart.h"
#include "GraphSeries.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tv {
enum class PrintRoute;
}

namespace tv {

// Opens the "Graphs" window modeless on what the opener hands it. The
// mortgage window hides itself before calling; the savings window stays
// visible. exitButton closes the graph window and shows `opener` again.
// There is one graph window: opening it while it is open reloads it with the
// new data and brings it to the front. The state gives the currency symbol
// and the printer settings.
QWidget* OpenGraphWindow(AppState& state, GraphData data, QWidget* opener);

// The graph window: the planner's yearly values as flat or three-dimensional
// bars, and their printout.
class GraphWindow : public QWidget {
public:
    // The drawing shown now.
    enum class View { Flat = 3, ThreeD = 5 };

    GraphWindow(AppState& state, GraphData data, QWidget* opener);

    // Takes the data of a new opening and loads the window again.
    void reload(GraphData data, QWidget* opener);

    void load();
    void onFlat();
    void onThreeD();
    // Prints by the route asked: To Printer is the default one.
    void print(PrintRoute route);
    void onExit();

    // The chart for a document: Ctrl+C puts it on the clipboard as an image
    // at twice its size on the screen; "Save image…" (Ctrl+S) writes it as
    // PNG (the same size) or, for a name ending in .svg, as SVG.
    void copyImage();
    void saveImageAs();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void drawFlat();
    void drawThreeD();
    void drawCurrentView();
    int drawnPoints() const;
    void setOpener(QWidget* opener);
    // The controls placed in a window of `room`'s size.
    void placeControls(const QSize& room);
    QSize leastSize() const;
    // How the four buttons stand in a row of `width`.
    struct ButtonRows {
        int perRow;
        int count;
        int buttonWidth;
        int buttonHeight;
        int gap;
        int height() const { return count * buttonHeight + (count - 1) * gap; }
    };
    ButtonRows buttonRows(int width) const;
    int buttonWidthNeeded() const;

    AppState& state_;
    GraphData data_;
    QPointer<QWidget> opener_;
    QMetaObject::Connection openerGone_;

    View view_ = View::Flat;
    int printColor_ = 0;

    BarChart* chart_;
    QPushButton* flatButton;
    QPushButton* threeDButton;
    QPushButton* printButton;
    QPushButton* exitButton;
};

} // namespace tv
