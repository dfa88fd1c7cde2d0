/*
 * Follows the text of an input box from the keys to the stored value and back. KeepTyped() filters
 * the characters, CaptureNumber() reads the remaining text as Money, CaptureBoxText() adds the
 * rounding and the limit of the box, and ShowNumber() writes the value in the form of the box.
 * That form must be readable again, since a box may be left with its own text still in it; the
 * last test checks this over many combinations.
 */
#include "InputRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace tv {
namespace {

struct TypedRow {
    const char* name;
    KeyFilter filter;
    const char* pasted;
    const char* kept;
    // Counts characters turned away. A dropped double quote is not counted.
    int refused;
};

class TypedText : public ::testing::TestWithParam<TypedRow> { };

TEST_P(TypedText, KeepsWhatTheFilterLetsThrough)
{
    // No row expects -1, so a call that leaves the count unset fails the test.
    int refused = -1;
    EXPECT_EQ(Utf8(KeepTyped(GetParam().filter, CodePoints(GetParam().pasted), &refused)), GetParam().kept);
    EXPECT_EQ(refused, GetParam().refused);
}

// In a signed box a minus starts the number again: "5-3" loses the 5 and becomes "-3" with nothing
// refused. Elsewhere unwanted characters just fall out and the rest closes up, so "2.5" in a digit
// box is "25". In the last row the symbol, the comma, the blank and the x make the 4 refused.
const TypedRow kTyped[] = {
    { "ShownAmountInADecimalBox", KeyFilter::Decimal, "$1,000.00", "1000.00", 2 },
    { "NegativeInADecimalBox", KeyFilter::Decimal, "-5", "5", 1 },
    { "PointInADigitBox", KeyFilter::Digit, "2.5", "25", 1 },
    { "MinusStartsASignedNumberAgain", KeyFilter::SignedDecimal, "5-3", "-3", 0 },
    { "LeadingMinusInASignedBox", KeyFilter::SignedDecimal, "-5.5%", "-5.5", 1 },
    { "QuotesDroppedSilently", KeyFilter::NoDoubleQuote, "Rent \"A\"", "Rent A", 0 },
    { "AnyKeepsEverything", KeyFilter::Any, "3/15/1999 \xe2\x82\xac", "3/15/1999 \xe2\x82\xac", 0 },
    { "LettersAndSymbolsRefusedEachWithItsCount", KeyFilter::Decimal,
        "\xe2\x82\xac"
        "12,50 x",
        "1250", 4 },
};
INSTANTIATE_TEST_SUITE_P(
    Rows, TypedText, ::testing::ValuesIn(kTyped), [](const auto& info) { return std::string(info.param.name); });

struct CaptureRow {
    const char* name;
    const char* text;
    const char* symbol;
    // nullopt is for a number beyond the range of Money; text without a number is zero.
    std::optional<Money> value;
};

class BoxCapture : public ::testing::TestWithParam<CaptureRow> { };

TEST_P(BoxCapture, ReadsTypedTextAndTheBoxsOwnForm)
{
    EXPECT_EQ(CaptureNumber(GetParam().text, GetParam().symbol), GetParam().value);
}

// Separators are dropped wherever they stand, so "$1,00.00", left by deleting one digit from
// "$1,000.00", is 100. The currency symbol is skipped before the number, unless it is a digit:
// with "1" as the symbol, "100" must stay 100. Raw values count ten-thousandths, so 1.2 is 12000.
const CaptureRow kCaptures[] = {
    { "Typed", "200000", "$", Money::fromWhole(200000) },
    { "TypedWithDecimals", "12345.678", "$", Money::fromRaw(123456780) },
    { "EmptyIsZero", "", "$", Money() },
    { "NoNumberIsZero", "abc", "$", Money() },
    { "OwnFormWithSymbolAndSeparators", "   $1,000.00", "$", Money::fromWhole(1000) },
    { "OwnFormEditedInPlace", "    $1,00.00", "$", Money::fromWhole(100) },
    { "OwnNegativeForm", "   $-917.53", "$", Money::fromRaw(-9175300) },
    { "RateWithPercent", "        10.125%", "$", Money::fromRaw(101250) },
    { "SymbolWithABlank", "    $5.00", " $", Money::fromWhole(5) },
    { "LongerSymbol", " US1,250.50", "US", Money::fromRaw(12505000) },
    { "DigitSymbolIsNotSkipped", "100", "1", Money::fromWhole(100) },
    { "StopsAtTheSecondPoint", "1.2.3", "$", Money::fromRaw(12000) },
    { "LargestMoneyExactly", "922337203685477.5807", "$", Money::fromRaw(9223372036854775807) },
    { "BeyondTheMoneyRange", "99999999999999999999", "$", std::nullopt },
    { "MoreDecimalsRoundHalfEven", "0.00005", "$", Money() },
};
INSTANTIATE_TEST_SUITE_P(
    Rows, BoxCapture, ::testing::ValuesIn(kCaptures), [](const auto& info) { return std::string(info.param.name); });

TEST(ShowNumber, PadsToTheWidthAndNeverCutsAFigure)
{
    // The width covers the symbol and the figure but not the suffix: "12.500" is padded to 14 and
    // the "%" follows as a 15th character. A figure that is too wide, like the billion in 16
    // places, is shown whole.
    EXPECT_EQ(ShowNumber(Money::fromWhole(100000), { true, "####,,###.00", 16, "" }, "$"), "     $100,000.00");
    EXPECT_EQ(ShowNumber(Money::fromRaw(125000), { false, "###.000", 14, "%" }, "$"), "        12.500%");
    EXPECT_EQ(ShowNumber(Money::fromWhole(1000000000), { true, "####,,###.00", 16, "" }, "$"), "$1,000,000,000.00");
    EXPECT_EQ(ShowNumber(Money::fromRaw(-50000), { false, "###.00", 14, "%" }, "$"), "         -5.00%");
}

// Leaving a number box: what is stored, and what the user is told.
struct LeaveRow {
    const char* name;
    const char* text;
    NumberRule rule;
    CaptureOutcome outcome;
    Money value; // stored (unless refused)
    const char* message;
};

constexpr NumberRule kAmount { { true, "####,,###.00", 16, "" } };
constexpr NumberRule kRate { { false, "###.000", 14, "%" } };
// The limit and its message come after the form. A rule without them, like the two above, has no
// upper limit short of the range of Money.
constexpr NumberRule kYears { { false, "###", 16, "" }, 40, "Wrong entry, 40 Years limit." };

class LeavingABox : public ::testing::TestWithParam<LeaveRow> { };

TEST_P(LeavingABox, StoresTheValueShownOrSaysWhyNot)
{
    const LeaveRow& row = GetParam();
    const Capture capture = CaptureBoxText(row.text, row.rule, "$");
    EXPECT_EQ(capture.outcome, row.outcome);
    // A refused text stores nothing, so its value is not compared.
    if (row.outcome != CaptureOutcome::Refused) {
        EXPECT_EQ(capture.value, row.value);
    }
    EXPECT_EQ(capture.message, row.message);
}

// The value stored is the one shown, rounded to the decimals of the mask: 12345.678 is kept as
// 12345.68, raw 123456800. Rounding can itself leave the range: the largest Money, ending in
// .5807, would be .581 at three decimals and is refused. With a limit, too large a number is never
// refused but replaced by the limit, so both 45 and twenty nines give 40.
const LeaveRow kLeaves[] = {
    { "Typed", "200000", kAmount, CaptureOutcome::Stored, Money::fromWhole(200000), "" },
    { "OwnForm", "     $1,000.00", kAmount, CaptureOutcome::Stored, Money::fromWhole(1000), "" },
    { "MoreDecimalsThanShownAreRoundedAsShown", "12345.678", kAmount, CaptureOutcome::Stored, Money::fromRaw(123456800),
        "" },
    { "HalfACentRoundsAwayFromZero", "0.005", kAmount, CaptureOutcome::Stored, Money::fromRaw(100), "" },
    { "RateKeepsItsThreeDecimals", "10.1255", kRate, CaptureOutcome::Stored, Money::fromRaw(101260), "" },
    { "LongAmountKeepsEveryDigit", "12345678901234.5678", kAmount, CaptureOutcome::Stored,
        Money::fromRaw(123456789012345700), "" },
    { "BeyondTheMoneyRangeIsRefused", "99999999999999999999", kAmount, CaptureOutcome::Refused, Money(),
        "Wrong entry, try again" },
    { "RoundingPastTheMoneyRangeIsRefused", "922337203685477.5807", kRate, CaptureOutcome::Refused, Money(),
        "Wrong entry, try again" },
    { "AtTheLimit", "40", kYears, CaptureOutcome::Stored, Money::fromWhole(40), "" },
    { "AboveTheLimit", "45", kYears, CaptureOutcome::Limited, Money::fromWhole(40), "Wrong entry, 40 Years limit." },
    { "BeyondMoneyIsAboveTheLimitToo", "99999999999999999999", kYears, CaptureOutcome::Limited, Money::fromWhole(40),
        "Wrong entry, 40 Years limit." },
    { "EmptyIsZero", "", kYears, CaptureOutcome::Stored, Money(), "" },
};
INSTANTIATE_TEST_SUITE_P(
    Rows, LeavingABox, ::testing::ValuesIn(kLeaves), [](const auto& info) { return std::string(info.param.name); });

// For any text a box accepts, what it then shows reads back to what it stored,
// in every form the boxes use.
TEST(LeavingABox, TheShownTextReadsBackToTheStoredValue)
{
    const NumberForm forms[] = { { true, "####,,###.00", 16, "" }, { true, "###,,###.00", 13, "" },
        { true, "####,,###.00", 13, "" }, { false, "###,###.00", 10, "" }, { false, "###.000", 14, "%" },
        { false, "###.00", 14, "%" }, { false, "###", 17, "" }, { false, "##", 12, "" } };
    // Holds halves at several decimals, both ends of the Money range, and texts that are read only
    // in part, such as "1e5" and "1.2.3".
    const char* texts[]
        = { "0", "1", "0.5", "0.004", "0.005", "0.0005", "12345.678", "-5.555", "99.9999", "12345678901234.5678",
              "922337203685477.5807", "-922337203685477.5808", "2.5", "1e5", "$1,234.565", "   7.125%", "1.2.3" };
    for (const NumberForm& form : forms) {
        for (const char* symbol : { "$", "US", "" }) {
            for (const char* text : texts) {
                // The rule is made from the form alone, so no limit alters the value.
                const Capture capture = CaptureBoxText(text, { form }, symbol);
                // Nothing was stored, so there is nothing to show. Values at the ends of the range
                // get here when rounding takes them past it.
                if (capture.outcome == CaptureOutcome::Refused)
                    continue;
                const std::string shown = ShowNumber(capture.value, form, symbol);
                // If this failed, entering and leaving a box without typing would change the
                // stored amount. For example 12345.678 is stored as 12345.68, shown as
                // "$12,345.68" and must read as 12345.68 again.
                EXPECT_EQ(CaptureNumber(shown, symbol), capture.value)
                    << text << " in " << form.mask << " shows '" << shown << "'";
            }
        }
    }
}

} // namespace
} // namespace tv
