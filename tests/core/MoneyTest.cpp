#include "Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tv {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct FromDoubleRow {
    const char* name;
    double value;
    std::int64_t raw;
};

class MoneyFromDouble : public ::testing::TestWithParam<FromDoubleRow> {};

TEST_P(MoneyFromDouble, RoundsToTheNearestTenThousandth)
{
    EXPECT_EQ(Money::fromDouble(GetParam().value).raw(), GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(Rows, MoneyFromDouble,
    ::testing::ValuesIn(std::vector<FromDoubleRow>{
        {"whole", 100.0, 1'000'000},
        {"cents", 23.08, 230'800},
        {"below_a_ten_thousandth_rounds_down", 0.00004, 0},
        {"above_half_rounds_up", 0.00006, 1},
        {"third_of_a_hundred", 100.0 / 3.0, 333'333},
        {"negative", -0.015, -150},
        {"large", 1e14, 1'000'000'000'000'000'000},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Money, ConversionOutsideTheRangeOrNotFiniteThrows)
{
    EXPECT_THROW(Money::fromDouble(1e15), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(-1e15), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(std::nan("")), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(INFINITY), std::overflow_error);
    EXPECT_NO_THROW(Money::fromDouble(922'337'203'685'477.0));
}

TEST(Money, SumsAndDifferencesAreExactAndOverflowThrows)
{
    Money total;
    for (int i = 0; i < 10; ++i)
        total += Money::fromDouble(0.1);
    EXPECT_EQ(total, Money::fromWhole(1));
    EXPECT_EQ((Money::fromWhole(5) - Money::fromDouble(0.0001)).raw(), 49'999);
    EXPECT_THROW(Money::fromRaw(kMax) + Money::fromRaw(1), std::overflow_error);
    EXPECT_THROW(Money::fromRaw(kMin) - Money::fromRaw(1), std::overflow_error);
    EXPECT_THROW(-Money::fromRaw(kMin), std::overflow_error);
    EXPECT_EQ((Money::fromRaw(kMax) + Money::fromRaw(kMin)).raw(), -1);
}

TEST(Money, ProductsOfTwoMoneyValues)
{
    EXPECT_EQ(Money::fromDouble(100) * Money::fromDouble(12), Money::fromWhole(1200));
    EXPECT_EQ((Money::fromDouble(33.3333) * Money::fromDouble(3)).raw(), 999'999);
    // Half a ten-thousandth rounds to even.
    EXPECT_EQ((Money::fromDouble(0.0001) * Money::fromDouble(0.5)).raw(), 0);
    EXPECT_EQ((Money::fromDouble(0.0003) * Money::fromDouble(0.5)).raw(), 2);
    EXPECT_EQ((Money::fromDouble(-2.5) * Money::fromDouble(4)).raw(), -100'000);
    EXPECT_THROW(Money::fromDouble(1e12) * Money::fromDouble(1e4), std::overflow_error);
    EXPECT_THROW(Money::fromRaw(kMin) * Money::fromDouble(-1), std::overflow_error);
}

TEST(Money, PlainTextIsShortAndExact)
{
    EXPECT_EQ(Money::fromDouble(1200).toPlainString(), "1200");
    EXPECT_EQ(Money::fromDouble(-0.5).toPlainString(), "-0.5");
    EXPECT_EQ(Money::fromRaw(1).toPlainString(), "0.0001");
    EXPECT_EQ(Money::fromRaw(kMin).toPlainString(), "-922337203685477.5808");
    EXPECT_EQ(Money::fromRaw(kMax).toPlainString(), "922337203685477.5807");
    EXPECT_EQ(Money().toPlainString(), "0");
}

TEST(Money, ComparisonsFollowTheValue)
{
    EXPECT_LT(Money::fromDouble(-0.01), Money());
    EXPECT_GT(Money::fromDouble(2), Money::fromDouble(1.9999));
    EXPECT_EQ(Money::fromDouble(1.5), Money::fromRaw(15'000));
}

} // namespace
} // namespace tv
