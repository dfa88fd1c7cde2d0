#include "GrowthEngine.h"
#include "MoneyText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace tv {
namespace {

using test::M;

SavingsInputs Inputs(const char* lump, const char* annual, const char* rate, const char* years, const char* inflation,
    const char* increase)
{
    SavingsInputs in {};
    in[LumpSumSlot] = M(lump);
    in[AnnualAmountSlot] = M(annual);
    in[RateSlot] = M(rate);
    in[YearsSlot] = M(years);
    in[InflationSlot] = M(inflation);
    in[IncreaseSlot] = M(increase);
    return in;
}

struct Figures {
    const char* invested;
    const char* growth;
    const char* value;
};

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

void ExpectRow(const GrowthTable& table, int row, int year, const Figures& f)
{
    SCOPED_TRACE("row " + std::to_string(row));
    const auto& r = table[static_cast<std::size_t>(row)];
    EXPECT_EQ(r[YearColumn], Money::fromWhole(year));
    EXPECT_EQ(r[InvestedColumn], M(f.invested));
    EXPECT_EQ(r[GrowthColumn], M(f.growth));
    EXPECT_EQ(r[ValueColumn], M(f.value));
}

TEST_P(GrowthCases, TableRowsTotalsAndPointCount)
{
    const Row& c = GetParam();
    GrowthTable table {};
    const GrowthResult result = CalculateGrowth(c.inputs, table);
    ASSERT_EQ(result.outcome, GrowthOutcome::Calculated);
    EXPECT_EQ(result.yearRows + 1, c.totalsRow);
    EXPECT_EQ(result.graphPointCount, c.graphPointCount);
    ExpectRow(table, 1, 1, c.year1);
    if (c.totalsRow > 2)
        ExpectRow(table, 2, 2, c.year2);
    ExpectRow(table, c.totalsRow, c.totalsRow - 1, c.totals);
    // Nothing is written past the totals row.
    EXPECT_EQ(table[static_cast<std::size_t>(c.totalsRow) + 1][YearColumn], Money());
}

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
INSTANTIATE_TEST_SUITE_P(Savings, GrowthCases, ::testing::ValuesIn(kGrowthRows),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrowthEngine, RunningValueIsCarriedUnrounded)
{
    // Found by comparing against a run that rounds the carried value: the
    // two differ by a ten-thousandth from year 4 on.
    GrowthTable table {};
    const auto result = CalculateGrowth(Inputs("1582.678", "831.2021", "23.5662", "5", "6.1898", "0"), table);
    ASSERT_EQ(result.outcome, GrowthOutcome::Calculated);
    EXPECT_EQ(table[4][ValueColumn], M("7733.3257"));
    EXPECT_EQ(table[5][ValueColumn], M("9927.8035"));
    EXPECT_EQ(table[6][GrowthColumn], M("4189.115"));
}

TEST(GrowthEngine, GrowthOfRoundsToTenThousandthsAndRefusesOverflow)
{
    EXPECT_EQ(GrowthOf(1000, 0.123456789), M("123.4568"));
    EXPECT_EQ(GrowthOf(123.4567, 0.0777), M("9.5926"));
    EXPECT_EQ(GrowthOf(2500, 0), Money());
    EXPECT_THROW(GrowthOf(1e300, 1e300), std::overflow_error);
    EXPECT_THROW(GrowthOf(std::numeric_limits<double>::quiet_NaN(), 0.2), std::overflow_error);
    EXPECT_THROW(GrowthOf(1e15, 10), std::overflow_error);
}

TEST(GrowthEngine, WholeYearsRoundsToNearestHalvesToEven)
{
    EXPECT_EQ(WholeYears(M("25")), 25);
    EXPECT_EQ(WholeYears(M("12.4999")), 12);
    EXPECT_EQ(WholeYears(M("12.5")), 12);
    EXPECT_EQ(WholeYears(M("13.5")), 14);
    EXPECT_EQ(WholeYears(M("50.5")), 50);
    EXPECT_EQ(WholeYears(M("-2.5")), -2);
    EXPECT_EQ(WholeYears(M("-2.6")), -3);
    // A term at the edge of the money range is far over the limit, not an overflow.
    EXPECT_GT(WholeYears(Money::fromRaw(std::numeric_limits<std::int64_t>::max())), kMaxSavingsYears);
    EXPECT_LT(WholeYears(Money::fromRaw(std::numeric_limits<std::int64_t>::min())), 0);
}

class GrowthRefusals : public ::testing::Test {
protected:
    GrowthTable table {};
    GrowthTable before {};

    void SetUp() override
    {
        ASSERT_EQ(CalculateGrowth(Inputs("0", "1000", "20", "25", "0", "0"), table).outcome, GrowthOutcome::Calculated);
        before = table;
    }
};

TEST_F(GrowthRefusals, Term51IsRefusedAndTheTableKept)
{
    const auto result = CalculateGrowth(Inputs("0", "500", "10", "51", "0", "0"), table);
    EXPECT_EQ(result.outcome, GrowthOutcome::OverYearLimit);
    EXPECT_EQ(result.graphPointCount, 0);
    EXPECT_EQ(table, before);
    EXPECT_EQ(CalculateGrowth(Inputs("0", "500", "10", "50.5", "0", "0"), table).outcome, GrowthOutcome::Calculated)
        << "50.5 rounds to 50";
}

TEST_F(GrowthRefusals, OverflowFailsWithoutWritingAnything)
{
    // 1000 % a year for 50 years passes the money range in year 13.
    auto result = CalculateGrowth(Inputs("0", "1000", "1000", "50", "0", "0"), table);
    EXPECT_EQ(result.outcome, GrowthOutcome::Failed);
    EXPECT_EQ(result.graphPointCount, 0);
    EXPECT_EQ(table, before);

    // The first sum already leaves the range.
    result = CalculateGrowth(Inputs("900000000000000", "100000000000000", "0", "1", "0", "0"), table);
    EXPECT_EQ(result.outcome, GrowthOutcome::Failed);
    EXPECT_EQ(table, before);

    // A huge increase overflows the annual amount, not the value.
    result = CalculateGrowth(Inputs("0", "1000", "0", "30", "0", "900000"), table);
    EXPECT_EQ(result.outcome, GrowthOutcome::Failed);
    EXPECT_EQ(table, before);
}

TEST_F(GrowthRefusals, ShorterTermLeavesLaterRowsAlone)
{
    const Money oldRow20 = table[20][ValueColumn];
    ASSERT_EQ(CalculateGrowth(Inputs("0", "1000", "20", "5", "0", "0"), table).outcome, GrowthOutcome::Calculated);
    EXPECT_EQ(table[6][YearColumn], Money::fromWhole(5)) << "totals row";
    EXPECT_EQ(table[20][ValueColumn], oldRow20);
}

} // namespace
} // namespace tv
