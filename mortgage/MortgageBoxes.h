#pragma once

#include "InputRules.h"
#include "MortgageEngine.h"

namespace tv {

// The mortgage planner's number boxes: how each shows its value and what it
// accepts. A plan read from a file goes through the same rules as typing.
inline constexpr NumberRule kPrincipalRule { { true, "####,,###.00", 16, "" } };
inline constexpr NumberRule kRateRule { { false, "###.000", 14, "%" } };
// An additional payment, as its grid cell shows it.
inline constexpr NumberRule kExtraPaymentRule { { false, "##,,###.00", 0, "" } };
inline constexpr NumberRule kTermRule { { false, "###", 16, "" }, kMaxMortgageYears, kYearsLimitMessage };

} // namespace tv
