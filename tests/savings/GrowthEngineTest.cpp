/*
 * Pins down the growth calculation: yearly rows, totals, rounding, the term limit, overflow and
 * the graph made from the table. Most cases are rows of a table that run through one parameterised
 * test, with the expected amounts written as decimal text and compared exactly. Refused inputs
 * have their own table, since they must give an outcome and no figures. The last test feeds
 * calculated tables to GrowthGraph and checks the bars.
 */
#include "GrowthEngine.h"
#include "GrowthGraph.h"
#include "SavingsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace tv {
namespace {

using test::Inputs;
using test::M;

struct Figures {
    const char* invested;
    const char* growth;
    const char* value;
};

// The totals row number is the count of years plus one. The point count is stored separately
// because a term of 0 still has a year 1 row but no points.
struct Row {
    const char* name;
    SavingsInputs inputs;
    Figures year1;
    Figures year2; // checked when the term has a second year
    int totalsRow;
    Figures totals;
    int graphPointCount;
};

class GrowthCases : public ::testing::TestWithParam<Row> { };

// The trace names the row in a failure message, since the same four checks serve year 1, year 2
// and the totals.
void ExpectRow(const GrowthRow& r, const char* what, int year, const Figures& f)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(r.year, year);
    EXPECT_EQ(r.invested, M(f.invested));
    EXPECT_EQ(r.growth, M(f.growth));
    EXPECT_EQ(r.value, M(f.value));
}

TEST_P(GrowthCases, TableRowsTotalsAndPointCount)
{
    const Row& c = GetParam();
    const GrowthResult result = CalculateGrowth(c.inputs);
    ASSERT_EQ(result.outcome, GrowthOutcome::Calculated);
    const GrowthTable& table = result.table;
    // One line a year, numbered from 1.
    ASSERT_EQ(static_cast<int>(table.years.size()) + 1, c.totalsRow);
    for (std::size_t i = 0; i < table.years.size(); ++i)
        EXPECT_EQ(table.years[i].year, static_cast<int>(i) + 1);
    EXPECT_EQ(table.graphPointCount, c.graphPointCount);
    ExpectRow(table.years[0], "year 1", 1, c.year1);
    // A totals row of 2 means a single year, so there is no second row to read and the case leaves
    // year2 empty.
    if (c.totalsRow > 2)
        ExpectRow(table.years[1], "year 2", 2, c.year2);
    // The totals' year is the number of years covered.
    ExpectRow(table.totals, "totals", c.totalsRow - 1, c.totals);
}

