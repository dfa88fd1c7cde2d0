/*
 * Checks a year's equal deposits plus simple interest on each, using a table of rows fed to one
 * parameterised test. Amounts are compared as Money, not as doubles, and a separate test covers
 * overflow.
 */
#include "WithinYear.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace tv {
namespace {

struct Row {
    const char* name;
    double deposit;
    double rate;
    DepositFrequency frequency;
    // Empty means the call must return no amount, which differs from 0.0, the result for a zero
    // deposit.
    std::optional<double> expected;
};

class WithinYearCases : public ::testing::TestWithParam<Row> { };

TEST_P(WithinYearCases, SimpleInterestRoundedToCents)
{
    const Row& c = GetParam();
    const auto amount
        = WithinYearAmount(Money::fromDouble(c.deposit), Money::fromDouble(c.rate), DepositsPerYear(c.frequency));
    if (!c.expected) {
        EXPECT_FALSE(amount.has_value());
        return;
    }
    // Stops here on an empty result, since the next line dereferences it.
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(*amount, Money::fromDouble(*c.expected)) << amount->toPlainString();
}

// Quarterly at 12: 4 x 100 + 100 x 0.03 x (4 + 3 + 2 + 1) = 430.
const Row kWithinYearRows[] = {
    { "Monthly100At12", 100, 12, DepositFrequency::Monthly, 1278.00 },
    { "Quarterly100At12", 100, 12, DepositFrequency::Quarterly, 430.00 },
    { "Semiannually100At12", 100, 12, DepositFrequency::Semiannually, 218.00 },
    // 2 x 1.10 + 1.10 x 0.05 x 3 = 2.365: the half cent goes up.
    { "HalfCentGoesUp", 1.10, 10, DepositFrequency::Semiannually, 2.37 },
    // 12 x 100.005 + 100.005 x 0.01 x 78 = 1278.0639
    { "BelowHalfCentGoesDown", 100.005, 12, DepositFrequency::Monthly, 1278.06 },
    { "Rate0CalculatesNothing", 100, 0, DepositFrequency::Monthly, std::nullopt },
    { "NothingDeposited", 0, 12, DepositFrequency::Quarterly, 0.0 },
};
INSTANTIATE_TEST_SUITE_P(Savings, WithinYearCases, ::testing::ValuesIn(kWithinYearRows),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WithinYear, AmountBeyondTheMoneyRangeThrows)
{
    // Twelve such deposits make 10.8 quadrillion even before interest.
    EXPECT_THROW(
        WithinYearAmount(Money::fromWhole(900'000'000'000'000), Money::fromWhole(12), 12), std::overflow_error);
}

} // namespace
} // namespace tv
