#pragma once

#include "AppState.h"

namespace tv {
class MortgageWindow;
}

namespace bench {

// The longest mortgage table: 40 years of weekly payments, every line with its
// date. At 360 days a year the weekly payments do not pay the mortgage off
// early, so all 2,080 lines are built.
inline constexpr int kLongestDaysChoice = 6; // 360 days
tv::AppState LongestState();

// Enters that table into a shown mortgage window as a user would: every
// payment, weekly, 40 typed into the term box and the box left, dates on (the
// date window closed with the date it shows). Calculate is left to the caller.
void EnterLongestSchedule(tv::MortgageWindow& window);

} // namespace bench
