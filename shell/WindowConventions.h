#pragma once

#include "WindowPlacement.h"

#include <QIcon>

#include <functional>

class QAbstractButton;
class QApplication;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace tv {

// The program's icon, drawn rather than loaded (no image plugin needed), so
// every window carries it on any install.
QIcon ProgramIcon();

// The desktop conventions every window of the program keeps, in one place:
// - a window is placed when it is shown (PlaceOnShow): fitted to the screen,
//   a modal window centred over the window that opened it, every window with
//   its frame (title bar included) on the screen;
// - Enter on a focused command button presses it;
// - the arrow keys move between the option buttons of a group in both
//   directions and select the one reached, as a click does;
// - Escape in a modal window presses its cancel (or exit) command, set with
//   SetCancelButton, else rejects it;
// - a key pressed with Alt, Ctrl or Meta reaches its widget as a command
//   only: no box, list or grid takes its text as typing;
// - the one gate for commands: before a button's command runs (a click, its
//   access key, Enter or Escape on it) the box being edited is left, and a
//   refused entry (its message shown) stops the command.
void InstallWindowConventions(QApplication& app);

// Leaves the box being edited in `button`'s window, as the focus moving to
// `button` does: whether `button`'s command may run.
bool LeaveBoxFor(QAbstractButton* button);

// A box of `window` refused its entry when a mouse press took the focus from
// it: that press reaches no button.
void RefuseNextPress(QWidget* window);

// The command Escape presses in `dialog`.
void SetCancelButton(QDialog* dialog, QPushButton* button);

class InputBox;
// The keys of a prompt with one box: Enter in `box` moves the focus to
// `accept`, `label` names the box, Tab walks the box and the two buttons,
// Escape presses `cancel`; the box has the focus.
void SetPromptKeys(QDialog* prompt, QLabel* label, InputBox* box, QPushButton* accept, QPushButton* cancel);

// Presses `button` as a click does: the box being edited is left first, and
// the command runs only when the box accepted its entry.
void PressCommand(QPushButton* button);

// Ctrl+Q in `window` does what `command` does (the window's exit command).
void OnQuitKey(QWidget* window, const std::function<void()>& command);

} // namespace tv
