#pragma once

#include "Comparison.h"
#include "SavingsPlan.h"

#include <string>
#include <vector>

namespace tv {

inline constexpr char kSavingsComparisonTitle[] = "Savings Plans Compared";

// The plans side by side, each calculated as the savings window calculates
// it: everything invested, the growth and the final value as its grid's
// totals show them (today's money, the inflation taken away each year), and
// the final value in money of that year (the same plan without the inflation
// adjustment); with each plan's value at the end of each year, as its graph
// draws it.
Comparison CompareSavings(
    const std::vector<SavingsPlan>& plans, const std::vector<std::string>& names, const std::string& currencySymbol);

} // namespace tv
