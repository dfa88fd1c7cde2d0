#pragma once

#include "AppState.h"

class QWidget;

namespace tv {

// "Com&pare plans…" (Ctrl+M) of the savings window: the comparison window on
// the plan the window holds, each plan calculated by the growth engine.
void AttachSavingsComparison(QWidget* window, AppState& state);

} // namespace tv
