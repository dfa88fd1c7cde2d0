#include "WindowPlacement.h"

#include "PaintedOnce.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#ifdef TALLYVANE_HAVE_XCB
#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <xcb/xcb.h>
#endif

namespace tv {

namespace {

const char* const kBackground = "tallyvaneBackground";
const char* const kPlacedInOpener = "tallyvanePlacedInOpener";
const char* const kScroller = "qt_tallyvane_scroller";

QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom() };
}

#ifdef TALLYVANE_HAVE_XCB

// An atom's number is the server's for the whole connection: asked for once
// (each asking is a round trip to the server).
QHash<QByteArray, xcb_atom_t>& knownAtoms()
{
    static QHash<QByteArray, xcb_atom_t> known;
    return known;
}

// Asks for the atoms not known yet all at once: one round trip for all.
void askAtoms(xcb_connection_t* connection, std::initializer_list<const char*> names)
{
    std::vector<std::pair<QByteArray, xcb_intern_atom_cookie_t>> asked;
    for (const char* name : names)
        if (!knownAtoms().contains(name))
            asked.emplace_back(name, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name));
    for (const auto& [name, cookie] : asked) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        if (reply && reply->atom != XCB_ATOM_NONE)
            knownAtoms().insert(name, reply->atom);
        free(reply);
    }
}

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name)
{
    askAtoms(connection, { name });
    return knownAtoms().value(name, XCB_ATOM_NONE);
}
#endif

// Where a shown window's client area stands, and its frame around it. Qt's
// own record of a window's place can lag behind what the window manager did
// with it; the window system is asked where it can be.
struct OnScreen {
    QRect client;
    QMargins frame;
    QRect outer() const { return client.marginsAdded(frame); }
};

OnScreen whereOnScreen(const QWidget* window)
{
#ifdef TALLYVANE_HAVE_XCB
    if (xcb_connection_t* connection = X11Connection(); connection && window->testAttribute(Qt::WA_WState_Created)) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, screen->root, 0, 0), nullptr);
        xcb_get_property_reply_t* extents = xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, id, x11Atom(connection, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
            nullptr);
        std::optional<OnScreen> found;
        if (origin) {
            // Qt works in device-independent pixels; X in device pixels.
            const qreal ratio = window->devicePixelRatioF();
            QMargins margins;
            if (extents && extents->format == 32 && xcb_get_property_value_length(extents) == 16) {
                const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(extents));
                // A border of part of a pixel counts whole, so that the frame stays on the screen.
                const auto side = [ratio](uint32_t device) { return static_cast<int>(std::ceil(device / ratio)); };
                margins = QMargins(side(v[0]), side(v[2]), side(v[1]), side(v[3]));
            }
            found = OnScreen { QRect(QPoint(int(origin->dst_x / ratio), int(origin->dst_y / ratio)), window->size()),
                margins };
        }
        free(origin);
        free(extents);
        if (found)
            return *found;
    }
#endif
    return { window->geometry(), frameMargins(window) };
}

// Before a window is first shown its frame is not known yet: the frames of
// the program's other windows tell what the window manager will add.
// The last frame seen on a window of the program (the window manager gives
// them all the same), for a window shown when no other is.
QMargins& lastFrameSeen()
{
    static QMargins frame;
    return frame;
}

QMargins expectedFrame(const QWidget* window, const QWidget* opener)
{
    const QMargins own = frameMargins(window);
    if (!own.isNull())
        return own;
    std::vector<const QWidget*> others { opener };
    for (const QWidget* top : QApplication::topLevelWidgets())
        others.push_back(top);
    for (const QWidget* top : others) {
        if (!top || top == window || !top->isVisible() || top->property(kBackground).toBool())
            continue;
        const QMargins frame = whereOnScreen(top).frame;
        if (!frame.isNull())
            return lastFrameSeen() = frame;
    }
    return lastFrameSeen();
}

bool isModal(const QWidget* window)
{
    return window->isModal() || window->windowModality() != Qt::NonModal;
}

bool placedByUs(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop
        && type != Qt::SplashScreen && !window->property(kBackground).toBool()
        && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

const QWidget* openerOf(const QWidget* window)
{
    if (!isModal(window))
        return nullptr;
    if (const QWidget* parent = window->parentWidget())
        return parent->window();
    // A dialog kept for the run stands over whichever window asked for it.
    if (const QWindow* handle = window->windowHandle(); handle && handle->transientParent())
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == handle->transientParent())
                return top;
    const QWidget* active = QApplication::activeWindow();
    return active != window ? active : nullptr;
}

// The room `area` leaves a window's client area inside `frame`.
QSize roomFor(const QRect& area, const QMargins& frame)
{
    return area.size().shrunkBy(frame);
}

