#include "WindowConventions.h"

#include "GrowingWindow.h"
#include "InputBox.h"
#include "Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace tv {

namespace {

const char* const kCancelButton = "tallyvaneCancelButton";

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
        case QEvent::Polish:
            if (widget->isWindow())
                FitBeforeShow(widget);
            return false;
        case QEvent::Show:
            if (widget->isWindow()) {
                PlaceOnShow(widget);
                // A dialog that lays itself out may need more than the screen from the start.
                KeepGrownWindowOnScreen(widget);
            }
            return false;
        case QEvent::Resize:
            if (widget->isWindow())
                KeepGrownWindowOnScreen(widget);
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
        // A menu matches Alt+letter to its entries' underlined letters by the text.
        if (IsKeyCombination(key) && !key->text().isEmpty() && !qobject_cast<QMenu*>(widget)) {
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
        if (key->key() == Qt::Key_F10 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier)
            return contextMenuKey(widget);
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

    // Shift+F10, the desktop's other context menu key: the menu opens where
    // the menu key opens it, at the control's cursor or current cell.
    static bool contextMenuKey(QWidget* widget)
    {
        if (qobject_cast<QMenu*>(widget) || !widget->isEnabled() || widget->contextMenuPolicy() == Qt::NoContextMenu)
            return false;
        const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &menu);
        return true;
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

void SetPromptKeys(QDialog* prompt, QLabel* label, InputBox* box, QPushButton* accept, QPushButton* cancel)
{
    box->setNext(accept);
    label->setBuddy(box);
    SetTabOrder({ box, accept, cancel });
    SetCancelButton(prompt, cancel);
    box->setFocus();
}

void PressCommand(QPushButton* button)
{
    if (LeaveBoxFor(button))
        button->click();
}

void OnQuitKey(QWidget* window, const std::function<void()>& command)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, command);
}

} // namespace tv
