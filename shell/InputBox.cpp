#include "InputBox.h"

#include "Controls.h"
#include "Keyboard.h"
#include "Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QWheelEvent>

namespace tv {

namespace {

// The character a key press types, 0 for none. Control characters other
// than Backspace and 127 are commands (Tab, Ctrl+letters), not typing.
char32_t typedCode(const QKeyEvent* key)
{
    if (IsKeyCombination(key))
        return 0;
    if (key->key() == Qt::Key_Backspace)
        return kBackspaceCode;
    const QString text = key->text();
    if (text.isEmpty())
        return 0;
    const QList<uint> codes = text.toUcs4();
    if (codes.size() != 1)
        return 0;
    const char32_t c = codes.front();
    return c < 32 ? 0 : c;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A window being hidden or torn down moves its focus too; nothing of it may
// run then (the window may be half destroyed).
bool windowShown(QWidget* control)
{
    return control->window()->isVisible();
}

// Commits the box being edited before a button's command; installed once on
// the application. An access key moves the focus to its button first, as a
// click does, so the box is left before the command runs. A capture that
// showed a message stops the command: the access key is swallowed, and the
// press of the click that left the box never reaches the button.
class CommandGate : public QObject {
public:
    static CommandGate& instance()
    {
        static auto* gate = [] {
            auto* g = new CommandGate(qApp);
            qApp->installEventFilter(g);
            return g;
        }();
        return *gate;
    }

    // A capture showed a message while a mouse press left a box of `window`.
    void refused(QWidget* window) { refusedWindow_ = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut:
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                return !leaveBoxFor(button);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press whose focus change left the box arrives right after it.
            if (refusedWindow_) {
                QWidget* window = refusedWindow_;
                refusedWindow_ = nullptr;
                auto* button = qobject_cast<QAbstractButton*>(watched);
                return button && button->window() == window;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    static bool leaveBoxFor(QAbstractButton* button)
    {
        InputBox* box = InputBox::OfFocus(button->window()->focusWidget());
        const int before = MessageCount();
        // Leaving the box runs its capture; a capture may put the focus back
        // into the box, and it must not run twice.
        if (button->isEnabled() && (button->focusPolicy() & Qt::TabFocus))
            button->setFocus(Qt::ShortcutFocusReason);
        else if (box)
            box->commit();
        return MessageCount() == before;
    }

    QPointer<QWidget> refusedWindow_;
};

} // namespace

InputBox::InputBox(QWidget* parent)
    : QLineEdit(parent)
{
    MakeInputBox(this);
    CommandGate::instance();
    // Any change the user makes starts the edit, whatever way it came.
    connect(this, &QLineEdit::textEdited, this, [this] { beginChange(); });
    watchControl();
}

InputBox* InputBox::InList(QComboBox* list)
{
    auto* box = new InputBox(list);
    list->setEditable(true);
    list->setLineEdit(box);
    list->setCompleter(nullptr);
    list->setInsertPolicy(QComboBox::NoInsert);
    // The drop-down box turns its line's menu off; the box's own goes through the typing path.
    box->setContextMenuPolicy(Qt::DefaultContextMenu);
    box->list_ = list;
    box->watchControl();
    MakeDropDown(list);
    connect(list, &QComboBox::activated, box, [box] { box->selectAll(); });
    return box;
}

void InputBox::setTypeOver(bool typeOver, bool refusedKeyEmpties)
{
    typeOver_ = typeOver;
    refusedKeyEmpties_ = refusedKeyEmpties;
}

void InputBox::setNext(QWidget* next)
{
    next_ = [next] { return next; };
}

void InputBox::setNext(std::function<QWidget*()> next)
{
    next_ = std::move(next);
}

QWidget* InputBox::control()
{
    return list_ ? static_cast<QWidget*>(list_) : this;
}

InputBox* InputBox::OfFocus(QWidget* focus)
{
    if (auto* box = dynamic_cast<InputBox*>(focus))
        return box;
    if (auto* list = qobject_cast<QComboBox*>(focus))
        return dynamic_cast<InputBox*>(list->lineEdit());
    return nullptr;
}

void InputBox::watchControl()
{
    control()->installEventFilter(this);
}

void InputBox::beginTyping()
{
    if (editing())
        return;
    if (typeOver_)
        clear();
    if (startEdit_)
        startEdit_();
}

void InputBox::beginChange()
{
    if (!editing() && startEdit_)
        startEdit_();
}

void InputBox::typeText(const QString& text, bool typedKey)
{
    int refused = 0;
    for (const uint code : text.toUcs4()) {
        const auto c = static_cast<char32_t>(code);
        // A line break or another control code in pasted text is no key.
        if (c < 32 || c == kDeleteCode)
            continue;
        switch (FilterKey(filter_, c)) {
        case KeyVerdict::Keep:
            beginTyping();
            insertTyped(c);
            break;
        case KeyVerdict::Refuse:
            ++refused;
            if (typedKey && refusedKeyEmpties_)
                beginTyping();
            break;
        case KeyVerdict::Drop:
            break;
        case KeyVerdict::Restart:
            clear();
            if (startEdit_)
                startEdit_();
            insertTyped(c);
            break;
        }
    }
    if (refused > 0)
        Beep();
}

void InputBox::insertTyped(char32_t c)
{
    const QString typed = QString::fromUcs4(&c, 1);
    if (typedLength_ >= 0 && text().size() - selectedText().size() + typed.size() > typedLength_)
        return;
    insert(typed);
}

void InputBox::commit()
{
    if (leave_ && windowShown(this))
        leave_();
}

void InputBox::pasteFrom(bool selection)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (selection && !clipboard->supportsSelection())
        return;
    typeText(clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
}

void InputBox::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event)) {
        if (QWidget* next = next_ ? next_() : nullptr)
            next->setFocus();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(false);
        return;
    }
    if (event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut)) {
        // Edits in place: the text stays, the edit starts.
        beginChange();
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char32_t code = typedCode(event);
    if (code == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (code == kBackspaceCode || code == kDeleteCode) {
        if (FilterKey(filter_, code) == KeyVerdict::Keep) {
            beginTyping();
            QLineEdit::keyPressEvent(event);
        }
        return;
    }
    typeText(QString::fromUcs4(&code, 1), true);
}

void InputBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty() && event->replacementLength() == 0) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composing text is shown as the method draws it; what it commits is typed.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    typeText(event->commitString(), true);
    event->accept();
}

void InputBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const bool selected = hasSelectedText();
    const auto add = [&menu](const QString& caption, const char* name, bool enabled, auto slot) {
        QAction* action = menu.addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, action, slot);
    };
    add(tr("Cu&t"), "edit-cut", selected, [this] {
        beginChange();
        cut();
    });
    add(tr("&Copy"), "edit-copy", selected, [this] { copy(); });
    add(tr("&Paste"), "edit-paste", !QGuiApplication::clipboard()->text().isEmpty(), [this] { pasteFrom(false); });
    add(tr("Delete"), "edit-delete", selected, [this] {
        beginChange();
        del();
    });
    menu.addSeparator();
    add(tr("Select All"), "select-all", !text().isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
    event->accept();
}

void InputBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteFrom(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && click_)
        click_();
}

void InputBox::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // The box is left like any other once the text is in it.
    control()->setFocus(Qt::MouseFocusReason);
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    typeText(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool InputBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control() && event->type() == QEvent::FocusOut && windowShown(this)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && leave_) {
            const int before = MessageCount();
            leave_();
            if (MessageCount() != before && reason == Qt::MouseFocusReason)
                CommandGate::instance().refused(window());
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void MakeDropDown(QComboBox* list)
{
    list->setFocusPolicy(Qt::StrongFocus);
    struct WheelOnlyWithFocus : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
                event->ignore();
                return true;
            }
            return false;
        }
    };
    list->installEventFilter(new WheelOnlyWithFocus(list));
}

} // namespace tv
