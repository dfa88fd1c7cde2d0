#pragma once

#include "Money.h"

#include <array>
#include <cstdint>

namespace tv {

// The six inputs of the savings planner and the two of the within-year
// calculator, kept at the indices the windows and reports know them by
// (element 0 is unused).
enum SavingsSlot : int {
    LumpSumSlot = 1, // invested at the start
    AnnualAmountSlot = 2, // invested each year, the first year's amount
    RateSlot = 3, // interest/growth, percent
    YearsSlot = 4, // term in years, may hold a fraction
    InflationSlot = 5, // percent, may be negative
    IncreaseSlot = 6, // yearly increase of the annual amount, percent, may be negative
    CalculatorRateSlot = 7,
    CalculatorDepositSlot = 8,
};
using SavingsInputs = std::array<Money, 9>;

// Columns of the growth table (column 0 is unused).
enum GrowthColumn : int {
    YearColumn = 1, // year number; in the totals row the number of years covered
    InvestedColumn = 2, // invested that year; in the totals row everything invested
    GrowthColumn = 3, // earned that year; in the totals row final value minus invested
    ValueColumn = 4, // value at the end of the year; in the totals row the final value
    GraphColumn = 5, // kept for the graph
};
// Rows 1..N hold the years, row N + 1 the totals; row 0 is unused.
constexpr int kGrowthTableRows = 102;
using GrowthTable = std::array<std::array<Money, 6>, kGrowthTableRows>;

constexpr int kMaxSavingsYears = 50;
constexpr const char* kGrowthGraphTitle = "Investment value at end of each Year";

// amount x rate (a fraction), rounded to the nearest ten-thousandth. The one
// place where growth is computed. Throws std::overflow_error when the result
// is not finite or leaves the money range.
Money GrowthOf(double amount, double rate);

// A term as a whole number of years: to the nearest, halves to the even one.
std::int64_t WholeYears(Money term);

enum class GrowthOutcome {
    Calculated,
    OverYearLimit, // the years round to 51 or more: nothing was calculated
    Failed, // overflow or a non-finite value: nothing was written
};
struct GrowthResult {
    GrowthOutcome outcome = GrowthOutcome::Failed;
    int yearRows = 0; // N: the totals are in row N + 1
    std::int16_t graphPointCount = 0; // years the graph and the printout may show; 0 = none
};

// Fills the growth table from slots 1 to 6, one growth step a year:
// year 1 grows the lump sum plus the first annual amount; every later year
// first raises the annual amount by the increase (rounded to money), adds it
// to the running value, grows that, and then takes the inflation fraction of
// the result away. The running value is a double and never rounded; what is
// written into the table is rounded to ten-thousandths.
// On OverYearLimit and Failed the table is left exactly as it was.
GrowthResult CalculateGrowth(const SavingsInputs& inputs, GrowthTable& table);

} // namespace tv
