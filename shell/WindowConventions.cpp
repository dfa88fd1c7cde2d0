#include "WindowConventions.h"

#include "InputBox.h"
#include "Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

#ifdef TALLYVANE_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

namespace tv {

namespace {

const char* const kCancelButton = "tallyvaneCancelButton";
const char* const kBackground = "tallyvaneBackground";
const char* const kPlacedInOpener = "tallyvanePlacedInOpener";

void paintIcon(QPainter& p, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 128.0, size / 128.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);
    p.setBrush(Qt::white);
    const int bars[][2] = { { 20, 74 }, { 44, 60 }, { 68, 46 }, { 92, 30 } };
    for (const auto& bar : bars)
        p.drawRoundedRect(QRectF(bar[0], bar[1], 16, 108 - bar[1]), 2, 2);
    const QColor gold(255, 212, 0);
    p.setPen(QPen(gold, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 58), QPointF(100, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPolygon(QPolygonF({ QPointF(100, 18), QPointF(84, 16), QPointF(92, 30) }));
    p.drawPolygon(QPolygonF({ QPointF(18, 58), QPointF(22, 46), QPointF(28, 54) }));
}

QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return { client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom() };
}

#ifdef TALLYVANE_HAVE_XCB
xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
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
    if (xcb_connection_t* connection = x11Connection(); connection && window->testAttribute(Qt::WA_WState_Created)) {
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
                margins = QMargins(int(v[0] / ratio), int(v[2] / ratio), int(v[1] / ratio), int(v[3] / ratio));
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
    const QWidget* active = QApplication::activeWindow();
    return active != window ? active : nullptr;
}

// Only a button that keeps the focus it was given may run its command: a box
// it was taken from that showed a message has taken it back.
bool keptFocus(QAbstractButton* button)
{
    return button->focusPolicy() == Qt::NoFocus || button->window()->focusWidget() == button;
}

// The option buttons of the group `option` belongs to, in reading order.
std::vector<QAbstractButton*> optionGroup(QAbstractButton* option)
{
    std::vector<QAbstractButton*> members;
    if (QButtonGroup* group = option->group()) {
        for (QAbstractButton* b : group->buttons())
            members.push_back(b);
    } else if (option->autoExclusive() && option->parentWidget()) {
        for (QRadioButton* b : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive())
                members.push_back(b);
    }
    std::erase_if(
        members, [option](QAbstractButton* b) { return b != option && (!b->isVisible() || !b->isEnabled()); });
    std::stable_sort(members.begin(), members.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
        const QPoint pa = a->mapToGlobal(QPoint());
        const QPoint pb = b->mapToGlobal(QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return members;
}

bool moveInGroup(QAbstractButton* option, int step)
{
    const std::vector<QAbstractButton*> members = optionGroup(option);
    const auto at = std::find(members.begin(), members.end(), option);
    if (members.size() < 2 || at == members.end())
        return false;
    const auto count = static_cast<std::ptrdiff_t>(members.size());
    const auto index = ((at - members.begin()) + step + count) % count;
    QAbstractButton* next = members[static_cast<std::size_t>(index)];
    next->setFocus(Qt::TabFocusReason);
    next->click();
    return true;
}

QRect screenArea(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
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
    if (!x11Connection())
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
            const QPoint topLeft = clampedTopLeft(now.outer(), screenArea(window));
            if (topLeft != now.outer().topLeft())
                window->setGeometry(QRect(topLeft + QPoint(now.frame.left(), now.frame.top()), window->size()));
        }
    });
    timer->start();
#else
    Q_UNUSED(window);
#endif
}

bool plainKey(const QKeyEvent* key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class ConventionsFilter : public QObject {
public:
    using QObject::QObject;

    static ConventionsFilter* installed;
    QPointer<QWidget> refusedWindow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (widget->isWindow() && placedByUs(widget)) {
                PlaceWindow(widget, openerOf(widget));
                keepFrameOnScreen(widget);
            }
            return false;
        case QEvent::KeyPress:
            return keyPress(widget, static_cast<QKeyEvent*>(event));
        case QEvent::Shortcut:
            // An access key acts as a click: the box being edited is left first.
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                return !LeaveBoxFor(button);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press whose focus change left a box that refused its entry
            // arrives right after it.
            if (refusedWindow) {
                QWidget* window = refusedWindow;
                refusedWindow = nullptr;
                auto* button = qobject_cast<QAbstractButton*>(widget);
                return button && button->window() == window;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isDown() && !keptFocus(button)) {
                button->setDown(false);
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    static bool keyPress(QWidget* widget, QKeyEvent* key)
    {
        if (IsKeyCombination(key) && !key->text().isEmpty()) {
            // The widget gets the key as a command only: no box, list or grid
            // takes its text as typing. The copy has gone up the parents
            // already; the key itself goes no further.
            QKeyEvent command(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                key->nativeModifiers(), QString(), key->isAutoRepeat(), static_cast<quint16>(key->count()),
                key->device());
            QApplication::sendEvent(widget, &command);
            key->accept();
            return true;
        }
        if (!plainKey(key))
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isEnabled()) {
                button->click();
                return true;
            }
            return false;
        case Qt::Key_Escape:
            return escape(widget);
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Right:
            if (auto* option = qobject_cast<QRadioButton*>(widget)) {
                const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
                return moveInGroup(option, back ? -1 : 1);
            }
            return false;
        default:
            return false;
        }
    }

    static bool escape(QWidget* widget)
    {
        auto* dialog = qobject_cast<QDialog*>(widget->window());
        // Message boxes know their own escape answer; popups close themselves.
        if (!dialog || qobject_cast<QMessageBox*>(dialog) || !dialog->isVisible())
            return false;
        auto* cancel = qobject_cast<QPushButton*>(dialog->property(kCancelButton).value<QObject*>());
        if (cancel && cancel->isVisible() && cancel->isEnabled())
            PressCommand(cancel);
        else
            dialog->reject();
        return true;
    }
};

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintIcon(painter, size);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

ConventionsFilter* ConventionsFilter::installed = nullptr;

void InstallWindowConventions(QApplication& app)
{
    ConventionsFilter::installed = new ConventionsFilter(&app);
    app.installEventFilter(ConventionsFilter::installed);
}

bool LeaveBoxFor(QAbstractButton* button)
{
    InputBox* box = InputBox::OfFocus(button->window()->focusWidget());
    if (button->isEnabled() && (button->focusPolicy() & Qt::TabFocus)) {
        // Leaving the box runs its capture; a capture may put the focus back
        // into the box, and the command then waits.
        const bool accepted = box ? box->leaveTo(button) : (button->setFocus(Qt::ShortcutFocusReason), true);
        return accepted && keptFocus(button);
    }
    return box ? box->leave() : true;
}

void RefuseNextPress(QWidget* window)
{
    if (ConventionsFilter::installed)
        ConventionsFilter::installed->refusedWindow = window;
}

void SetCancelButton(QDialog* dialog, QPushButton* button)
{
    dialog->setProperty(kCancelButton, QVariant::fromValue<QObject*>(button));
}

void PressCommand(QPushButton* button)
{
    if (LeaveBoxFor(button))
        button->click();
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
    const QScreen* screen = opener ? opener->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();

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
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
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

void OnQuitKey(QWidget* window, const std::function<void()>& command)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, command);
}

} // namespace tv
