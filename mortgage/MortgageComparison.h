#pragma once

#include "Comparison.h"
#include "MortgagePlan.h"

#include <QLocale>

#include <string>
#include <vector>

namespace tv {

inline constexpr char kMortgageComparisonTitle[] = "Mortgage Plans Compared";
inline constexpr char kMortgageComparisonChartTitle[] = "Mortgage balance at start of each Year";

// The plans side by side, each calculated as its own window calculates it:
// the payment, payments a year, years to the final payment, the date of the
// final payment, total paid, total interest, the interest saved against the
// first plan and against the plain monthly plan; with each plan's balance at
// the start of each year, as its graph draws it.
Comparison CompareMortgages(const std::vector<MortgagePlan>& plans, const std::vector<std::string>& names,
    const std::string& currencySymbol, const QLocale& locale = QLocale());

} // namespace tv
