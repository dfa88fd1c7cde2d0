#include "GrowingWindow.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tv {

namespace {

const char* const kPartScroller = "qt_tallyvane_part_scroller";

bool laysItselfOut(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && window->isVisible() && window->layout() && (type == Qt::Window || type == Qt::Dialog)
        && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The scrolled view stands in the layout for the part it holds, and is shown
// and hidden with it (a dialog shows and hides a part of itself by the part).
class FollowsPart : public QObject {
public:
    FollowsPart(QWidget* part, QScrollArea* scroller)
        : QObject(scroller)
        , scroller_(scroller)
    {
        part->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent && scroller_)
            scroller_->show();
        else if (event->type() == QEvent::HideToParent && scroller_) {
            scroller_->hide();
            // The window gives back the room the part took: the dialog's
            // own reckoning of it no longer sees the part in its layout.
            QTimer::singleShot(0, scroller_, [scroller = scroller_] {
                QWidget* window = scroller->window();
                window->resize(window->width(), std::max(window->minimumHeight(), window->sizeHint().height()));
            });
        }
        return false;
    }

private:
    QPointer<QScrollArea> scroller_;
};

// The scrolled view a part of the window stands in, if it has one.
QScrollArea* scrollerOf(QWidget* window, QWidget* part)
{
    for (QWidget* up = part->parentWidget(); up && up != window; up = up->parentWidget())
        if (auto* scroller = qobject_cast<QScrollArea*>(up);
            scroller && scroller->widget() == part && scroller->objectName() == QLatin1String(kPartScroller))
            return scroller;
    return nullptr;
}

// The least room a part takes whole.
QSize wholeSizeOf(const QWidget* part)
{
    return part->minimumSizeHint().expandedTo(part->minimumSize());
}

bool scrolls(const QScrollArea* scroller, Qt::Orientation orientation)
{
    return scroller
        && (orientation == Qt::Vertical ? scroller->verticalScrollBarPolicy() : scroller->horizontalScrollBarPolicy())
        != Qt::ScrollBarAlwaysOff;
}

// The part of the layout (never its row of commands) that needs the most
// room across `orientation`, among those that do not scroll that way yet; a
// part in a scrolled view counts as the view's content.
QWidget* largestPart(QWidget* window, Qt::Orientation orientation)
{
    const auto extent = [orientation](const QWidget* part) {
        const QSize need = wholeSizeOf(part);
        return orientation == Qt::Horizontal ? need.width() : need.height();
    };
    QLayout* layout = window->layout();
    QWidget* largest = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* part = layout->itemAt(i)->widget();
        if (!part || part->isHidden() || qobject_cast<QDialogButtonBox*>(part))
            continue;
        if (auto* scroller = qobject_cast<QScrollArea*>(part)) {
            if (scroller->objectName() != QLatin1String(kPartScroller) || !scroller->widget())
                continue;
            part = scroller->widget();
        }
        if (scrolls(scrollerOf(window, part), orientation))
            continue;
        if (!largest || extent(part) > extent(largest))
            largest = part;
    }
    return largest;
}

// Makes `part` scroll the ways asked, besides those it scrolls already, in a
// view made the first time. A way the view scrolls asks no room of its own;
// the other takes the part whole, with the scroll bar of the way it scrolls.
void scrollPart(QWidget* window, QWidget* part, bool down, bool across)
{
    QScrollArea* scroller = scrollerOf(window, part);
    if (!scroller) {
        scroller = new QScrollArea(window);
        scroller->setObjectName(QLatin1String(kPartScroller));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        delete window->layout()->replaceWidget(part, scroller);
        scroller->setWidget(part);
        new FollowsPart(part, scroller);
        scroller->show();
    }
    down = down || scrolls(scroller, Qt::Vertical);
    across = across || scrolls(scroller, Qt::Horizontal);
    scroller->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    const QSize whole = wholeSizeOf(part);
    scroller->setMinimumSize(across ? 0 : whole.width() + (down ? bar : 0), down ? 0 : whole.height() + bar);
}

// A window whose layout needs more height than `room`: its tallest part
// (never its row of commands) moves into a scrolled view that scrolls up and
// down; where it needs more width, its widest parts, one after another until
// the rest fits, scroll sideways. The window can then be made as small as
// the room, and its commands stay in it.
void scrollLargestParts(QWidget* window, QSize room)
{
    QLayout* layout = window->layout();
    bool changed = false;
    // A round for each part at most: each makes one part scroll one more way.
    for (int round = 0; round <= layout->count(); ++round) {
        const QSize needed = layout->minimumSize();
        const QList<QScrollArea*> scrollers = window->findChildren<QScrollArea*>(QLatin1String(kPartScroller));
        const bool scrollsDown = std::any_of(
            scrollers.begin(), scrollers.end(), [](const QScrollArea* s) { return scrolls(s, Qt::Vertical); });
        if (needed.height() > room.height() && !scrollsDown) {
            if (QWidget* tallest = largestPart(window, Qt::Vertical)) {
                // Should its scroll bar make the window too wide, the next
                // round makes it scroll sideways too.
                scrollPart(window, tallest, true, false);
                changed = true;
                continue;
            }
        }
        if (needed.width() <= room.width())
            break;
        QWidget* widest = largestPart(window, Qt::Horizontal);
        if (!widest)
            break;
        scrollPart(window, widest, false, true);
        changed = true;
    }
    if (changed) {
        // The window's least size as its layout reckons it now: the one it
        // took from the layout before the parts scrolled would hold it large.
        window->setMinimumSize(0, 0);
        layout->invalidate();
        layout->activate();
    }
}

} // namespace

void KeepGrownWindowOnScreen(QWidget* window)
{
    if (!laysItselfOut(window))
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window system's record of the frame: the widget's copy can lag.
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QSize room = area.size().shrunkBy(frame);
    if (room.isEmpty())
        return;
    scrollLargestParts(window, room);
    const QSize most = window->maximumSize().boundedTo(room);
    if (most != window->maximumSize())
        window->setMaximumSize(most);
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most));
    const QRect client = window->geometry();
    const QRect outer = client.marginsAdded(frame);
    if (area.contains(outer))
        return;
    // The least move that brings the frame inside; its top left corner
    // first where the window is still larger than the area.
    const int left = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    window->move(QPoint(left, top) + QPoint(frame.left(), frame.top()) - (client.topLeft() - window->pos()));
}

} // namespace tv
