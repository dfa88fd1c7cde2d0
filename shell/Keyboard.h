#pragma once

#include <initializer_list>

class QAbstractItemView;
class QKeyEvent;
class QPlainTextEdit;
class QWidget;

namespace tv {

// Tab walks `controls` in this order and Shift+Tab back; hidden or disabled
// ones are passed over. Given every control of the window that takes the
// focus, Tab comes round from the last to the first.
void SetTabOrder(std::initializer_list<QWidget*> controls);

// A grid is one stop of the Tab order: Tab leaves it, the arrow keys move
// between its cells.
void TabLeaves(QAbstractItemView* grid);
// The read-only help text is one stop too: Tab leaves it.
void TabLeaves(QPlainTextEdit* text);

// A key pressed with Alt, Ctrl or Meta held: a command (an access key, a
// shortcut, an editing command), never a typed character, whatever text the
// window system gives it (X11 gives Alt+K the text "k"). AltGr, which types
// characters on many keyboards, is not one of them.
bool IsKeyCombination(const QKeyEvent* key);

} // namespace tv
