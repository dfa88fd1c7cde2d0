/*
 * Sends text that enters a line edit by key, paste, drop or input method through typeText, where
 * each character meets the box's key filter. The first accepted character of an entry calls
 * beginTyping, which may empty the box and then raises the flag behind `editing_`, possibly one
 * shared between boxes. Focus leaving the control reaches eventFilter, which calls leave to run
 * the number's capture or the window's own callback and lowers that flag. The answer is kept in
 * `lastLeaveAccepted_`, where leaveTo reads it.
 */
#include "InputBox.h"

#include "Controls.h"
#include "Keyboard.h"
#include "Messages.h"
#include "WindowConventions.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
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
    // Counted in code points, so a character outside the basic plane, two units in a QString,
    // still passes as one.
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

} // namespace

InputBox::InputBox(QWidget* parent)
    : QLineEdit(parent)
{
    MakeInputBox(this);
    // Any change the user makes starts the edit, whatever way it came.
    connect(this, &QLineEdit::textEdited, this, [this] { beginChange(); });
    // Here `list_` is still null, so the box filters its own events; InList calls this again once
    // the list is set, and the filter then sits on the list too.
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
    // `activated` comes from a user's pick, not from a change of index made by the program, so
    // filling the list leaves the selection alone.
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

// In an editable drop-down the window's focus widget is the list, not its line, so the box is
// reached through lineEdit(). That is null for a list that is not editable, and the cast then
// gives null as well.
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
    // Emptied before the edit starts, so that the window's step sees the box already blank.
    // clear() does not emit textEdited, so it does not start the edit itself.
    if (typeOver_)
        clear();
    beginChange();
}

void InputBox::beginChange()
{
    if (editing())
        return;
    *editing_ = true;
    if (startEdit_)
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
            // A refused typed key can still open an entry and empty the box though nothing is
            // inserted; refused pasted characters never do.
            if (typedKey && refusedKeyEmpties_)
                beginTyping();
            break;
        case KeyVerdict::Drop:
            break;
        case KeyVerdict::Restart:
            // Unlike beginTyping, this empties the box and runs the window's step even in the
            // middle of an entry.
            clear();
            *editing_ = true;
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
    // The selection is about to be replaced, so it does not count. With a limit of 5, a full box
    // with 2 characters selected takes one more (5 - 2 + 1 = 4); with none selected the sixth is
    // dropped without a beep.
    if (typedLength_ >= 0 && text().size() - selectedText().size() + typed.size() > typedLength_)
        return;
    insert(typed);
}

void InputBox::holdNumber(const NumberRule& rule, const std::string& symbol, Money& value)
{
    // The rule is copied, but only the addresses of the symbol and the value are kept, so both
    // must outlive their use by the box.
    number_ = Number { rule, &symbol, &value };
}

void InputBox::showNumber()
{
    const QString shown = QString::fromStdString(ShowNumber(*number_->value, number_->rule.form, *number_->symbol));
    if (list_)
        list_->setEditText(shown);
    else
        setText(shown);
    *editing_ = false;
}

bool InputBox::captureNumber()
{
    const Capture capture = CaptureBoxText(text().toStdString(), number_->rule, *number_->symbol);
    // A value above the limit is corrected whether or not an entry is under way.
    if (capture.outcome != CaptureOutcome::Limited && !editing())
        return true;
    *editing_ = false;
    const NumberRule& rule = number_->rule;
    const bool emptied = capture.outcome == CaptureOutcome::Refused && rule.emptiedWhenRefused;
    // A refused text leaves the stored value alone unless the rule empties the box, in which case
    // Money() is stored. A limited entry stores the capture's value but still answers false below,
    // so the waiting command stops.
    if (capture.outcome != CaptureOutcome::Refused || emptied)
        *number_->value = emptied ? Money() : capture.value;
    if (!capture.message.empty())
        ShowMessage(window(), QString::fromStdString(capture.message), QString::fromLatin1(rule.messageTitle));
    if (emptied)
        clear();
    else
        showNumber();
    return capture.outcome == CaptureOutcome::Stored;
}

bool InputBox::leave()
{
    if (!windowShown(this))
        return true;
    if (number_)
        return captureNumber();
    // The entry is over once its box is left, whatever the capture answers.
    const bool accepted = !capture_ || capture_();
    *editing_ = false;
    return accepted;
}

bool InputBox::leaveTo(QWidget* next)
{
    // setFocus delivers the focus-out at once, and eventFilter overwrites this with the capture's
    // answer. It stays true when the box did not have the focus. The focus moves even if the entry
    // is refused.
    lastLeaveAccepted_ = true;
    next->setFocus(Qt::ShortcutFocusReason);
    return lastLeaveAccepted_;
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
    // Must be caught before typedCode, which gives 0 for a Ctrl combination and would let
    // QLineEdit insert the text unfiltered.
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
            // With type-over, Backspace as the first key of an entry empties the whole box, not
            // just one character.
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
    // The copy carries no commit string, so QLineEdit draws the composition without inserting the
    // text that typeText is about to type.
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
        // Called before the text changes, so the window's step runs first and the box is not
        // emptied by type-over.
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
    // QLineEdit's own handler is skipped here, since it would paste the selection past the filter.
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
    // Without this the dropped text would replace a selection instead of going in where it was
    // dropped.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    typeText(event->mimeData()->text());
    // Reported as a copy, so that a source offering a move does not delete its text.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool InputBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control() && event->type() == QEvent::FocusOut && windowShown(this)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a menu or drop-down list does not end the entry;
        // it goes on when the focus returns.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            lastLeaveAccepted_ = leave();
            // The press of the click that left the box must not reach a button.
            if (!lastLeaveAccepted_ && reason == Qt::MouseFocusReason)
                RefuseNextPress(window());
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void MakeDropDown(QComboBox* list)
{
    // Strong focus leaves out the wheel, so turning it over the list does not give it the focus
    // and defeat the filter below.
    list->setFocusPolicy(Qt::StrongFocus);
    struct WheelOnlyWithFocus : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
                // Returning true keeps the event from the list, while ignoring it lets Qt offer it
                // to the parent, so a surrounding scroll area can still scroll.
                event->ignore();
                return true;
            }
            return false;
        }
    };
    list->installEventFilter(new WheelOnlyWithFocus(list));
}

} // namespace tv