// The whole of `control` where it fits (Qt's own call shows only a box's
// cursor), with the caption tied to it (a box read without its caption is a
// guess) where both fit.
void bringIntoView(QScrollArea* scroller, QWidget* control)
{
    if (!control)
        return;
    QWidget* content = scroller->widget();
    if (!content->isAncestorOf(control))
        return;
    const auto placeOf
        = [content](const QWidget* widget) { return QRect(widget->mapTo(content, QPoint(0, 0)), widget->size()); };
    QRect place = placeOf(control);
    for (const QLabel* caption : content->findChildren<QLabel*>()) {
        const QWidget* tied = caption->buddy();
        if (!tied || !caption->isVisible() || (tied != control && !tied->isAncestorOf(control)))
            continue;
        const QRect both = place.united(placeOf(caption));
        if (both.width() <= scroller->viewport()->width() && both.height() <= scroller->viewport()->height())
            place = both;
        break;
    }
    scroller->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 4, place.height() / 2 + 4);
}

// The window's controls move into a scrolled stand-in of the window's full
// size, once; the window is then cut to `room`.
QScrollArea* scrollerOf(QWidget* window)
{
    if (auto* scroller = window->findChild<QScrollArea*>(QLatin1String(kScroller), Qt::FindDirectChildrenOnly))
        return scroller;
    QWidgetList controls;
    for (QObject* object : window->children())
        if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow())
            controls.append(child);
    QWidget* focus = window->focusWidget();
    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(QLatin1String(kScroller));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    // A window opened again copies its bars as the last one drew them.
    UsePaintedOnceScrollBars(scroller);
    auto* content = new QWidget;
    content->resize(window->size());
    content->setAutoFillBackground(window->autoFillBackground());
    scroller->setWidget(content);
    // Scroll bars look as scroll bars do everywhere, not in the window's
    // colours (the menu's blue would leave only their outlines).
    // Every role marked as set: a palette that sets none inherits the window's.
    for (QScrollBar* bar : { scroller->horizontalScrollBar(), scroller->verticalScrollBar() }) {
        QPalette own = QApplication::palette(bar);
        own.setResolveMask(~QPalette::ResolveMask(0));
        bar->setPalette(own);
    }
    // Moved within the same window, the controls keep their Tab order; a
    // control hidden on purpose stays hidden, the others show with the rest.
    for (QWidget* control : controls) {
        const bool shown = !control->isHidden();
        control->setParent(content);
        control->setVisible(shown);
    }
    scroller->show();
    if (focus)
        focus->setFocus();
    // A control that takes the focus comes into view, however it got it.
    QObject::connect(qApp, &QApplication::focusChanged, scroller,
        [scroller](QWidget*, QWidget* now) { bringIntoView(scroller, now); });
    return scroller;
}

void fitToScreen(QWidget* window, const QRect& area, const QMargins& frame)
{
    const QSize room = roomFor(area, frame);
    if (room.width() <= 0 || room.height() <= 0)
        return;
    auto* scroller = window->findChild<QScrollArea*>(QLatin1String(kScroller), Qt::FindDirectChildrenOnly);
    const QSize full = scroller ? scroller->widget()->size() : window->size();
    if (!scroller && full.width() <= room.width() && full.height() <= room.height())
        return;
    // A window that lays itself out (Qt's own dialogs, a text browser) is
    // only made smaller: its layout or its own scroll bars take the rest.
    if (!scroller && (window->layout() || qobject_cast<QAbstractScrollArea*>(window))) {
        window->resize(full.boundedTo(room));
        return;
    }
    scroller = scrollerOf(window);
    // A scroll bar along one side takes room from the other.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    QSize cut = full.boundedTo(room);
    if (full.height() > room.height())
        cut.setWidth(std::min(full.width() + bar, room.width()));
    if (full.width() > room.width())
        cut.setHeight(std::min(full.height() + bar, room.height()));
    // Cut when it was built, a window polished on its way to the screen keeps
    // its cut and its view.
    if (cut == window->size() && scroller->geometry() == window->rect())
        return;
    window->setFixedSize(cut);
    scroller->setGeometry(window->rect());
    // A scroller not shown yet has not laid out its view and scroll bars for
    // its new size: brought into a stale view, the focus would scroll too far.
    if (scroller->isVisible())
        bringIntoView(scroller, window->focusWidget());
    else
        QTimer::singleShot(0, scroller, [scroller, window] { bringIntoView(scroller, window->focusWidget()); });
}

QRect screenAreaFor(const QWidget* window, const QWidget* opener)
{
    const QScreen* screen = opener ? opener->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// `outer` moved the least so that it lies on `area` (its top left corner
// first when it is larger).
QPoint clampedTopLeft(const QRect& outer, const QRect& area)
{
    return { std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())),
        std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())) };
}

