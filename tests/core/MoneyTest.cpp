/*
 * Checks Money, an amount held as a signed 64-bit count of ten-thousandths, so that 1 is raw
 * 10,000. Sums are exact, while products, parsing and conversion from double round to the nearest
 * count. Arithmetic, conversion and rounding that leave the range throw std::overflow_error, but
 * parse() answers unfit text with nullopt. Many rows give raw counts, because a double could not
 * state the expected value exactly near the ends of the range.
 */
#include "Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace tv {
namespace {

// As amounts these are 922337203685477.5807 and -922337203685477.5808; the negative side reaches
// one count further.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct FromDoubleRow {
    const char* name;
    double value;
    std::int64_t raw;
};

class MoneyFromDouble : public ::testing::TestWithParam<FromDoubleRow> { };

TEST_P(MoneyFromDouble, RoundsToTheNearestTenThousandth)
{
    EXPECT_EQ(Money::fromDouble(GetParam().value).raw(), GetParam().raw);
}

// 0.00004 is 0.4 of a count and goes to 0, while 0.00006 is 0.6 and goes to 1. 1e14 becomes raw
// 1e18, still below the limit of about 9.22e18.
INSTANTIATE_TEST_SUITE_P(Rows, MoneyFromDouble,
    ::testing::ValuesIn(std::vector<FromDoubleRow> {
        { "whole", 100.0, 1'000'000 },
        { "cents", 23.08, 230'800 },
        { "below_a_ten_thousandth_rounds_down", 0.00004, 0 },
        { "above_half_rounds_up", 0.00006, 1 },
        { "third_of_a_hundred", 100.0 / 3.0, 333'333 },
        { "negative", -0.015, -150 },
        { "large", 1e14, 1'000'000'000'000'000'000 },
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Money, ConversionOutsideTheRangeOrNotFiniteThrows)
{
    // 1e15 would be raw 1e19, past 64 bits.
    EXPECT_THROW(Money::fromDouble(1e15), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(-1e15), std::overflow_error);
    // NaN is neither below nor above any bound, so a check that only looks for values outside the
    // range would let it through.
    EXPECT_THROW(Money::fromDouble(std::nan("")), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(INFINITY), std::overflow_error);
    EXPECT_NO_THROW(Money::fromDouble(922'337'203'685'477.0));
}

TEST(Money, SumsAndDifferencesAreExactAndOverflowThrows)
{
    Money total;
    // Ten times 0.1 added up as doubles misses 1 slightly; here it is ten times 1,000 counts,
    // exactly 10,000.
    for (int i = 0; i < 10; ++i)
        total += Money::fromDouble(0.1);
    EXPECT_EQ(total, Money::fromWhole(1));
    EXPECT_EQ((Money::fromWhole(5) - Money::fromDouble(0.0001)).raw(), 49'999);
    EXPECT_THROW(Money::fromRaw(kMax) + Money::fromRaw(1), std::overflow_error);
    EXPECT_THROW(Money::fromRaw(kMin) - Money::fromRaw(1), std::overflow_error);
    // The lowest value has no positive counterpart, so negating it must throw.
    EXPECT_THROW(-Money::fromRaw(kMin), std::overflow_error);
    // Adding the two extremes is no overflow, as only the sum has to fit.
    EXPECT_EQ((Money::fromRaw(kMax) + Money::fromRaw(kMin)).raw(), -1);
}

TEST(Money, ProductsOfTwoMoneyValues)
{
    EXPECT_EQ(Money::fromDouble(100) * Money::fromDouble(12), Money::fromWhole(1200));
    // In counts this is 333,333 times 30,000, divided by 10,000 to get back to the scale: 999,999.
    EXPECT_EQ((Money::fromDouble(33.3333) * Money::fromDouble(3)).raw(), 999'999);
    // Half a ten-thousandth rounds to even.
    EXPECT_EQ((Money::fromDouble(0.0001) * Money::fromDouble(0.5)).raw(), 0);
    // 3 counts times 0.5 is 1.5, which goes to the even 2; the 0.5 count of the line above goes to
    // the even 0.
    EXPECT_EQ((Money::fromDouble(0.0003) * Money::fromDouble(0.5)).raw(), 2);
    EXPECT_EQ((Money::fromDouble(-2.5) * Money::fromDouble(4)).raw(), -100'000);
    EXPECT_THROW(Money::fromDouble(1e12) * Money::fromDouble(1e4), std::overflow_error);
    // The result would be one count above the highest value.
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

struct ParseRow {
    const char* name;
    const char* text;
    std::optional<std::int64_t> raw; // nullopt: refused
};

class MoneyParse : public ::testing::TestWithParam<ParseRow> { };

TEST_P(MoneyParse, ReadsThePlainFormExactly)
{
    const auto value = Money::parse(GetParam().text);
    // Stops the test on a mismatch, because the comparison below reads both optionals.
    ASSERT_EQ(value.has_value(), GetParam().raw.has_value());
    if (value) {
        EXPECT_EQ(value->raw(), *GetParam().raw);
    }
}

// The whole text must be a plain number, blanks around it aside; no leading part is taken, so
// "1e3" and "1,000" are refused. Range goes by value, not length: 24 digits, mostly leading zeros,
// are just 1. The lowest amount is accepted although the same digits without the minus are
// refused. All digits past the fourth decimal count: 0.00005 is an exact half and gives 0, but
// 0.000051 gives 1.
INSTANTIATE_TEST_SUITE_P(Rows, MoneyParse,
    ::testing::ValuesIn(std::vector<ParseRow> {
        { "four_decimals", "99.9999", 999'999 },
        { "blanks_around", "  -12.5 ", -125'000 },
        { "no_whole_digits", ".5", 5'000 },
        { "no_decimals_after_point", "7.", 70'000 },
        { "leading_zeros", "000000000000000000000001", 10'000 },
        { "lowest", "-922337203685477.5808", kMin },
        { "highest", "922337203685477.5807", kMax },
        { "one_past_highest", "922337203685477.5808", std::nullopt },
        { "thirty_nines", "999999999999999999999999999999", std::nullopt },
        { "fifth_decimal_half_to_even_down", "0.00005", 0 },
        { "fifth_decimal_half_to_even_up", "0.00015", 2 },
        { "above_half", "0.000051", 1 },
        { "negative_half_to_even", "-0.00015", -2 },
        { "exponent", "1e3", std::nullopt },
        { "second_point", "1.2.3", std::nullopt },
        { "grouping", "1,000", std::nullopt },
        { "plus_sign", "+1", std::nullopt },
        { "lone_minus", "-", std::nullopt },
        { "lone_point", ".", std::nullopt },
        { "empty", "", std::nullopt },
        { "currency_symbol", "$5", std::nullopt },
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundRow {
    const char* name;
    std::int64_t raw;
    // Decimals to keep: 2 rounds to multiples of 100 counts, 0 to multiples of 10,000, and 4
    // changes nothing.
    int places;
    Rounding rounding;
    std::int64_t rounded;
};

class MoneyRound : public ::testing::TestWithParam<RoundRow> { };

TEST_P(MoneyRound, BringsTheValueToThePlaces)
{
    const RoundRow& row = GetParam();
    EXPECT_EQ(Money::fromRaw(row.raw).round(row.places, row.rounding).raw(), row.rounded);
}

// HalfUp moves a half towards the larger value, not away from zero: -12,345,050 becomes
// -12,345,000. HalfEven looks at the last kept digit: 12,345,050 lies between 123,450 and 123,451
// cents and takes the even 123,450, while 12,345,150 goes up to 123,452. The lowest value ends in
// 08 counts, so going to cents adds 8 and stays in range.
INSTANTIATE_TEST_SUITE_P(Rows, MoneyRound,
    ::testing::ValuesIn(std::vector<RoundRow> {
        { "cents_half_up", 12'345'050, 2, Rounding::HalfUp, 12'345'100 },
        { "cents_below_half_up", 12'345'049, 2, Rounding::HalfUp, 12'345'000 },
        { "negative_half_goes_up_towards_zero", -12'345'050, 2, Rounding::HalfUp, -12'345'000 },
        { "negative_above_half_goes_down", -12'345'051, 2, Rounding::HalfUp, -12'345'100 },
        { "cents_half_even_down", 12'345'050, 2, Rounding::HalfEven, 12'345'000 },
        { "cents_half_even_up", 12'345'150, 2, Rounding::HalfEven, 12'345'200 },
        { "negative_half_even", -12'345'150, 2, Rounding::HalfEven, -12'345'200 },
        { "whole_half_even", 125'000, 0, Rounding::HalfEven, 120'000 },
        { "whole_odd_half_even", 135'000, 0, Rounding::HalfEven, 140'000 },
        { "whole_half_up", 125'000, 0, Rounding::HalfUp, 130'000 },
        { "negative_whole_half_up", -25'000, 0, Rounding::HalfUp, -20'000 },
        { "four_places_unchanged", 12'345, 4, Rounding::HalfUp, 12'345 },
        { "already_whole", 70'000, 0, Rounding::HalfEven, 70'000 },
        { "lowest_to_cents", kMin, 2, Rounding::HalfUp, kMin + 8 },
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Money, RoundingPastTheRangeThrows)
{
    // .5807 would go up to .6, past the highest value, and rounding to a whole amount passes it as
    // well. At four places there is nothing to round, so the same value comes back.
    EXPECT_THROW(Money::fromRaw(kMax).round(1, Rounding::HalfUp), std::overflow_error);
    EXPECT_THROW(Money::fromRaw(kMax).round(0, Rounding::HalfEven), std::overflow_error);
    EXPECT_THROW(Money::fromRaw(kMin).round(0, Rounding::HalfEven), std::overflow_error);
    EXPECT_EQ(Money::fromRaw(kMax).round(4, Rounding::HalfEven).raw(), kMax);
}

TEST(Money, ComparisonsFollowTheValue)
{
    EXPECT_LT(Money::fromDouble(-0.01), Money());
    EXPECT_GT(Money::fromDouble(2), Money::fromDouble(1.9999));
    EXPECT_EQ(Money::fromDouble(1.5), Money::fromRaw(15'000));
}

} // namespace
} // namespace tv
