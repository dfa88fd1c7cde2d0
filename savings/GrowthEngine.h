#pragma once

#include "Money.h"

#include <cstdint>
#include <vector>

namespace tv {

// The six inputs of the savings planner.
struct SavingsInputs {
    Money lumpSum; // invested at the start
    Money annualAmount; // invested each year, the first year's amount
    Money rate; // interest/growth, percent
    Money years; // term in years, may hold a fraction
    Money inflation; // percent, may be negative
    Money increase; // yearly increase of the annual amount, percent, may be negative
    friend bool operator==(const SavingsInputs&, const SavingsInputs&) = default;
};

// One line of the growth table.
struct GrowthRow {
    int year = 0; // the year number; in the totals the number of years covered
    Money invested; // invested that year; in the totals everything invested
    Money growth; // earned that year; in the totals the final value minus everything invested
    Money value; // value at the end of the year; in the totals the final value
    friend bool operator==(const GrowthRow&, const GrowthRow&) = default;
};

// What one calculation gives: a line for each year and the totals.
struct GrowthTable {
    std::vector<GrowthRow> years; // year 1 first; a term of 0 still has year 1
    GrowthRow totals;
    int graphPointCount = 0; // years the graph and the printout may show; 0 = none
    friend bool operator==(const GrowthTable&, const GrowthTable&) = default;
};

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
    Failed, // overflow or a non-finite value: nothing was calculated
};
// The message that refuses a calculation that did not run: the years limit,
// or the wrong entry.
inline const char* OutcomeMessage(GrowthOutcome outcome)
{
    return outcome == GrowthOutcome::OverYearLimit ? "Wrong entry, 50 Years limit." : "Wrong entry, try again";
}

struct GrowthResult {
    GrowthOutcome outcome = GrowthOutcome::Failed;
    GrowthTable table; // empty unless Calculated
};

// The growth table of the six inputs, one growth step a year:
// year 1 grows the lump sum plus the first annual amount; every later year
// first raises the annual amount by the increase (rounded to money), adds it
// to the running value, grows that, and then takes the inflation fraction of
// the result away. The running value is a double and never rounded; what is
// written into the table is rounded to ten-thousandths.
GrowthResult CalculateGrowth(const SavingsInputs& inputs);

} // namespace tv