// A year adds its amount to the carried value, earns growth on the sum, then loses the inflation
// percentage of the result. With 20 % growth and 5 % inflation, year 1 is 1200 less 5 %, or 1140.
// Year 2 earns 20 % of 2140, or 428, and 2568 less 5 % is 2439.6. The lump sum counts as invested
// in year 1, and the increase first applies in year 2.
const Row kGrowthRows[] = {
    { "Defaults", Inputs("0", "1000", "20", "25", "0", "0"), { "1000", "200", "1200" }, { "1000", "440", "2640" }, 26,
        { "25000", "541377.301", "566377.301" }, 25 },
    { "Inflation5ReducesEachYearsValue", Inputs("0", "1000", "20", "25", "5", "0"), { "1000", "200", "1140" },
        { "1000", "428", "2439.6" }, 26, { "25000", "182332.7427", "207332.7427" }, 25 },
    { "NegativeInflationAddsToTheValue", Inputs("0", "1000", "20", "25", "-5", "0"), { "1000", "200", "1260" },
        { "1000", "452", "2847.6" }, 26, { "25000", "1535681.7945", "1560681.7945" }, 25 },
    // The totals' growth column is the gain over everything invested, not the sum of the yearly growth.
    { "Inflation100LeavesNothing", Inputs("0", "1000", "20", "25", "100", "0"), { "1000", "200", "0" },
        { "1000", "200", "0" }, 26, { "25000", "-25000", "0" }, 25 },
    { "Increase5StartsInYear2", Inputs("0", "1000", "20", "25", "0", "5"), { "1000", "200", "1200" },
        { "1050", "450", "2700" }, 26, { "47727.0983", "688351.7845", "736078.8828" }, 25 },
    { "NegativeIncreaseShrinksTheAmount", Inputs("0", "1000", "20", "25", "0", "-5"), { "1000", "200", "1200" },
        { "950", "430", "2580" }, 26, { "14452.2081", "442118.1555", "456570.3636" }, 25 },
    { "Rate0EarnsNothing", Inputs("0", "1000", "0", "25", "0", "0"), { "1000", "0", "1000" }, { "1000", "0", "2000" },
        26, { "25000", "0", "25000" }, 25 },
    { "Term0StillComputesYear1ButNoPoints", Inputs("0", "1000", "20", "0", "0", "0"), { "1000", "200", "1200" }, {}, 2,
        { "1000", "200", "1200" }, 0 },
    { "Term1NeverAppliesTheIncrease", Inputs("5000", "1000", "20", "1", "0", "10"), { "6000", "1200", "7200" }, {}, 2,
        { "6000", "1200", "7200" }, 1 },
    { "Term50IsTheLimit", Inputs("0", "1000", "20", "50", "0", "0"), { "1000", "200", "1200" },
        { "1000", "440", "2640" }, 51, { "50000", "54546629.004", "54596629.004" }, 50 },
    { "LumpSumAloneWithInflation", Inputs("10000", "0", "10", "10", "3", "0"), { "10000", "1000", "10670" },
        { "0", "1067", "11384.89" }, 11, { "10000", "9126.8827", "19126.8827" }, 10 },
    { "FractionalTermRoundsToNearest", Inputs("0", "1000", "20", "1.6", "0", "0"), { "1000", "200", "1200" },
        { "1000", "440", "2640" }, 3, { "2000", "640", "2640" }, 2 },
};
// The generator turns the row's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Savings, GrowthCases, ::testing::ValuesIn(kGrowthRows),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrowthEngine, RunningValueIsCarriedUnrounded)
{
    // Found by comparing against a run that rounds the carried value: the
    // two differ by a ten-thousandth from year 4 on.
    const auto result = CalculateGrowth(Inputs("1582.678", "831.2021", "23.5662", "5", "6.1898", "0"));
    ASSERT_EQ(result.outcome, GrowthOutcome::Calculated);
    const GrowthTable& table = result.table;
    // The table shows rounded amounts while the next year builds on the unrounded one, so these
    // digits change if the rounded value is carried instead.
    EXPECT_EQ(table.years[3].value, M("7733.3257"));
    EXPECT_EQ(table.years[4].value, M("9927.8035"));
    EXPECT_EQ(table.totals.growth, M("4189.115"));
}

TEST(GrowthEngine, GrowthOfRoundsToTenThousandthsAndRefusesOverflow)
{
    // 1000 times 0.123456789 is 123.456789, which rounds up to 123.4568 at four decimals.
    EXPECT_EQ(GrowthOf(1000, 0.123456789), M("123.4568"));
    EXPECT_EQ(GrowthOf(123.4567, 0.0777), M("9.5926"));
    EXPECT_EQ(GrowthOf(2500, 0), Money());
    // The product is infinite here and not a number in the next case, and neither can be converted
    // to an amount. The third product, 1e16, is finite but outside the money range, so a check for
    // finite values alone is not enough.
    EXPECT_THROW(GrowthOf(1e300, 1e300), std::overflow_error);
    EXPECT_THROW(GrowthOf(std::numeric_limits<double>::quiet_NaN(), 0.2), std::overflow_error);
    EXPECT_THROW(GrowthOf(1e15, 10), std::overflow_error);
}

TEST(GrowthEngine, WholeYearsRoundsToNearestHalvesToEven)
{
    EXPECT_EQ(WholeYears(M("25")), 25);
    EXPECT_EQ(WholeYears(M("12.4999")), 12);
    // 12.5 and 13.5 both lie halfway and go to the even neighbour, 12 and 14. Rounding halves up
    // would give 13 for the first.
    EXPECT_EQ(WholeYears(M("12.5")), 12);
    EXPECT_EQ(WholeYears(M("13.5")), 14);
    EXPECT_EQ(WholeYears(M("50.5")), 50);
    EXPECT_EQ(WholeYears(M("-2.5")), -2);
    EXPECT_EQ(WholeYears(M("-2.6")), -3);
    // A term at the edge of the money range is far over the limit, not an overflow.
    EXPECT_GT(WholeYears(Money::fromRaw(std::numeric_limits<std::int64_t>::max())), kMaxSavingsYears);
    EXPECT_LT(WholeYears(Money::fromRaw(std::numeric_limits<std::int64_t>::min())), 0);
}

struct Refusal {
    const char* name;
    SavingsInputs inputs;
    GrowthOutcome outcome;
};

class GrowthRefusals : public ::testing::TestWithParam<Refusal> { };

