#pragma once

#include "AppState.h"

class QWidget;

namespace tv {

// "Com&pare plans…" (Ctrl+M) of the mortgage window: the comparison window
// on the plan the window holds, each plan calculated by the mortgage engine.
void AttachMortgageComparison(QWidget* window, AppState& state);

} // namespace tv
