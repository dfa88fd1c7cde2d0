#pragma once

#include "InputRules.h"

#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>

class QComboBox;

namespace tv {

// One yellow input box and the input protocol it carries for every window:
// typed keys pass the box's key filter (a refused key beeps); the first key
// of an entry empties the box (type-over) and starts the edit; Enter moves
// the focus along the window's chain; leaving the box runs its capture.
//
// Every way text enters the box goes through the same typing path as keys:
// keyboard paste, the context menu, middle-click paste, a drop and an input
// method's commit. Cut, delete and any other change by the user start the
// edit too, so what the box shows when it is left is what the capture reads.
//
// A number box knows its rule (how it shows its value, what it accepts) and
// where its value goes: leaving it after an edit stores the value read from
// its text and shows it in the box's form, or tells the user why not. Other
// boxes take a capture of the window's that answers whether the entry was
// accepted. The window keeps only what differs: the filter, the step that
// starts an edit (clearing its results) and, where several boxes share one,
// the flag that says an entry is under way. Before any button's command runs
// (a click, its access key, Enter on it) the box being edited is left first,
// and a refused entry stops the command (see WindowConventions.h).
class InputBox : public QLineEdit {
public:
    explicit InputBox(QWidget* parent = nullptr);

    // Makes an editable drop-down box whose line is an input box: no
    // completion from the list, a pick selects the whole text (the first key
    // replaces it) and the wheel turns it only while it has the focus.
    static InputBox* InList(QComboBox* list);

    void setFilter(KeyFilter filter) { filter_ = filter; }
    // Whether the first key of an entry empties the box; a refused first key
    // empties it too when `refusedKeyEmpties` is set.
    void setTypeOver(bool typeOver, bool refusedKeyEmpties = true);
    // At most `length` characters can be typed or pasted into the box; what
    // the window shows in it once it is left is never cut.
    void setTypedLength(int length) { typedLength_ = length; }
    // Enter moves the focus to `next` (chosen when Enter is pressed).
    void setNext(QWidget* next);
    void setNext(std::function<QWidget*()> next);

    // The number the box holds: leaving the box after an edit reads its text
    // by `rule` and stores the value in `value`, or shows the rule's message
    // (a value above the limit is stored as the limit; a refused text keeps
    // what was stored); either way the box then shows what is stored.
    // `symbol` (the currency symbol) is read at each use.
    void holdNumber(const NumberRule& rule, const std::string& symbol, Money& value);
    // Shows the stored number in the box's form, as the program fills a box
    // (the next key types over it).
    void showNumber();

    // The flag that an entry is under way (the first key no longer empties the
    // box), when the window shares one between boxes or sets it itself; else
    // the box keeps its own. Without type-over the box never empties itself.
    void shareEditing(bool& editing) { editing_ = &editing; }
    // Runs at the first change of an entry, after type-over has emptied the box.
    void onStartEdit(std::function<void()> startEdit) { startEdit_ = std::move(startEdit); }
    // The capture of a box that holds no number: runs when the box is left and
    // answers whether the entry was accepted (false stops the command).
    void onCapture(std::function<bool()> capture) { capture_ = std::move(capture); }
    void onClick(std::function<void()> click) { click_ = std::move(click); }

    // Runs the capture as if the box were left now: whether the entry was
    // accepted (true when there was nothing to capture).
    bool leave();
    // Moves the focus to `next`, leaving the box on the way: whether the
    // box's capture accepted its entry.
    bool leaveTo(QWidget* next);

    // Types `text` as keys would (typedKey) or as pasted text: each character
    // through the filter, one beep for any refused.
    void typeText(const QString& text, bool typedKey = false);

    // The widget that takes the focus: the drop-down box for a list's line.
    QWidget* control();
    // The input box that `focus` (a window's focus widget) belongs to, if any.
    static InputBox* OfFocus(QWidget* focus);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool editing() const { return *editing_; }
    bool captureNumber();
    // The first accepted character of an entry: type-over, then the window's step.
    void beginTyping();
    // A change in place (delete, cut): the edit starts without emptying the box.
    void beginChange();
    void pasteFrom(bool selection);
    void insertTyped(char32_t c);
    void watchControl();

    KeyFilter filter_ = KeyFilter::Any;
    bool typeOver_ = false;
    bool refusedKeyEmpties_ = true;
    int typedLength_ = -1;
    std::function<QWidget*()> next_;
    bool ownEditing_ = false;
    bool* editing_ = &ownEditing_;
    std::function<void()> startEdit_;
    std::function<bool()> capture_;
    struct Number {
        NumberRule rule;
        const std::string* symbol;
        Money* value;
    };
    std::optional<Number> number_;
    // What the leave on the last focus change answered.
    bool lastLeaveAccepted_ = true;
    std::function<void()> click_;
    QComboBox* list_ = nullptr;
};

// A drop-down box (editable or not) that the wheel turns only while it has the focus.
void MakeDropDown(QComboBox* list);

} // namespace tv
