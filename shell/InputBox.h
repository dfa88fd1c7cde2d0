#pragma once

#include "InputRules.h"

#include <QLineEdit>

#include <functional>

class QComboBox;

namespace tv {

// One yellow input box and the input protocol it carries for every window:
// typed keys pass the box's key filter (a refused key beeps); the first key
// of an entry empties the box (type-over) and starts the edit; Enter moves
// the focus along the window's chain; leaving the box runs the window's
// capture, which reads the text, stores the value and shows it formatted.
//
// Every way text enters the box goes through the same typing path as keys:
// keyboard paste, the context menu, middle-click paste, a drop and an input
// method's commit. Cut, delete and any other change by the user start the
// edit too, so what the box shows when it is left is what the capture reads.
//
// The window keeps what differs: the filter, its editing flag (whether the
// first key still empties the box), the step that starts an edit (clearing
// its results) and the capture. Before any button's command runs (a click,
// its access key, Enter on it), the box being edited is left first; a capture
// that shows a message stops the command.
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

    // The window's side of the protocol. `editing` tells whether an entry is
    // under way (the first key no longer empties the box); without it the box
    // never types over. `startEdit` runs at the first change of an entry,
    // after type-over has emptied the box. `leave` is the capture on leaving.
    void onEditing(std::function<bool()> editing) { editing_ = std::move(editing); }
    void onStartEdit(std::function<void()> startEdit) { startEdit_ = std::move(startEdit); }
    void onLeave(std::function<void()> leave) { leave_ = std::move(leave); }
    void onClick(std::function<void()> click) { click_ = std::move(click); }

    // Types `text` as keys would (typedKey) or as pasted text: each character
    // through the filter, one beep for any refused.
    void typeText(const QString& text, bool typedKey = false);
    // Runs the capture as if the box were left now.
    void commit();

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
    bool editing() const { return !editing_ || editing_(); }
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
    std::function<bool()> editing_;
    std::function<void()> startEdit_;
    std::function<void()> leave_;
    std::function<void()> click_;
    QComboBox* list_ = nullptr;
};

// A drop-down box (editable or not) that the wheel turns only while it has the focus.
void MakeDropDown(QComboBox* list);

} // namespace tv
