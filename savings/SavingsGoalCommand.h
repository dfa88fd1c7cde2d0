#pragma once

#include "AppState.h"

class QWidget;

namespace tv {

// "Sol&ve for a goal…" (Ctrl+G) of the savings window, beside its plan
// commands in the context menu: the goal dialog with the savings questions,
// asked of the inputs the window holds, and answers applied by opening the
// changed plan in the window.
void AttachSavingsGoals(QWidget* window, const AppState& state);

} // namespace tv
