/*
 * Keeps two states of one chart, the settings being written and the Drawing on show, and paints
 * the second. The setters fill the settings, and draw copies them into shown_; showSeries fills
 * shown_ directly and leaves the settings alone. Both end in drawn, which asks for a repaint and
 * tells a reader. Painting on the screen and into an image both go through render, which takes its
 * bars, title and type from shown_, so a half-written chart is not seen. Within render the layers
 * go from back to front: walls and gridlines, axis, bars, baseline, labels.
 */
#include "BarChart.h"

#include "ChartAccessible.h"
#include "Format.h"

#include <QAccessible>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// A value axis from lo to hi in steps of 1, 2 or 5 times a power of ten, about
// four to eight steps in all, always holding 0 so bars stand on a baseline.
struct ValueAxis {
    // NiceAxis leaves both ends on whole multiples of step and hi above lo, so render can divide
    // by hi - lo.
    double lo = 0;
    double hi = 1;
    double step = 1;
};

// The colour of series s when several are drawn: the first in the bars'
// colour, the others in colours (or greys) of their own.
QColor SeriesColour(const BarChart::Palette& pal, int s, bool colour)
{
    // The colours repeat after four series: s = 4 gets the bars' colour again, the same as s = 0.
    switch (s % 4) {
    case 1:
        return colour ? QColor(200, 60, 50) : QColor(40, 40, 40);
    case 2:
        return colour ? QColor(40, 150, 70) : QColor(175, 175, 175);
    case 3:
        return colour ? QColor(230, 150, 20) : QColor(90, 90, 90);
    default:
        return pal.front;
    }
}

// Starting lo and hi at 0 is what keeps 0 on the axis. Values up to 730 give rough = 91.25,
// magnitude 10 and norm 9.125, so the unit is 10, the step 100 and the axis runs from 0 to 800.
// With a lowest value of -30 the step is still 100 and lo moves down to -100.
ValueAxis NiceAxis(const GraphSeries& points)
{
    double lo = 0;
    double hi = 0;
    for (const GraphPoint& p : points) {
        lo = std::min(lo, p.value.toDouble());
        hi = std::max(hi, p.value.toDouble());
    }
    // With no points, or zeros only, the range is empty and log10(0) would follow. A range of 0 to
    // 1 stands in: rough is 0.125, the step 0.2, and the axis has five steps.
    if (hi - lo <= 0)
        hi = lo + 1;
    const double rough = (hi - lo) / 8;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double norm = rough / magnitude;
    const double unit = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10;
    ValueAxis axis;
    axis.step = unit * magnitude;
    axis.lo = std::floor(lo / axis.step) * axis.step;
    axis.hi = std::ceil(hi / axis.step) * axis.step;
    if (axis.hi <= axis.lo)
        axis.hi = axis.lo + axis.step;
    return axis;
}

QString AxisLabel(double value, double step, const QString& currency)
{
    // Steps below one unit need the cents to tell the lines apart.
    const char* mask = step < 1 ? "###,,##0.00" : "###,,##0";
    const std::string text = Format(value, mask);
    // The minus goes before the money sign: "-200" with "$" becomes "-$200", not "$-200".
    if (!text.empty() && text.front() == '-')
        return QStringLiteral("-") + currency + QString::fromStdString(text.substr(1));
    return currency + QString::fromStdString(text);
}

int Clamp(int value, int lo, int hi)
{
    return std::max(lo, std::min(value, hi));
}

} // namespace

// For 10 bars and every = 4 the loop gives 0, 4, 8. Bar 9 must be labelled and stands only one bar
// from 8, so 8 is dropped and the result is 0, 4, 9. The first bar is never dropped: 3 bars and
// every = 5 give 0, 2.
std::vector<int> LabelledBars(int bars, int every)
{
    std::vector<int> labelled;
    if (bars <= 0)
        return labelled;
    every = std::max(1, every);
    for (int i = 0; i < bars; i += every)
        labelled.push_back(i);
    if (labelled.back() != bars - 1) {
        // The last bar keeps its year; a label too close to it gives way.
        if (labelled.size() > 1 && bars - 1 - labelled.back() < every)
            labelled.pop_back();
        labelled.push_back(bars - 1);
    }
    return labelled;
}

