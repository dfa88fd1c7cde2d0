/*
 * Checks the functions that turn numbers into text and back: Format() shows a double or a Money
 * through a mask, Round8() cuts a double to eight decimals, LeadingNumber() reads the number a
 * text starts with, and two functions pad on the left. They share no state. The two padding
 * functions part ways when the text is too wide: RightAlign() cuts it, RightAlignFigure() returns
 * it whole.
 */
#include "Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tv {
namespace {

struct FormatRow {
    const char* name;
    double value;
    // "#" shows a digit only where the number has one and "0" forces one, so 0.5 is ".50" with
    // "###,,###.00" but "0.50" with "#####,,##0.00". One comma or two both ask for groups of
    // three. The count of places before the point is no limit: 12345 through "##" keeps its five
    // digits.
    const char* mask;
    const char* text;
};

class FormatMask : public ::testing::TestWithParam<FormatRow> { };

TEST_P(FormatMask, RendersAsShown)
{
    EXPECT_EQ(Format(GetParam().value, GetParam().mask), GetParam().text);
}

// Rounding goes by the decimal reading of a double, half away from zero. 2.675 is stored slightly
// below its written value and still gives "2.68"; 0.125 gives ".13" and -0.125 gives "-.13". A
// carry may add a digit and a separator, as 999999.999 becomes "1,000,000.00". The sign is settled
// after rounding, so -0.001 shows as ".00".
INSTANTIATE_TEST_SUITE_P(Rows, FormatMask,
    ::testing::ValuesIn(std::vector<FormatRow> {
        { "half_shows_no_leading_zero", 0.5, "###,,###.00", ".50" },
        { "zero_money_is_point_zero_zero", 0, "###,,###.00", ".00" },
        { "thousand_gets_a_separator_not_scaled", 1000, "###,,###.00", "1,000.00" },
        { "million_groups_twice", 1234567.891, "###,,###.00", "1,234,567.89" },
        { "weekly_share_rounds_to_cents", 1200.0 / 52, "###,,###.00", "23.08" },
        { "quarter_of_one", 0.25, "####,,###.00", ".25" },
        { "negative_cent", -0.01, "###,,###.00", "-.01" },
        { "negative_thousands", -1234.5, "##,,###.00", "-1,234.50" },
        { "forced_zero_before_point", 0, "####,,##0.00", "0.00" },
        { "forced_zero_keeps_leading_zero", 0.5, "#####,,##0.00", "0.50" },
        { "single_comma_groups", 1234567, "###,###.00", "1,234,567.00" },
        { "half_cent_rounds_away_from_zero", 0.125, "###.00", ".13" },
        { "decimal_reading_of_binary_value", 2.675, "##.00", "2.68" },
        { "negative_half_cent", -0.125, "###.00", "-.13" },
        { "rounding_carries_into_whole", 9.999, "###.00", "10.00" },
        { "carries_into_a_new_group", 999999.999, "###,,###.00", "1,000,000.00" },
        { "rate_three_decimals", 12.5, "###.000", "12.500" },
        { "optional_decimals_drop_zeros", 365.25, "###.##", "365.25" },
        { "optional_decimals_keep_point", 365, "###.##", "365." },
        { "factor_eight_places", 0.008164846, "#.########", ".00816485" },
        { "factor_with_forced_zero", 0.008164846, "0.########", "0.00816485" },
        { "factor_of_zero", 0, "0.########", "0." },
        { "count_of_zero_is_empty", 0, "###", "" },
        { "count_rounds", 12.5, "##", "13" },
        { "more_digits_than_placeholders", 12345, "##", "12345" },
        { "year", 2027, "####", "2027" },
        { "rounded_to_zero_has_no_sign", -0.001, "###.00", ".00" },
        { "tiny_value", 1e-20, "#.########", "." },
        { "huge_value", 1e20, "###", "100000000000000000000" },
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Format, MoneyIsRenderedExactly)
{
    EXPECT_EQ(Format(Money::fromDouble(1234567.885), "###,,###.00"), "1,234,567.89");
    // Raw 5 is 0.0005, exactly half of the last place shown, and goes up to .001.
    EXPECT_EQ(Format(Money::fromRaw(5), "###.000"), ".001");
    // The lowest raw value has no positive counterpart in 64 bits, so taking off the sign by plain
    // negation would overflow.
    EXPECT_EQ(
        Format(Money::fromRaw(std::numeric_limits<std::int64_t>::min()), "###,,###.00"), "-922,337,203,685,477.58");
    EXPECT_EQ(Format(Money(), "###"), "");
}

TEST(Format, NonFiniteGivesEmptyText)
{
    // Infinity and NaN have no digits to place in a mask, so the text is empty and not "inf" or
    // "nan".
    EXPECT_EQ(Format(INFINITY, "###.00"), "");
    EXPECT_EQ(Format(std::nan(""), "###.00"), "");
}

TEST(Format, Round8ReadsTheMaskBack)
{
    EXPECT_DOUBLE_EQ(Round8(0.1 / 12), 0.00833333);
    EXPECT_DOUBLE_EQ(Round8(1.0 / 3), 0.33333333);
    EXPECT_DOUBLE_EQ(Round8(-0.123456789), -0.12345679);
    EXPECT_DOUBLE_EQ(Round8(5), 5);
    // Plain arithmetic that shows what the rounding costs: 365 / 14 kept to eight places is
    // 26.07142857, and 14 times that falls short of 365.
    EXPECT_DOUBLE_EQ(26.07142857 * 14, 364.99999998);
}

struct ReadingRow {
    const char* name;
    const char* text;
    double value;
};

class LeadingNumberReading : public ::testing::TestWithParam<ReadingRow> { };

TEST_P(LeadingNumberReading, ReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().value);
}

// Reading skips leading blanks, takes at most one minus and one point, and stops at the first
// other character. A shown amount such as "1,000.00" therefore reads as 1 unless its separators
// are removed first. No number at all gives 0, which a caller cannot tell from a typed zero.
INSTANTIATE_TEST_SUITE_P(Rows, LeadingNumberReading,
    ::testing::ValuesIn(std::vector<ReadingRow> {
        { "plain", "100", 100 },
        { "leading_blanks", "   12.5", 12.5 },
        { "stops_at_comma", "1,000.00", 1 },
        { "stops_at_second_point", "1.2.3", 1.2 },
        { "stops_at_letter", "12abc", 12 },
        { "point_first", ".5", 0.5 },
        { "trailing_point", "7.", 7 },
        { "empty", "", 0 },
        { "blanks_only", "   ", 0 },
        { "letters", "abc", 0 },
        { "lone_point", ".", 0 },
        { "minus", "-5", -5 },
        { "minus_point", "-.25", -0.25 },
        { "lone_minus", "-", 0 },
        { "second_minus_stops", "--5", 0 },
        { "blank_after_minus_stops", "- 5", 0 },
        { "currency_first_is_zero", "$5", 0 },
        { "formatted_percent", "12.500%", 12.5 },
        { "exponent_not_read", "1e5", 1 },
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeadingNumber, HundredsOfDigitsReadAsHugeOrTiny)
{
    // A number too large for a double becomes infinity and one too small becomes 0; neither
    // throws.
    EXPECT_TRUE(std::isinf(LeadingNumber(std::string(400, '9'))));
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

struct AlignRow {
    const char* name;
    const char* text;
    // Counted in characters, not bytes: the three-byte symbol in the rows takes up one place.
    int width;
    const char* aligned;
};

class RightAlignment : public ::testing::TestWithParam<AlignRow> { };

TEST_P(RightAlignment, GivesExactlyNCharacters)
{
    EXPECT_EQ(RightAlign(GetParam().text, GetParam().width), GetParam().aligned);
}

// Text that is too wide loses its right end, so "1,234,567.89" in 10 places is "1,234,567.". The
// multibyte literals are split before "12" because a hex escape would otherwise take those digits
// in as well.
INSTANTIATE_TEST_SUITE_P(Rows, RightAlignment,
    ::testing::ValuesIn(std::vector<AlignRow> {
        { "pads_on_the_left", "$", 2, " $" },
        { "keeps_the_leftmost", "US$", 2, "US" },
        { "empty_gives_blanks", "", 3, "   " },
        { "exact_width", "abc", 3, "abc" },
        { "grid_amount_cut", "1,234,567.89", 10, "1,234,567." },
        { "multibyte_counts_as_one", "\xE2\x82\xAC", 2, " \xE2\x82\xAC" },
        { "multibyte_cut",
            "\xE2\x82\xAC"
            "12",
            2,
            "\xE2\x82\xAC"
            "1" },
        { "zero_width", "abc", 0, "" },
    }),
    [](const auto& info) { return std::string(info.param.name); });

class FigureAlignment : public ::testing::TestWithParam<AlignRow> { };

// Texts keep their cut; a figure wider than its field keeps every digit.
TEST_P(FigureAlignment, PadsOnTheLeftAndNeverCutsADigit)
{
    EXPECT_EQ(RightAlignFigure(GetParam().text, GetParam().width), GetParam().aligned);
}

// The width is only a minimum here. "$4,128,873.02" has 13 characters for a field of 12 and comes
// back whole, where RightAlign() would drop the final 2 and leave a figure that looks complete but
// is wrong.
INSTANTIATE_TEST_SUITE_P(Rows, FigureAlignment,
    ::testing::ValuesIn(std::vector<AlignRow> {
        { "pads_on_the_left", "917.53", 10, "    917.53" },
        { "exact_width", "1,234.56", 8, "1,234.56" },
        { "total_paid_of_a_large_mortgage", "$4,128,873.02", 12, "$4,128,873.02" },
        { "principal_in_the_printout", "$1,500,000.00", 11, "$1,500,000.00" },
        { "grid_amount", "1,200,000.00", 10, "1,200,000.00" },
        { "weekly_income_total", "$519,999,999,948.00", 12, "$519,999,999,948.00" },
        { "rate_with_percent_field", "1,234.125", 8, "1,234.125" },
        { "multibyte_symbol_counts_as_one",
            "\xE2\x82\xAC"
            "1,000.00",
            9,
            "\xE2\x82\xAC"
            "1,000.00" },
        { "multibyte_symbol_padded",
            "\xE2\x82\xAC"
            "5.00",
            7,
            "  \xE2\x82\xAC"
            "5.00" },
        { "zero_width", "12", 0, "12" },
        { "empty_gives_blanks", "", 3, "   " },
    }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