TEST_P(GrowthRefusals, GiveNoFigures)
{
    const Refusal& c = GetParam();
    const GrowthResult result = CalculateGrowth(c.inputs);
    EXPECT_EQ(result.outcome, c.outcome);
    // A calculation that fails partway must not hand back the years it had finished, so the whole
    // table is compared with an empty one.
    EXPECT_EQ(result.table, GrowthTable {});
}

// The rows cover a term over the limit, a value that outgrows the money range, a first sum already
// outside it (900 plus 100 million million) and an annual amount that outgrows it. Only the term
// limit has its own outcome, and the others report Failed.
const Refusal kRefusals[] = {
    { "Term51IsOverTheLimit", Inputs("0", "500", "10", "51", "0", "0"), GrowthOutcome::OverYearLimit },
    { "Term50Point6RoundsTo51", Inputs("0", "500", "10", "50.6", "0", "0"), GrowthOutcome::OverYearLimit },
    // 1000 % a year for 50 years passes the money range in year 13.
    { "OverflowInYear13", Inputs("0", "1000", "1000", "50", "0", "0"), GrowthOutcome::Failed },
    { "FirstSumLeavesTheRange", Inputs("900000000000000", "100000000000000", "0", "1", "0", "0"),
        GrowthOutcome::Failed },
    // A huge increase overflows the annual amount, not the value.
    { "IncreaseOverflowsTheAnnualAmount", Inputs("0", "1000", "0", "30", "0", "900000"), GrowthOutcome::Failed },
};
INSTANTIATE_TEST_SUITE_P(Savings, GrowthRefusals, ::testing::ValuesIn(kRefusals),
    [](const auto& info) { return std::string(info.param.name); });

// 50.5 lies halfway between 50 and 51 and goes to the even 50, so it passes, while 50.6 in the
// refusals becomes 51.
TEST(GrowthEngine, HalfAYearOverTheLimitRoundsToTheLimit)
{
    const GrowthResult result = CalculateGrowth(Inputs("0", "500", "10", "50.5", "0", "0"));
    ASSERT_EQ(result.outcome, GrowthOutcome::Calculated);
    EXPECT_EQ(result.table.years.size(), 50u);
    EXPECT_EQ(result.table.graphPointCount, 50);
}

TEST(GrowthEngine, EachCalculationStandsAlone)
{
    // A shorter term after a longer one has only its own years.
    ASSERT_EQ(CalculateGrowth(Inputs("0", "1000", "20", "25", "0", "0")).outcome, GrowthOutcome::Calculated);
    const GrowthResult shorter = CalculateGrowth(Inputs("0", "1000", "20", "5", "0", "0"));
    ASSERT_EQ(shorter.outcome, GrowthOutcome::Calculated);
    EXPECT_EQ(shorter.table.years.size(), 5u);
    EXPECT_EQ(shorter.table.totals.year, 5);
    // With no inflation or later adjustment the totals end on the last year's value, so a leftover
    // from the 25-year run would show here.
    EXPECT_EQ(shorter.table.totals.value, shorter.table.years.back().value);
}

TEST(GrowthGraph, ABarAYearAndAnEmptyLastBar)
{
    const GraphData graph = GrowthGraph(CalculateGrowth(Inputs("0", "1000", "20", "3", "0", "0")).table);
    EXPECT_EQ(graph.source, GraphSource::Savings);
    EXPECT_EQ(graph.title, "Investment value at end of each Year");
    EXPECT_EQ(graph.pointCount, 3);
    // The points hold one entry more than pointCount, so code that draws by the size of the list
    // also meets the empty last one.
    ASSERT_EQ(graph.points.size(), 4u);
    EXPECT_EQ(graph.points[0].label, "1");
    EXPECT_EQ(graph.points[0].value, M("1200"));
    EXPECT_EQ(graph.points[2].label, "3");
    // Year 3 earns 20 % on 2640 plus 1000: 3640 times 1.2 is 4368.
    EXPECT_EQ(graph.points[2].value, M("4368"));
    // The totals row, labelled with the years covered, carries no bar.
    EXPECT_EQ(graph.points[3].label, "3");
    EXPECT_EQ(graph.points[3].value, Money());

    const GraphData oneYear = GrowthGraph(CalculateGrowth(Inputs("500", "0", "10", "1", "0", "0")).table);
    EXPECT_EQ(oneYear.pointCount, 1);
    ASSERT_EQ(oneYear.points.size(), 2u);
    EXPECT_EQ(oneYear.points[0].value, M("550"));
    EXPECT_EQ(oneYear.points[1].value, Money());
}

} // namespace
} // namespace tv
