/*
 * Checks the two goal solvers, one looking for the annual amount and one for the number of years
 * that reach a target value. The expected answers are not typed in: the tests try the candidates
 * in rising order through CalculateGrowth and take the first that reaches the target. The table
 * rows therefore state only the plan, the target and the expected status. Plans too large to scan
 * are checked just at the answer and one cent below it.
 */
#include "MoneyText.h"
#include "SavingsGoals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace tv {
namespace {

using test::M;

// The annual amount of 1000 and the term of 25 are starting values. ValueWith replaces both, and
// only the search for years keeps the 1000 as the amount to invest.
SavingsInputs Inputs(const char* lumpSum, const char* rate, const char* inflation, const char* increase)
{
    SavingsInputs inputs;
    inputs.lumpSum = M(lumpSum);
    inputs.annualAmount = M("1000");
    inputs.rate = M(rate);
    inputs.years = Money::fromWhole(25);
    inputs.inflation = M(inflation);
    inputs.increase = M(increase);
    return inputs;
}

// The final value the engine gives for `amount` a year, set up by hand.
std::optional<Money> ValueWith(SavingsInputs inputs, Money amount, int years, bool todaysMoney)
{
    inputs.annualAmount = amount;
    inputs.years = Money::fromWhole(years);
    // Money of that year is the same plan run without inflation, so the flag needs no separate
    // formula.
    if (!todaysMoney)
        inputs.inflation = Money();
    const GrowthResult r = CalculateGrowth(inputs);
    // A refused or overflowing calculation gives no value, which the callers treat as the target
    // not being reached.
    if (r.outcome != GrowthOutcome::Calculated)
        return std::nullopt;
    return r.table.totals.value;
}

struct InvestmentRow {
    const char* lumpSum;
    const char* rate;
    const char* inflation;
    const char* increase;
    int years;
    const char* target;
    bool todaysMoney;
    GoalStatus status;
};

// GoogleTest prints a row through this operator when it names a failing parameter.
std::ostream& operator<<(std::ostream& os, const InvestmentRow& r)
{
    return os << r.target << " after " << r.years << " years at " << r.rate << "%, inflation " << r.inflation
              << (r.todaysMoney ? " (today's money)" : " (money of that year)");
}

class InvestmentForValue : public ::testing::TestWithParam<InvestmentRow> { };

TEST_P(InvestmentForValue, IsTheFirstCentThatReachesTheValue)
{
    const InvestmentRow& row = GetParam();
    const SavingsInputs inputs = Inputs(row.lumpSum, row.rate, row.inflation, row.increase);
    const Money target = M(row.target);
    const GoalAnswer answer = SolveInvestmentForValue(
        inputs, row.years, target, row.todaysMoney ? ValueMoney::OfToday : ValueMoney::OfThatYear, "$");
    ASSERT_EQ(answer.status, row.status) << answer.message;
    std::optional<Money> scanned;
    // Starting at 0 and stopping at the first hit gives the smallest sufficient amount. At 5 % for
    // 3 years an amount grows to 3.310125 times itself, so for a target of 100 the scan passes
    // 30.21 (99.9989) and stops at 30.22.
    for (std::int64_t cent = 0; cent <= CentsOf(target) && !scanned; ++cent) {
        const auto value = ValueWith(inputs, FromCents(cent), row.years, row.todaysMoney);
        if (value && *value >= target)
            scanned = FromCents(cent);
    }
    if (row.status == GoalStatus::Found) {
        ASSERT_TRUE(scanned);
        EXPECT_EQ(answer.amount, *scanned) << answer.message;
    } else if (row.status == GoalStatus::AlreadyMet) {
        // Already met means the lump sum is enough alone, so the scan must stop at its first
        // candidate, 0 cents.
        EXPECT_EQ(scanned, Money());
    } else {
        // No amount up to the target itself is enough, and the solver must leave its amount at
        // zero.
        EXPECT_FALSE(scanned);
        EXPECT_EQ(answer.amount, Money());
    }
}

INSTANTIATE_TEST_SUITE_P(Scanned, InvestmentForValue,
    ::testing::Values(InvestmentRow { "0", "5", "0", "0", 3, "100", false, GoalStatus::Found },
        InvestmentRow { "0", "20", "3", "0", 5, "150", true, GoalStatus::Found },
        // The same plan in money of that year needs less.
        InvestmentRow { "0", "20", "3", "0", 5, "150", false, GoalStatus::Found },
        InvestmentRow { "10", "4", "0", "-10", 4, "90.5", false, GoalStatus::Found },
        InvestmentRow { "0", "0", "0", "5", 2, "40", false, GoalStatus::Found },
        InvestmentRow { "0", "-30", "0", "0", 3, "30", false, GoalStatus::Found },
        InvestmentRow { "200", "5", "0", "0", 3, "100", false, GoalStatus::AlreadyMet },
        // Inflation of 100 % takes every value away.
        InvestmentRow { "0", "5", "100", "0", 3, "20", true, GoalStatus::Unreachable }));

// A million is 100,000,000 cents, too many 50-year runs to scan. Testing the answer and its lower
// neighbour proves the same thing as long as the value rises with the amount.
TEST(InvestmentForValue, FiftyYearPlanHoldsWhereOneCentLessDoesNot)
{
    const SavingsInputs inputs = Inputs("5000", "7.5", "2.5", "3");
    const Money target = M("1000000");
    for (const ValueMoney money : { ValueMoney::OfToday, ValueMoney::OfThatYear }) {
        const GoalAnswer answer = SolveInvestmentForValue(inputs, 50, target, money, "$");
        ASSERT_EQ(answer.status, GoalStatus::Found) << answer.message;
        const bool today = money == ValueMoney::OfToday;
        EXPECT_GE(*ValueWith(inputs, answer.amount, 50, today), target);
        EXPECT_LT(*ValueWith(inputs, FromCents(CentsOf(answer.amount) - 1), 50, today), target);
    }
}

TEST(InvestmentForValue, TargetsBeyondTheMoneyRangeAndTermsOutsideThePlannerAreRefused)
{
    const SavingsInputs inputs = Inputs("0", "5", "0", "0");
    // Terms run from 1 to 50 years, so these are the nearest values outside on both sides.
    for (const int years : { 0, 51 })
        EXPECT_EQ(
            SolveInvestmentForValue(inputs, years, M("1000"), ValueMoney::OfToday, "$").status, GoalStatus::Unreachable)
            << years;
    // Investing the whole money range for 50 years at 100 % overflows before
    // it could reach the target: refused, not a wrong amount.
    const GoalAnswer huge
        = SolveInvestmentForValue(Inputs("0", "-50", "0", "0"), 50, M("900000000000000"), ValueMoney::OfToday, "$");
    EXPECT_EQ(huge.status, GoalStatus::Unreachable) << huge.message;
}

struct YearsRow {
    const char* lumpSum;
    const char* rate;
    const char* inflation;
    const char* target;
    GoalStatus status;
};

std::ostream& operator<<(std::ostream& os, const YearsRow& r)
{
    return os << r.target << " at " << r.rate << "%, inflation " << r.inflation;
}

class YearsForValue : public ::testing::TestWithParam<YearsRow> { };

TEST_P(YearsForValue, IsTheFirstYearWhoseValueReachesTheTarget)
{
    const YearsRow& row = GetParam();
    const SavingsInputs inputs = Inputs(row.lumpSum, row.rate, row.inflation, "0");
    const Money target = M(row.target);
    const GoalAnswer answer = SolveYearsForValue(inputs, target, "$");
    ASSERT_EQ(answer.status, row.status) << answer.message;
    int scanned = 0;
    for (int years = 1; years <= kMaxSavingsYears && scanned == 0; ++years) {
        // An empty optional compares as less than any value, so a failed calculation never counts
        // as reaching the target.
        if (ValueWith(inputs, inputs.annualAmount, years, true) >= target)
            scanned = years;
    }
    // Rows that are already met have only their status checked, because the scan starts at year 1
    // and cannot show a target met before it.
    if (row.status == GoalStatus::Found) {
        EXPECT_EQ(answer.years, scanned) << answer.message;
    } else if (row.status == GoalStatus::Unreachable) {
        EXPECT_EQ(scanned, 0);
    }
}

// The first two rows sit on either side of a year's end: 1000 at 20 % is worth exactly 1200 after
// year 1, so 1200.01 needs year 2. At 0 % the 50 years give 50,000, one short of 50,001.
INSTANTIATE_TEST_SUITE_P(Scanned, YearsForValue,
    ::testing::Values(YearsRow { "0", "20", "0", "1200", GoalStatus::Found },
        YearsRow { "0", "20", "0", "1200.01", GoalStatus::Found },
        YearsRow { "0", "20", "0", "100000", GoalStatus::Found },
        YearsRow { "0", "8", "3", "100000", GoalStatus::Found }, YearsRow { "0", "20", "0", "1", GoalStatus::Found },
        YearsRow { "5000", "5", "0", "5000", GoalStatus::AlreadyMet },
        YearsRow { "0", "0", "0", "50001", GoalStatus::Unreachable },
        YearsRow { "0", "5", "100", "1", GoalStatus::Unreachable }));

} // namespace
} // namespace tv
