/*
 * Copies the chosen option's day count and period counts into the application state; a choice
 * outside the table changes nothing.
 */
#include "DaysInYear.h"

namespace tv {

void ApplyDaysChoice(AppState& state)
{
    if (state.DaysChoice < 0 || state.DaysChoice >= static_cast<int>(kDaysOptions.size()))
        return;
    const DaysOption& option = kDaysOptions[static_cast<std::size_t>(state.DaysChoice)];
    state.DaysInYear = option.daysInYear;
    state.BiweeklyPeriods = option.biweeklyPeriods;
    state.WeeklyPeriods = option.weeklyPeriods;
}

} // namespace tv
