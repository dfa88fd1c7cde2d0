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

// A window whose layout needs more height than `room`: its tallest part
// (never its row of commands) moves into a scrolled view, once, so that the
// window can be made as small as the room and its commands stay in it.
void scrollTallestPart(QWidget* window, int room)
{
    QLayout* layout = window->layout();
    if (layout->minimumSize().height() <= room
        || window->findChild<QScrollArea*>(QLatin1String(kPartScroller), Qt::FindChildrenRecursively))
        return;
    QWidget* tallest = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* part = layout->itemAt(i)->widget();
        if (!part || part->isHidden() || qobject_cast<QDialogButtonBox*>(part) || qobject_cast<QScrollArea*>(part))
            continue;
        if (!tallest || part->minimumSizeHint().height() > tallest->minimumSizeHint().height())
            tallest = part;
    }
    if (!tallest)
        return;
    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(QLatin1String(kPartScroller));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as the part needs beside a scroll bar: it scrolls up and down only.
    scroller->setMinimumWidth(tallest->minimumSizeHint().width()
        + window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller));
    delete layout->replaceWidget(tallest, scroller);
    scroller->setWidget(tallest);
    new FollowsPart(tallest, scroller);
    scroller->show();
    layout->activate();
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
    scrollTallestPart(window, room.height());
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
