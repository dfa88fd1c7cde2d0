/*
 * Gives Qt an accessible interface for each BarChart, with one child for each bar on show. The
 * factory installed here makes the chart's interface when Qt asks for one, and that makes the
 * bars' interfaces on demand and keeps their ids by index. Both kinds read the chart's shown() at
 * every call and hold no text of their own, so they follow a new drawing without being rebuilt.
 */
#include "ChartAccessible.h"

#include "BarChart.h"
#include "Format.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace tv {

namespace {

QString valueText(const BarChart* chart, const GraphPoint& point)
{
    return chart->currencySymbol() + QString::fromStdString(Format(point.value, "####,,##0.00"));
}

// One bar: its year as the name's start, its value as the value.
class BarAccessible : public QAccessibleInterface {
public:
    BarAccessible(BarChart* chart, int index)
        : chart_(chart)
        , index_(index)
    {
    }

    // Checked at each call because an interface can outlast its bar: one made for index 9 turns
    // invalid when a drawing with 5 bars comes, and valid again when a longer one follows.
    bool isValid() const override { return chart_ && index_ < static_cast<int>(chart_->shown().points.size()); }
    // A bar is painted, not a QObject, so Qt cannot find its interface by object; the chart
    // registers it under an id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(chart_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !chart_ || !chart_->isVisible();
        return s;
    }
    // Each bar reports the whole chart's rectangle in screen coordinates, as render keeps no
    // positions of single bars.
    QRect rect() const override { return chart_ ? QRect(chart_->mapToGlobal(QPoint(0, 0)), chart_->size()) : QRect(); }
    void setText(QAccessible::Text, const QString&) override { }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const GraphPoint& point = chart_->shown().points[static_cast<std::size_t>(index_)];
        const QString year = QString::fromStdString(point.label);
        switch (t) {
        case QAccessible::Name:
            return year + QStringLiteral(": ") + valueText(chart_, point);
        case QAccessible::Value:
            return valueText(chart_, point);
        case QAccessible::Description:
            // Counted from 1 for the listener: index 0 of ten bars reads "Bar 1 of 10".
            return QStringLiteral("Bar %1 of %2").arg(index_ + 1).arg(chart_->shown().points.size());
        default:
            return {};
        }
    }

private:
    // Becomes null by itself when the chart is deleted, which the methods above test before using
    // it.
    QPointer<BarChart> chart_;
    int index_;
};

class ChartAccessibleImpl : public QAccessibleWidget {
public:
    explicit ChartAccessibleImpl(BarChart* chart)
        : QAccessibleWidget(chart, QAccessible::Chart)
    {
    }
    // Registering handed the bars' interfaces to Qt's cache, which keeps them until told
    // otherwise, so they are removed here along with their chart.
    ~ChartAccessibleImpl() override
    {
        for (QAccessible::Id id : std::as_const(bars_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The cast needs no check because chartInterface creates this class for a BarChart only.
    BarChart* chart() const { return static_cast<BarChart*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        const BarChart::Drawing& shown = chart()->shown();
        switch (t) {
        case QAccessible::Name:
            // A name set on the widget goes before the title of the drawing.
            return widget()->accessibleName().isEmpty() ? shown.title : widget()->accessibleName();
        case QAccessible::Description: {
            const QString kind = shown.type == BarChart::ChartType::ThreeDBars ? QStringLiteral("Three-dimensional")
                                                                               : QStringLiteral("Flat");
            return QStringLiteral("%1 bar chart of %2 bars; each bar gives its year and value.")
                .arg(kind)
                .arg(shown.points.size());
        }
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // After showSeries these are the points of the longest series.
    int childCount() const override { return static_cast<int>(chart()->shown().points.size()); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The same index has to give the same interface each time, so a reader can recognise a bar
        // it already knows. It is made and registered on first request and found by its id after
        // that.
        auto found = bars_.constFind(index);
        if (found == bars_.constEnd())
            found = bars_.insert(index, QAccessible::registerAccessibleInterface(new BarAccessible(chart(), index)));
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = bars_.constBegin(); it != bars_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < childCount() ? it.key() : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    // Bar index to Qt's id for it. Mutable because child() is const but fills it.
    mutable QHash<int, QAccessible::Id> bars_;
};

QAccessibleInterface* chartInterface(const QString&, QObject* object)
{
    // Qt offers every kind of object to a factory; null leaves the others to it.
    if (auto* chart = dynamic_cast<BarChart*>(object))
        return new ChartAccessibleImpl(chart);
    return nullptr;
}

} // namespace

void InstallChartAccessibility()
{
    // Each chart's constructor calls this, but a static local is initialised once, so the factory
    // is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(chartInterface);
        return true;
    }();
    (void)installed;
}

} // namespace tv
