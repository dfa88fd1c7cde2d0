/*
 * Checks how loan balances and savings rows turn into labelled graph points. Each balance case
 * builds a small table by hand, passes it on with the payments per year, the length in years and
 * the principal, then looks at the points and at the year count written through the last argument.
 * A balance series opens with the principal and goes on with one balance per started year, so it
 * holds one point more than the count. The savings cases pass their rows directly and look at what
 * becomes of the last one.
 */
#include "Format.h"
#include "GraphSeries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

Money M(double value)
{
    return Money::fromDouble(value);
}

struct YearsRow {
    const char* name;
    double yearsToFinal;
    int years;
};

class StartedYearsTest : public ::testing::TestWithParam<YearsRow> { };

TEST_P(StartedYearsTest, AddsPointFortyNineAndRoundsHalvesToEven)
{
    EXPECT_EQ(StartedYears(GetParam().yearsToFinal), GetParam().years);
}

// Worked through: 24.01 + 0.49 is 24.50, a half that goes to the even 24, while 24.02 + 0.49 is
// 24.51 and goes to 25. In the same way 0.02 becomes 0.51 and starts a year. A length of -3.0 is
// held at 0 and does not give a negative count.
const YearsRow kYearsRows[] = {
    { "just_past_24_stays_24", 24.01, 24 },
    { "a_little_more_starts_year_25", 24.02, 25 },
    { "most_of_a_year_counts", 24.6, 25 },
    { "exactly_25", 25.0, 25 },
    { "half_of_1_5_goes_up_to_even_2", 1.01, 2 },
    { "half_of_2_5_goes_down_to_even_2", 2.01, 2 },
    { "nothing", 0.0, 0 },
    { "half_of_0_5_goes_down_to_0", 0.01, 0 },
    { "a_few_payments_make_a_year", 0.02, 1 },
    { "negative_is_none", -3.0, 0 },
};
// The row's name becomes the end of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rounding, StartedYearsTest, ::testing::ValuesIn(kYearsRows),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Labels(const GraphSeries& series)
{
    std::vector<std::string> labels;
    for (const GraphPoint& p : series)
        labels.push_back(p.label);
    return labels;
}

std::vector<Money> Values(const GraphSeries& series)
{
    std::vector<Money> values;
    for (const GraphPoint& p : series)
        values.push_back(p.value);
    return values;
}

TEST(YearlyBalanceSeries, AnnualTableOfTwentyFiveYearsGivesTwentySixPoints)
{
    std::vector<Money> balances;
    for (int y = 1; y <= 25; ++y)
        balances.push_back(M(100000.0 - 4000.0 * y));
    // Starts at a value that no year count can have, so the 25 below shows that the call wrote it.
    std::int16_t count = -1;
    const GraphSeries series = BuildYearlyBalanceSeries(false, balances, 12, 25.0, M(100000), count);

    EXPECT_EQ(count, 25);
    ASSERT_EQ(series.size(), 26u);
    EXPECT_EQ(series[0].label, "1");
    EXPECT_EQ(series[0].value, M(100000));
    for (int y = 1; y <= 25; ++y) {
        // Row y of the table is the balance after year y, which is the balance at the start of
        // year y + 1. Point 1 therefore has label 2 and holds 96,000.
        EXPECT_EQ(series[static_cast<std::size_t>(y)].label, std::to_string(y + 1));
        EXPECT_EQ(series[static_cast<std::size_t>(y)].value, balances[static_cast<std::size_t>(y - 1)]) << y;
    }
}

TEST(YearlyBalanceSeries, AllPaymentsTableKeepsTheLastRowOfEachYear)
{
    // Two and a half years of weekly payments, paid off by the last row.
    std::vector<Money> balances;
    // 130 rows at 52 a year are 2.5 years; adding 0.49 gives 2.99, so three years are counted.
    // Their last rows are 52, 104 and 130, which hold 780, 260 and 0.
    for (int r = 1; r <= 130; ++r)
        balances.push_back(M(10.0 * (130 - r)));
    std::int16_t count = 0;
    const GraphSeries series = BuildYearlyBalanceSeries(true, balances, 52, 130.0 / 52, M(1300), count);

    EXPECT_EQ(count, 3);
    EXPECT_EQ(Labels(series), (std::vector<std::string> { "1", "2", "3", "4" }));
    EXPECT_EQ(Values(series), (std::vector<Money> { M(1300), balances[51], balances[103], M(0) }));
}