BarChart::Palette BarChart::ColourPalette()
{
    Palette p;
    p.background = QColor(255, 255, 255);
    p.plot = QColor(250, 250, 236);
    p.grid = QColor(190, 190, 170);
    p.axis = QColor(0, 0, 0);
    p.text = QColor(0, 0, 0);
    p.front = QColor(30, 90, 200);
    p.top = QColor(120, 170, 255);
    p.side = QColor(15, 50, 125);
    p.wall = QColor(228, 232, 214);
    p.floor = QColor(200, 204, 186);
    return p;
}

BarChart::Palette BarChart::GreyPalette()
{
    Palette p;
    p.background = QColor(255, 255, 255);
    p.plot = QColor(255, 255, 255);
    p.grid = QColor(160, 160, 160);
    p.axis = QColor(0, 0, 0);
    p.text = QColor(0, 0, 0);
    p.front = QColor(128, 128, 128);
    p.top = QColor(210, 210, 210);
    p.side = QColor(64, 64, 64);
    p.wall = QColor(240, 240, 240);
    p.floor = QColor(224, 224, 224);
    return p;
}

BarChart::BarChart(QWidget* parent)
    : QWidget(parent)
{
    // Qt need not clear the widget before painting, because render fills its whole area with the
    // background first. The attribute holds only as long as that fill stays.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    InstallChartAccessibility();
}

void BarChart::setDataSets(int sets)
{
    sets_ = std::max(1, sets);
}

void BarChart::setPointCount(int points)
{
    // Added points start out with default contents. The current point is pulled back when the list
    // shrinks below it and stays at 1 for an empty list, since it counts from 1.
    points_.resize(static_cast<std::size_t>(std::max(0, points)));
    current_ = std::min(current_, std::max(1, points));
}

void BarChart::setTitle(const QString& title)
{
    title_ = title;
}

void BarChart::setAutoAdvance(int advance)
{
    autoAdvance_ = advance;
}

void BarChart::setCurrentPoint(int point)
{
    // Out-of-range numbers go to the nearest point, so with 5 points 0 becomes 1 and 9 becomes 5.
    current_ = Clamp(point, 1, std::max(1, pointCount()));
}

void BarChart::setPrintColour(int colour)
{
    printColour_ = colour ? 1 : 0;
}

// Runs after each label or value written. With three points and the current point at 1, three
// labels move it 2, 3, 1, so the values written next start at the first point again. Writing a
// label and then its value in turn needs the advance off, or the two land on different points.
void BarChart::advance()
{
    // Past the last point the current point wraps to the first, as a
    // charting control's automatic advance does.
    if (autoAdvance_ == 1)
        current_ = current_ >= pointCount() ? 1 : current_ + 1;
}

void BarChart::setCurrentLabel(const QString& label)
{
    if (points_.empty())
        return;
    // setPointCount and setCurrentPoint keep current_ between 1 and the point count, so the index
    // is in range once the list is known not to be empty.
    points_[static_cast<std::size_t>(current_ - 1)].label = label.toStdString();
    advance();
}

void BarChart::setCurrentValue(Money value)
{
    if (points_.empty())
        return;
    points_[static_cast<std::size_t>(current_ - 1)].value = value;
    advance();
}

void BarChart::setChartType(ChartType type)
{
    type_ = type;
}

// The ThreeD action overrides the chart type for this drawing without changing type_; the Flat
// action draws whatever setChartType chose. Clearing series and names ends an earlier comparison,
// which render would otherwise draw in place of the points.
void BarChart::draw(DrawAction action)
{
    shown_.title = title_;
    shown_.points = points_;
    shown_.type = action == DrawAction::ThreeD ? ChartType::ThreeDBars : type_;
    shown_.printColour = printColour_ == 1;
    shown_.series.clear();
    shown_.names.clear();
    drawn();
}

// The points become a copy of the longest series, the first one when lengths tie; render takes the
// slot count and the labels from them, and a reader its bars. They are copied before series is
// moved into shown_. The settings stay as they were, so a later draw brings the single chart back.
void BarChart::showSeries(const QString& title, std::vector<GraphSeries> series, std::vector<QString> names)
{
    shown_.title = title;
    shown_.points.clear();
    for (const GraphSeries& one : series)
        if (one.size() > shown_.points.size())
            shown_.points = one;
    shown_.type = ChartType::FlatBars;
    shown_.printColour = true;
    shown_.series = std::move(series);
    shown_.names = std::move(names);
    drawn();
}

