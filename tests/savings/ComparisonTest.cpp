/*
 * Holds the side-by-side comparison of savings plans against the planner's own result for each
 * plan. The expected figures come from running CalculateGrowth on the same inputs and reading the
 * totals row of a GrowthGrid, so a comparison that computes or formats differently fails. A second
 * case puts a valid plan next to one over the year limit.
 */
#include "GrowthGrid.h"
#include "SavingsComparison.h"
#include "SavingsGoals.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

SavingsPlan Plan(int lumpSum, int annual, int rate, int years, int inflation)
{
    SavingsPlan plan;
    plan.inputs.lumpSum = Money::fromWhole(lumpSum);
    plan.inputs.annualAmount = Money::fromWhole(annual);
    plan.inputs.rate = Money::fromWhole(rate);
    plan.inputs.years = Money::fromWhole(years);
    plan.inputs.inflation = Money::fromWhole(inflation);
    return plan;
}

TEST(SavingsComparison, TotalsAreTheGridsAndTheValueOfThatYearLeavesInflationOut)
{
    const std::vector<SavingsPlan> plans { Plan(0, 1000, 20, 25, 0), Plan(5000, 1000, 7, 40, 3),
        Plan(0, 2500, 5, 10, 2), Plan(10000, 0, 4, 50, 0) };
    const Comparison c = CompareSavings(plans, { "a", "b", "c", "d" }, "$");
    ASSERT_EQ(c.figures.size(), 4u);
    for (std::size_t p = 0; p < plans.size(); ++p) {
        SCOPED_TRACE(p);
        const GrowthTable table = CalculateGrowth(plans[p].inputs).table;
        const GrowthGrid grid(table, "$");
        // The years fill grid rows 0 to n-1 and row n is empty, so the totals are in row n+1: row
        // 26 for the 25-year plan.
        const int totals = static_cast<int>(table.years.size()) + 1;
        EXPECT_EQ(c.figures[0].shown[p], grid.cell(totals, 1));
        EXPECT_EQ(c.figures[1].shown[p], grid.cell(totals, 2));
        EXPECT_EQ(c.figures[3].shown[p], grid.cell(totals, 3));
        SavingsInputs nominal = plans[p].inputs;
        // This figure ignores inflation, so it is checked against a second run with inflation set
        // to zero.
        nominal.inflation = Money();
        EXPECT_EQ(c.figures[2].values[p], CalculateGrowth(nominal).table.totals.value.toDouble());
        EXPECT_EQ(c.yearValues[p].size(), table.years.size());
        EXPECT_EQ(c.yearValues[p].back(), table.years.back().value);
    }
    // Without inflation both final values agree; with it today's is smaller.
    EXPECT_EQ(c.figures[2].values[0], c.figures[3].values[0]);
    EXPECT_GT(c.figures[2].values[1], c.figures[3].values[1]);
    // The largest final value is the best (the first plan's, 20 % a year); the
    // least invested the fourth's (a lump sum alone); the labels are the longest plan's years.
    EXPECT_EQ(c.figures[3].best, (std::vector<bool> { true, false, false, false }));
    EXPECT_EQ(c.figures[0].best, (std::vector<bool> { false, false, false, true }));
    EXPECT_EQ(c.yearLabels.size(), 50u);
}

TEST(SavingsComparison, APlanBeyondTheYearLimitSaysSo)
{
    SavingsPlan over = Plan(0, 1000, 5, 25, 0);
    over.inputs.years = Money::fromWhole(60);
    const Comparison c = CompareSavings({ Plan(0, 1000, 5, 25, 0), over }, { "a", "b" }, "$");
    EXPECT_EQ(c.faults[1], "Wrong entry, 50 Years limit.");
    // The refused plan keeps its place in the lists: its text is empty and its best flag false,
    // while the valid plan still wins.
    EXPECT_EQ(c.figures[3].shown[1], "");
    EXPECT_EQ(c.figures[3].best, (std::vector<bool> { true, false }));
}

} // namespace
} // namespace tv