// The first window shown has no frame to go by: once the window manager has
// put its frame around it, it is moved onto the screen if the frame is not.
void keepFrameOnScreen(QWidget* window)
{
#ifdef TALLYVANE_HAVE_XCB
    if (!X11Connection())
        return;
    auto* timer = new QTimer(window);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, tries = 0]() mutable {
        const OnScreen now = whereOnScreen(window);
        if (!window->isVisible() || ++tries > 40 || !now.frame.isNull()) {
            timer->deleteLater();
            if (!now.frame.isNull())
                lastFrameSeen() = now.frame;
            if (!window->isVisible() || now.frame.isNull())
                return;
            // The frame may be larger than the one expected: the window is
            // cut again to the room it leaves.
            fitToScreen(window, screenAreaFor(window, nullptr), now.frame);
            const QRect outer(now.outer().topLeft(), window->size().grownBy(now.frame));
            const QPoint topLeft = clampedTopLeft(outer, screenAreaFor(window, nullptr));
            if (topLeft != outer.topLeft() || window->size() != now.client.size())
                window->setGeometry(QRect(topLeft + QPoint(now.frame.left(), now.frame.top()), window->size()));
        }
    });
    timer->start();
#else
    Q_UNUSED(window);
#endif
}

const QWidget* shownOpenerOf(const QWidget* window)
{
    const QWidget* opener = openerOf(window);
    return opener && opener->isVisible() ? opener : nullptr;
}

// The cut of `window`, shown over `opener`, to its screen's available area.
void fitOnShow(QWidget* window, const QWidget* opener)
{
    const QRect area = screenAreaFor(window, opener);
    if (!area.isEmpty())
        fitToScreen(window, area, expectedFrame(window, opener));
}

} // namespace

void FitBeforeShow(QWidget* window)
{
    // Polished before it is made (a control asked for its size), a window may
    // not have all its controls yet.
    if (window->testAttribute(Qt::WA_WState_Created))
        FitWhenBuilt(window);
}

void FitWhenBuilt(QWidget* window)
{
    // A window that lays itself out has its size only once shown; one that is
    // shown already moved its controls, if it had to, when first shown.
    if (!placedByUs(window) || window->isVisible() || window->layout() || qobject_cast<QAbstractScrollArea*>(window))
        return;
    fitOnShow(window, shownOpenerOf(window));
}

void PlaceOnShow(QWidget* window)
{
    if (!placedByUs(window))
        return;
    const QWidget* opener = shownOpenerOf(window);
    fitOnShow(window, opener);
    PlaceWindow(window, opener);
    keepFrameOnScreen(window);
}

void SetPlacedInOpener(QWidget* window)
{
    window->setProperty(kPlacedInOpener, true);
}

void PlaceWindow(QWidget* window, const QWidget* opener)
{
    if (opener && !opener->isVisible())
        opener = nullptr;
    const QMargins frame = expectedFrame(window, opener);
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screenAreaFor(window, opener);
    if (area.isEmpty())
        return;

    QPoint topLeft = window->geometry().topLeft() - QPoint(frame.left(), frame.top());
    if (opener && window->property(kPlacedInOpener).toBool())
        topLeft = whereOnScreen(opener).client.topLeft() + window->geometry().topLeft();
    else if (opener) {
        topLeft = whereOnScreen(opener).outer().center() - QPoint(outer.width() / 2, outer.height() / 2);
    } else if (isModal(window))
        topLeft = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // The whole frame on the screen; a window larger than the screen keeps
    // its title bar at the top left.
    topLeft = clampedTopLeft(QRect(topLeft, outer), area);
    // The client area is placed, inside the frame the window manager will
    // add: a frame position alone is taken as the client's while the frame
    // is not known yet.
    window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
}

void FillScreen(QWidget* window)
{
    const QRect area = screenAreaFor(window, nullptr);
    if (!area.isEmpty())
        window->setGeometry(area.marginsRemoved(expectedFrame(window, nullptr)));
}

void MakeBackgroundWindow(QWidget* window)
{
    window->setProperty(kBackground, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlags(
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus);
    window->setFocusPolicy(Qt::NoFocus);
#ifdef TALLYVANE_HAVE_XCB
    // A desktop window in the window manager's terms: kept below every
    // ordinary window, out of the taskbar and pager, never raised by a click.
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    askAtoms(connection,
        { "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
            "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_BELOW" });
    const auto atom = [connection](const char* name) { return x11Atom(connection, name); };
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
    const xcb_atom_t states[]
        = { atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER"), atom("_NET_WM_STATE_BELOW") };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 3, states);
    xcb_flush(connection);
#endif
}

#ifdef TALLYVANE_HAVE_XCB
xcb_connection_t* X11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
#endif

} // namespace tv