// Must run after shown_ is complete, since the events can make a reader ask for the name and the
// bars at once. The repaint itself comes later, from the event loop.
void BarChart::drawn()
{
    update();
    // A reader hears the new title and bars.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent bars(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&bars);
}

// The symbol is no part of Drawing: render reads it straight from here, so it shows with the next
// repaint and not only after a draw action.
void BarChart::setCurrencySymbol(const QString& symbol)
{
    currency_ = symbol;
}

void BarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // On the screen always in colour; the printer and images choose their own.
    render(painter, rect(), true);
    // A keyboard user sees where the focus is.
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

// The new image's pixels are undefined until render fills its area with the background.
QImage BarChart::toImage(QSize size, bool colour) const
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    render(painter, image.rect(), colour);
    return image;
}

void BarChart::render(QPainter& painter, const QRect& area, bool colour) const
{
    const Palette pal = colour ? ColourPalette() : GreyPalette();
    const bool threeD = shown_.type == ChartType::ThreeDBars;
    const GraphSeries& points = shown_.points;
    const int n = static_cast<int>(points.size());

    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, pal.background);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // Margins and fonts follow the height of the area within limits. At 400 pixels the margin is
    // 8, the title 15 and the text 9 pixels high.
    const int margin = Clamp(area.height() / 50, 3, 12);
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(Clamp(area.height() / 26, 9, 28));
    QFont textFont = font();
    textFont.setBold(false);
    textFont.setPixelSize(Clamp(area.height() / 44, 8, 16));
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics textMetrics(textFont);

    // Title across the top.
    int top = area.top() + margin;
    if (!shown_.title.isEmpty()) {
        painter.setFont(titleFont);
        painter.setPen(pal.text);
        const QRect titleRect(area.left() + margin, top, area.width() - 2 * margin, titleMetrics.height());
        painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter, shown_.title);
        top = titleRect.bottom() + margin;
    }
    // Several series: a legend line of coloured boxes and names.
    const std::vector<GraphSeries>& sets = shown_.series;
    const bool grouped = sets.size() > 1;
    if (grouped) {
        painter.setFont(textFont);
        const int box = std::max(4, textMetrics.height() - 4);
        int width = 0;
        for (const QString& name : shown_.names)
            width += box + 4 + textMetrics.horizontalAdvance(name) + 3 * margin;
        // The legend is centred by its total width, and starts at the margin when it is wider than
        // the area.
        int x = area.left() + std::max(margin, (area.width() - width) / 2);
        for (std::size_t s = 0; s < sets.size(); ++s) {
            const QString name = s < shown_.names.size() ? shown_.names[s] : QString();
            painter.fillRect(QRect(x, top + 2, box, box), SeriesColour(pal, static_cast<int>(s), colour));
            painter.setPen(pal.text);
            painter.drawText(QRect(x + box + 4, top, textMetrics.horizontalAdvance(name) + 2, textMetrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter, name);
            x += box + 4 + textMetrics.horizontalAdvance(name) + 3 * margin;
        }
        top += textMetrics.height() + margin;
    }
    top += textMetrics.height() / 2; // room for the top axis label

    // Grouped bars share one axis, so its range has to cover the points of all the series
    // together; the longest one alone might miss the highest value.
    GraphSeries everyPoint;
    for (const GraphSeries& one : sets)
        everyPoint.insert(everyPoint.end(), one.begin(), one.end());
    const ValueAxis axis = NiceAxis(grouped ? everyPoint : points);
    // The quotient of two doubles can fall just beside a whole number, such as 7.9999; rounding
    // keeps the topmost line and label in the loops below.
    const double stepCount = std::round((axis.hi - axis.lo) / axis.step);
    // The widest label decides where the plot starts. Every step is measured, as a negative label
    // low on the axis can be wider than the top one.
    int labelWidth = 0;
    for (int i = 0; i <= stepCount; ++i)
        labelWidth = std::max(
            labelWidth, textMetrics.horizontalAdvance(AxisLabel(axis.lo + i * axis.step, axis.step, currency_)));

    const double left = area.left() + margin + labelWidth + margin;
    const double right = area.right() - margin;
    const double bottom = area.bottom() - margin - textMetrics.height() - 2;
    // Too small for a plot: the background, title and legend already painted stay. The restore
    // pairs with the save above, so the caller's painter comes back unchanged.
    if (right - left < 10 || bottom - top < 10) {
        painter.restore();
        return;
    }

    // The plot's front plane; a three-dimensional chart sets it off the back
    // wall by one depth shared by every bar.
    const double slotGuess = (right - left) / std::max(1, n);
    const double depthX = threeD ? std::clamp(slotGuess * 0.5, 4.0, (right - left) * 0.06) : 0.0;
    const double depthY = depthX * 0.6;
    const double frontLeft = left;
    const double frontRight = right - depthX;
    const double frontTop = top + depthY;
    const double frontBottom = bottom;
    // Each point owns one slot, with its bar in the middle. A front 600 pixels wide with 10 points
    // gives slots of 60 and flat bars of 36, leaving 12 free on either side. Without points the
    // divisor is 1.
    const double slot = (frontRight - frontLeft) / std::max(1, n);
    const double barWidth = slot * (threeD ? 0.55 : 0.6);
    const double barDepthX = depthX * 0.8;
    const double barDepthY = depthY * 0.8;

    // Painter y grows downwards, so the lowest value maps to frontBottom and the highest to
    // frontTop. For an axis from -100 to 300 between y = 100 and y = 500, the value 0 lands at 500
    // - 100 / 400 * 400 = 400.
    auto yFor = [&](double value) {
        return frontBottom - (value - axis.lo) / (axis.hi - axis.lo) * (frontBottom - frontTop);
    };
    const double baseline = yFor(0);

    // Plot background, walls, gridlines.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (threeD) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        // A pen of width 0 is cosmetic in Qt: its lines stay one pixel wide even when the painter
        // is scaled.
        painter.setPen(QPen(pal.axis, 0));
        painter.setBrush(pal.wall);
        painter.drawPolygon(QPolygonF({ QPointF(frontLeft + depthX, frontTop - depthY),
            QPointF(frontRight + depthX, frontTop - depthY), QPointF(frontRight + depthX, frontBottom - depthY),
            QPointF(frontLeft + depthX, frontBottom - depthY) }));
        painter.setBrush(pal.floor);
        // The left side wall, in the floor's colour.
        painter.drawPolygon(QPolygonF({ QPointF(frontLeft, frontTop), QPointF(frontLeft + depthX, frontTop - depthY),
            QPointF(frontLeft + depthX, frontBottom - depthY), QPointF(frontLeft, frontBottom) }));
        // The floor lies at the height of 0, not at the bottom of the plot, so negative bars reach
        // below it.
        painter.drawPolygon(QPolygonF({ QPointF(frontLeft, baseline), QPointF(frontLeft + depthX, baseline - depthY),
            QPointF(frontRight + depthX, baseline - depthY), QPointF(frontRight, baseline) }));
        painter.setPen(QPen(pal.grid, 0));
        for (int i = 1; i <= stepCount; ++i) {
            const double y = yFor(axis.lo + i * axis.step);
            // The floor's front edge already marks this height.
            if (std::abs(y - baseline) < 0.5)
                continue;
            // Each line climbs the side wall by the full depth and then runs along the back wall,
            // so it meets the axis at the height of its value on the front plane, where the bars'
            // fronts are measured.
            painter.drawLine(QPointF(frontLeft, y), QPointF(frontLeft + depthX, y - depthY));
            painter.drawLine(QPointF(frontLeft + depthX, y - depthY), QPointF(frontRight + depthX, y - depthY));
        }
    } else {
        painter.fillRect(QRectF(QPointF(frontLeft, frontTop), QPointF(frontRight, frontBottom)), pal.plot);
        painter.setPen(QPen(pal.grid, 0, Qt::DotLine));
        for (int i = 1; i <= stepCount; ++i) {
            const double y = std::round(yFor(axis.lo + i * axis.step));
            painter.drawLine(QPointF(frontLeft, y), QPointF(frontRight, y));
        }
    }

    // Value axis with its money labels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(pal.axis, 0));
    painter.drawLine(QPointF(frontLeft, frontTop), QPointF(frontLeft, frontBottom));
    painter.setFont(textFont);
    for (int i = 0; i <= stepCount; ++i) {
        const double value = axis.lo + i * axis.step;
        // The same rounding as for the flat gridlines, so tick and gridline share a pixel row.
        const double y = std::round(yFor(value));
        painter.setPen(QPen(pal.axis, 0));
        painter.drawLine(QPointF(frontLeft - 3, y), QPointF(frontLeft, y));
        painter.setPen(pal.text);
        const QRectF labelRect(area.left() + margin, y - textMetrics.height() / 2.0, labelWidth, textMetrics.height());
        painter.drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter, AxisLabel(value, axis.step, currency_));
    }

    // Several series: the bars of a slot side by side, in the series' order.
    for (int i = 0; grouped && i < n; ++i) {
        // The bars of all series share the width of one bar. With a slot of 60, a width of 36 and
        // three series each part is 12, and the bars start 12, 24 and 36 pixels into the slot.
        const double part = barWidth / static_cast<double>(sets.size());
        for (std::size_t s = 0; s < sets.size(); ++s) {
            // A shorter series leaves its place empty; the other bars do not move up.
            if (static_cast<std::size_t>(i) >= sets[s].size())
                continue;
            const double x = std::round(frontLeft + slot * i + (slot - barWidth) / 2 + part * static_cast<double>(s));
            const double w = std::max(1.0, std::round(part));
            const double yv = std::round(yFor(sets[s][static_cast<std::size_t>(i)].value.toDouble()));
            // A positive value lies above the baseline and a negative one below, so the two
            // heights are sorted to give a rectangle that is never upside down.
            const double yTop = std::min(yv, std::round(baseline));
            const double yBottom = std::max(yv, std::round(baseline));
            painter.fillRect(QRectF(x, yTop, w, yBottom - yTop), SeriesColour(pal, static_cast<int>(s), colour));
        }
    }
    // The bars, left to right so each one covers the side of the one before.
    for (int i = 0; !grouped && i < n; ++i) {
        const double x = std::round(frontLeft + slot * i + (slot - barWidth) / 2);
        const double w = std::max(1.0, std::round(barWidth));
        const double yv = std::round(yFor(points[static_cast<std::size_t>(i)].value.toDouble()));
        const double yTop = std::min(yv, std::round(baseline));
        const double yBottom = std::max(yv, std::round(baseline));
        if (threeD) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(pal.axis, 0));
            painter.setBrush(pal.side);
            // The side and top faces share the front's right and upper edges. They are painted
            // first, so the front and its outline cover the seams.
            painter.drawPolygon(QPolygonF({ QPointF(x + w, yTop), QPointF(x + w + barDepthX, yTop - barDepthY),
                QPointF(x + w + barDepthX, yBottom - barDepthY), QPointF(x + w, yBottom) }));
            painter.setBrush(pal.top);
            painter.drawPolygon(QPolygonF({ QPointF(x, yTop), QPointF(x + barDepthX, yTop - barDepthY),
                QPointF(x + w + barDepthX, yTop - barDepthY), QPointF(x + w, yTop) }));
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
        painter.fillRect(QRectF(x, yTop, w, yBottom - yTop), pal.front);
        painter.setPen(QPen(pal.axis, 0));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the width and height given, hence the -
        // 1, which keeps it on the edge of the fill. Bars under two pixels high go without.
        if (yBottom - yTop >= 2)
            painter.drawRect(QRectF(x, yTop, w - 1, yBottom - yTop - 1));
    }

    // Baseline over the bars' feet, then the year labels under the bars,
    // thinned out when they would run into each other.
    painter.setPen(QPen(pal.axis, 0));
    painter.drawLine(QPointF(frontLeft, std::round(baseline)), QPointF(frontRight, std::round(baseline)));
    int widest = 0;
    for (const GraphPoint& p : points)
        widest = std::max(widest, textMetrics.horizontalAdvance(QString::fromStdString(p.label)));
    // How many slots one label needs. With a widest label of 30 pixels and slots of 12, 34 / 12
    // rounds up to 3, so every third bar is labelled. Slots narrower than a pixel count as one.
    const int every = std::max(1, static_cast<int>(std::ceil((widest + 4) / std::max(1.0, slot))));
    painter.setPen(pal.text);
    for (const int i : LabelledBars(n, every)) {
        const double centre = frontLeft + slot * i + slot / 2;
        // The box is as wide as `every` slots and centred on its bar. It hangs from the bottom of
        // the plot, not from the baseline, which keeps labels clear of negative bars.
        const QRectF labelRect(centre - slot * every / 2.0, frontBottom + 2, slot * every, textMetrics.height());
        painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop,
            QString::fromStdString(points[static_cast<std::size_t>(i)].label));
    }

    painter.restore();
}

} // namespace tv
