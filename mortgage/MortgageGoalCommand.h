#pragma once

#include "AppState.h"

class QWidget;

namespace tv {

// "Sol&ve for a goal…" (Ctrl+G) of the mortgage window, beside its plan
// commands in the context menu: the goal dialog with the mortgage's
// questions, asked of the plan the window holds, and answers applied by
// opening the changed plan in the window.
void AttachMortgageGoals(QWidget* window, const AppState& state);

} // namespace tv
