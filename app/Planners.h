#pragma once

#include "MainMenu.h"

namespace tv {

// The three planner windows the menu opens.
Planners AllPlanners();

} // namespace tv