TEST(YearlyBalanceSeries, BalanceBelowOneMidYearIsKeptForThatYear)
{
    // Monthly, paid off at payment 17 with 40 cents left over.
    std::vector<Money> balances;
    // 17 / 12 + 0.49 is about 1.91, so two years are counted. Row 12 closes year 1 at 500, and
    // year 2 ends on row 17 although twelve payments would run to row 24.
    for (int r = 1; r <= 16; ++r)
        balances.push_back(M(1700.0 - 100.0 * r));
    balances.push_back(M(0.40));
    std::int16_t count = 0;
    const GraphSeries series = BuildYearlyBalanceSeries(true, balances, 12, 17.0 / 12, M(1700), count);

    EXPECT_EQ(count, 2);
    EXPECT_EQ(Values(series), (std::vector<Money> { M(1700), M(500), M(0.40) }));
}

TEST(YearlyBalanceSeries, LaterYearScanBeginsAtThePreviousYearsLastRow)
{
    // Row 12 is already below 1, so year 2 stops on it before reaching row 13.
    std::vector<Money> balances(24, M(50));
    balances[11] = M(0.5);
    std::int16_t count = 0;
    const GraphSeries series = BuildYearlyBalanceSeries(true, balances, 12, 2.0, M(600), count);

    EXPECT_EQ(Values(series), (std::vector<Money> { M(600), M(0.5), M(0.5) }));
}

TEST(YearlyBalanceSeries, YearsPastTheTableReadAsPaidOff)
{
    // Two rows for three years: the third year has no row to read and gives 0.
    const std::vector<Money> annual = { M(900), M(400) };
    std::int16_t count = 0;
    EXPECT_EQ(Values(BuildYearlyBalanceSeries(false, annual, 12, 3.0, M(1000), count)),
        (std::vector<Money> { M(1000), M(900), M(400), M(0) }));

    // At two payments a year, row 2 closes year 1 at 300. Year 2 would need rows 3 and 4, which
    // are not in the table, so it gives 0.
    const std::vector<Money> perPayment = { M(600), M(300) };
    EXPECT_EQ(Values(BuildYearlyBalanceSeries(true, perPayment, 2, 2.0, M(900), count)),
        (std::vector<Money> { M(900), M(300), M(0) }));
    EXPECT_EQ(count, 2);
}

TEST(YearlyBalanceSeries, NoYearsLeavesOnlyThePrincipal)
{
    std::int16_t count = 7;
    const GraphSeries series = BuildYearlyBalanceSeries(true, {}, 12, 0.0, M(250000), count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].label, "1");
    EXPECT_EQ(series[0].value, M(250000));
}

TEST(SavingsSeries, OneYearTableGivesTheYearAndAnEmptyTotalsPoint)
{
    // The last row repeats year 1 as the totals. It keeps its label but its value is replaced by
    // 0.
    const GraphSeries series = SavingsGraphSeries({ { "1", M(1200) }, { "1", M(1200) } });
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].label, "1");
    EXPECT_EQ(series[0].value, M(1200));
    EXPECT_EQ(series[1].label, "1");
    EXPECT_EQ(series[1].value, M(0));
}

TEST(SavingsSeries, YearRowsCarryTheirValue)
{
    const GraphSeries series
        = SavingsGraphSeries({ { "1", M(1200) }, { "2", M(2640) }, { "3", M(4368) }, { "3", M(4368) } });
    EXPECT_EQ(Labels(series), (std::vector<std::string> { "1", "2", "3", "3" }));
    EXPECT_EQ(Values(series), (std::vector<Money> { M(1200), M(2640), M(4368), M(0) }));
    EXPECT_TRUE(SavingsGraphSeries({}).empty());
}

} // namespace
} // namespace tv
