#pragma once

#include "GrowthEngine.h"
#include "InputRules.h"

namespace tv {

// The savings planner's number boxes, in the order of the window's boxes
// (lump sum, annual amount, increase, rate, inflation, years): how each shows
// its value once left and what it accepts. A plan read from a file goes
// through the same rules as typing.
inline constexpr char kSavingsYearsLimitMessage[] = "Wrong entry, 50 year limit.";
inline constexpr NumberForm kSavingsRateForm { false, "###.00", 14, "%" };
inline constexpr NumberRule kSavingsBoxRules[] = {
    { { true, "###,,###.00", 13, "" } },
    { { true, "####,,###.00", 13, "" } },
    { kSavingsRateForm },
    { kSavingsRateForm },
    { kSavingsRateForm },
    { { false, "###", 17, "" }, kMaxSavingsYears, kSavingsYearsLimitMessage },
};

// The within-year calculator's boxes: the deposit and its rate.
inline constexpr NumberRule kDepositRule { { true, "####,,###.00", 13, "" } };
inline constexpr NumberRule kDepositRateRule { { false, "###.00", 15, "%" } };

} // namespace tv
