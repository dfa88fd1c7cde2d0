/*
 * Checks that mortgage and savings plans survive the trip to text and back, and that the two
 * readers refuse text that is not a whole, valid plan. The round trips build plans in code, write
 * them, read them back and compare. The refusal tests feed in foreign, cut or singly damaged texts
 * and expect an empty optional. The last suite puts one typed text at a time into a good plan and
 * compares the raw amount stored. The damaged mortgage texts start from Good(), so its values and
 * the strings searched for in them have to change together.
 */
#include "DaysInYear.h"
#include "MortgagePlan.h"
#include "PlanText.h"
#include "SavingsPlan.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// Principal, rate and years are the same for each plan built here; the arguments vary the rest.
// Raw money counts ten-thousandths, so 1234567900 is 123456.79 and 68750 is a rate of 6.875.
MortgagePlan Plan(Compounding compounding, PaymentFrequency frequency, int days, TableMode mode, bool dates)
{
    MortgagePlan plan;
    plan.inputs = { Money::fromRaw(1234567900), Money::fromRaw(68750), Money::fromWhole(30) };
    plan.compounding = compounding;
    plan.frequency = frequency;
    // An index into kDaysOptions, not a number of days: 0 is written as 365.25, 1 as 365 and 6 as
    // 360.
    plan.daysChoice = days;
    plan.mode = mode;
    plan.showDates = dates;
    plan.firstPayDate = QDate(2027, 1, 31);
    return plan;
}

// Every days choice, each with another compounding, frequency, table and
// date display; then fifteen extra payments, the largest amount, 0 and 40 years.
std::vector<MortgagePlan> MortgagePlans()
{
    std::vector<MortgagePlan> plans;
    // The remainders keep the enum casts in range while the index runs on: index 5 gives
    // compounding 0 with frequency 5, and index 6 gives compounding 1 with frequency 0.
    for (int days = 0; days < static_cast<int>(kDaysOptions.size()); ++days)
        plans.push_back(Plan(static_cast<Compounding>(days % 5), static_cast<PaymentFrequency>(days % 6), days,
            days % 2 ? TableMode::EveryPayment : TableMode::Yearly, days % 3 == 0));
    MortgagePlan extras = Plan(Compounding::Semiannual, PaymentFrequency::WeeklyAcc, 2, TableMode::EveryPayment, true);
    // The fifteen years are 3, 6 and so on up to 45, the last year an extra payment may have. Each
    // amount carries cents: year 3 gets 3000.03 and year 45 gets 15000.15.
    for (int y = 1; y <= 15; ++y)
        extras.extras.amount[static_cast<std::size_t>(y * 3)] = Money::fromRaw(y * 1000'0100);
    plans.push_back(extras);
    MortgagePlan edges = Plan(Compounding::Annual, PaymentFrequency::Semimonthly, 1, TableMode::Yearly, true);
    // The largest amount a box holds: the money range to the cent.
    edges.inputs = { Money::fromRaw(INT64_MAX / 100 * 100), Money(), Money::fromWhole(40) };
    edges.firstPayDate = QDate(1999, 12, 31);
    edges.extras.amount[45] = Money::fromRaw(100);
    plans.push_back(edges);
    MortgagePlan none = Plan(Compounding::Monthly, PaymentFrequency::Monthly, 1, TableMode::Yearly, false);
    // Zero years has to be readable too, although such a plan has no payments to calculate.
    none.inputs.years = Money();
    plans.push_back(none);
    return plans;
}

class MortgagePlanRoundTrip : public ::testing::TestWithParam<MortgagePlan> { };

// The assertion on has_value() ends the test before an empty optional could be dereferenced.
// Writing the plan a second time also shows that the text is stable, so saving an opened plan does
// not alter the file.
TEST_P(MortgagePlanRoundTrip, ReadsBackExactlyWhatWasWritten)
{
    const std::string text = WriteMortgagePlan(GetParam());
    const std::optional<MortgagePlan> read = ReadMortgagePlan(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(*read, GetParam()) << text;
    EXPECT_EQ(WriteMortgagePlan(*read), text);
}

INSTANTIATE_TEST_SUITE_P(Plans, MortgagePlanRoundTrip, ::testing::ValuesIn(MortgagePlans()));

// Pins the whole text: the names, their order and the number form. Trailing zeros are dropped, so
// raw 51250 becomes 5.125 and raw 25005000 becomes 2500.5. Years without an extra payment get no
// line.
TEST(MortgagePlanText, IsSmallAndReadable)
{
    MortgagePlan plan = Plan(Compounding::Semiannual, PaymentFrequency::BiweeklyAcc, 0, TableMode::EveryPayment, true);
    plan.inputs = { Money::fromWhole(250000), Money::fromRaw(51250), Money::fromWhole(25) };
    plan.extras.amount[3] = Money::fromWhole(5000);
    plan.extras.amount[10] = Money::fromRaw(25005000);
    EXPECT_EQ(WriteMortgagePlan(plan),
        "Tallyvane mortgage plan 1\n"
        "principal = 250000\n"
        "rate = 5.125\n"
        "years = 25\n"
        "compounding = Semiannual\n"
        "payment frequency = Biweekly(Acc)\n"
        "days in year = 365.25\n"
        "table = every payment\n"
        "first payment = 2027-01-31\n"
        "show = payment dates\n"
        "extra payment = 3 5000\n"
        "extra payment = 10 2500.5\n");
}

// What the reader tolerates from an editor: CRLF line ends, a comment line, an empty line, blanks
// around a line or none around the equals sign, and the settings in reverse order. Only the first
// line keeps its place.
TEST(MortgagePlanText, TakesHandEditedLayout)
{
    const auto plan = ReadMortgagePlan("Tallyvane mortgage plan 1\r\n"
                                       "# my house\r\n"
                                       "\r\n"
                                       "  show=payment numbers  \r\n"
                                       "first payment = 2030-02-28\r\n"
                                       "table = yearly\r\n"
                                       "days in year = 360\r\n"
                                       "payment frequency = 2 Weeks\r\n"
                                       "compounding = Quarterly\r\n"
                                       "years = 15\r\n"
                                       "rate = 4.5\r\n"
                                       "principal = 99999.99\r\n");
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->inputs.principal, Money::fromRaw(999999900));
    EXPECT_EQ(plan->frequency, PaymentFrequency::TwoWeeks);
    EXPECT_EQ(plan->compounding, Compounding::Quarterly);
    // The text gives 360 days, while the plan holds its index among the choices, 6.
    EXPECT_EQ(plan->daysChoice, 6);
    EXPECT_EQ(plan->firstPayDate, QDate(2030, 2, 28));
    EXPECT_FALSE(plan->showDates);
}

// The text is a std::string with its own length because some rows contain NUL bytes, at which a C
// string would end.
struct BadRow {
    const char* name;
    std::string text;
};

// The year 3 payment gives the duplicate-year case something to collide with, and it ends the
// text, so rows can append further lines. Compounding and frequency are both Monthly, which is why
// the rows that change one of them search for some neighbouring text as well.
std::string Good()
{
    MortgagePlan plan = Plan(Compounding::Monthly, PaymentFrequency::Monthly, 1, TableMode::Yearly, false);
    plan.extras.amount[3] = Money::fromWhole(5000);
    return WriteMortgagePlan(plan);
}

// Changes the first match only. If the searched text is absent, find gives npos and
// std::string::replace throws out_of_range, so a row cannot quietly hand back the undamaged text
// after a change of format.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::vector<BadRow> BadMortgageFiles()
{
    const std::string good = Good();
    // Lengths are spelled out where a text has NULs: the binary prefix is 10 bytes and "years =
    // 30" with its NUL is 11. "\x7f" stands apart because the E of "ELF" would be taken as a
    // further hex digit. The huge row adds a line of comment signs, so its size is the reason to
    // refuse it. The cuts below the table fall at the start of the nine required settings; a cut
    // before an extra payment is skipped, since that leaves a complete plan.
    std::vector<BadRow> rows {
        { "empty", "" },
        { "only a line end", "\n" },
        { "first line alone", "Tallyvane mortgage plan 1\n" },
        { "a savings plan", WriteSavingsPlan({}) },
        { "a budget file", "1\r\n1,\"Salary\",1000,12\r\n0\r\n" },
        { "a later format", Replace(good, "plan 1", "plan 2") },
        { "binary",
            std::string("\x7f"
                        "ELF\x02\x01\x01\0\0\0",
                10)
                + good },
        { "a NUL inside", Replace(good, "years = 30", std::string("years = 30\0", 11)) },
        { "a non-ASCII byte", Replace(good, "Monthly\npay", "Monthl\xc3\xbf\npay") },
        { "huge", good + std::string(kMaxPlanBytes, '#') },
        { "a line without equals", good + "extra\n" },
        { "a name twice", good + "rate = 4\n" },
        { "an unknown name", Replace(good, "show =", "shown =") },
        { "a name missing", Replace(good, "table = yearly\n", "") },
        { "a negative principal", Replace(good, "principal = ", "principal = -") },
        { "a principal beyond the money range", Replace(good, "principal = ", "principal = 99999999999999999") },
        { "a principal in words", Replace(good, "principal = 123456.79", "principal = lots") },
        { "41 years", Replace(good, "years = 30", "years = 41") },
        { "a fraction of a year", Replace(good, "years = 30", "years = 29.5") },
        { "an unknown frequency", Replace(good, "frequency = Monthly", "frequency = Daily") },
        { "a frequency with a stray character", Replace(good, "frequency = Monthly", "frequency = Monthly#") },
        { "366 days", Replace(good, "in year = 365", "in year = 366") },
        { "no such date", Replace(good, "2027-01-31", "2027-02-30") },
        { "a date in another form", Replace(good, "2027-01-31", "1/31/27") },
        { "an unknown table", Replace(good, "table = yearly", "table = monthly") },
        { "an extra payment in year 0", good + "extra payment = 0 100\n" },
        { "an extra payment in year 46", good + "extra payment = 46 100\n" },
        { "an extra payment twice for a year", good + "extra payment = 3 100\n" },
        { "an extra payment without amount", good + "extra payment = 4\n" },
        { "a negative extra payment", good + "extra payment = 4 -1\n" },
    };
    // Every cut of a good file that drops a whole setting.
    for (std::size_t cut = good.find('\n') + 1; cut < good.size() - 1; ++cut)
        if (good[cut - 1] == '\n' && good.compare(cut, 13, "extra payment") != 0)
            rows.push_back({ "truncated", good.substr(0, cut) });
    // Seven characters past the start of the date leaves "first payment = 2027-01", so the value
    // is broken off and the line after it is gone as well.
    rows.push_back({ "truncated inside a value", good.substr(0, good.find("2027-01") + 7) });
    return rows;
}

class BadMortgagePlan : public ::testing::TestWithParam<BadRow> { };

TEST_P(BadMortgagePlan, IsRefused)
{
    EXPECT_FALSE(ReadMortgagePlan(GetParam().text).has_value()) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Files, BadMortgagePlan, ::testing::ValuesIn(BadMortgageFiles()));

// Guards the refusal cases: if the reader refused Good() itself, the rows made from it would pass
// without testing their damage.
TEST(MortgagePlanText, TheGoodFileOfTheBadCasesIsGood)
{
    EXPECT_TRUE(ReadMortgagePlan(Good()).has_value());
}

// The amounts and rates are raw ten-thousandths, but the years are whole: 1000'0000 is 1000, while
// 25 is 25 years.
SavingsInputs Inputs(std::int64_t lump, std::int64_t annual, std::int64_t increase, std::int64_t rate,
    std::int64_t inflation, std::int64_t years)
{
    SavingsInputs inputs {};
    inputs.lumpSum = Money::fromRaw(lump);
    inputs.annualAmount = Money::fromRaw(annual);
    inputs.increase = Money::fromRaw(increase);
    inputs.rate = Money::fromRaw(rate);
    inputs.inflation = Money::fromRaw(inflation);
    inputs.years = Money::fromWhole(years);
    return inputs;
}

class SavingsPlanRoundTrip : public ::testing::TestWithParam<SavingsInputs> { };

// Compares the inputs with those written, so an amount that lost a digit or a sign on the way
// shows up here.
TEST_P(SavingsPlanRoundTrip, ReadsBackExactlyWhatWasWritten)
{
    const std::string text = WriteSavingsPlan({ GetParam() });
    const auto read = ReadSavingsPlan(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(read->inputs, GetParam()) << text;
}

// The values cover zero, single cents, negative increase and inflation, and the ends of the money
// range. Dividing by 100 and multiplying again drops the part below a cent, as in INT64_MAX / 100
// * 100 = 9223372036854775800. The years run from 0 to 50, the largest number accepted.
INSTANTIATE_TEST_SUITE_P(Plans, SavingsPlanRoundTrip,
    ::testing::Values(Inputs(0, 1000'0000, 0, 20'0000, 0, 25), Inputs(30000'0000, 0, 0, 0, -5'0000, 25),
        Inputs(100, 200, -300, 400, 500, 50),
        Inputs(INT64_MAX / 100 * 100, INT64_MAX / 100 * 100, INT64_MIN / 100 * 100, 0, 0, 0),
        Inputs(12345'6800, 9'8800, 1'2300, 12'5000, 3'3300, 1)));

TEST(SavingsPlanText, IsSmallAndReadable)
{
    EXPECT_EQ(WriteSavingsPlan({ Inputs(0, 1000'0000, 5'0000, 20'0000, -2'5000, 25) }),
        "Tallyvane savings plan 1\n"
        "lump sum = 0\n"
        "annual amount = 1000\n"
        "increase = 5\n"
        "rate = 20\n"
        "inflation = -2.5\n"
        "years = 25\n");
}

// The savings counterpart of the mortgage cases. The rows search for the values set in the first
// statement, such as "rate = 20", so these have to agree.
std::vector<BadRow> BadSavingsFiles()
{
    const std::string good = WriteSavingsPlan({ Inputs(0, 1000'0000, 0, 20'0000, 0, 25) });
    std::vector<BadRow> rows {
        { "empty", "" },
        { "a mortgage plan", Good() },
        { "binary", std::string("\0\1\2\3", 4) },
        { "huge", good + std::string(kMaxPlanBytes, '\n') },
        { "a name twice", good + "rate = 4\n" },
        { "an unknown name", good + "colour = red\n" },
        { "51 years", Replace(good, "years = 25", "years = 51") },
        { "negative years", Replace(good, "years = 25", "years = -1") },
        { "a negative rate", Replace(good, "rate = 20", "rate = -20") },
        { "a negative lump sum", Replace(good, "lump sum = 0", "lump sum = -1") },
        { "a rate in words", Replace(good, "rate = 20", "rate = twenty") },
    };
    // No line is exempt here, as a savings plan has no optional settings. The first cut leaves the
    // heading alone and the sixth drops just the years.
    for (std::size_t cut = good.find('\n') + 1; cut < good.size() - 1; ++cut)
        if (good[cut - 1] == '\n')
            rows.push_back({ "truncated", good.substr(0, cut) });
    return rows;
}

class BadSavingsPlan : public ::testing::TestWithParam<BadRow> { };

TEST_P(BadSavingsPlan, IsRefused)
{
    EXPECT_FALSE(ReadSavingsPlan(GetParam().text).has_value()) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Files, BadSavingsPlan, ::testing::ValuesIn(BadSavingsFiles()));

// A plan's value holds what typing its text into the box and leaving the box
// would store, and nothing typing would not: a text the box would beep at,
// restart on or take as its limit is refused.
struct TypedValueRow {
    const char* name;
    const char* setting; // in the savings plan, or "principal"/"rate"/"years"/"extra payment" of a mortgage
    const char* text;
    std::optional<std::int64_t> stored; // raw money; nullopt: refused
};

class PlanValueAsTyped : public ::testing::TestWithParam<TypedValueRow> { };

TEST_P(PlanValueAsTyped, HoldsWhatTheBoxWouldStore)
{
    const TypedValueRow& row = GetParam();
    const std::string setting = row.setting;
    // These three settings go into a mortgage text, the others into a savings text. "rate" and
    // "years" therefore mean the savings boxes, and "term" stands for the years of a mortgage.
    const bool mortgage = setting == "principal" || setting == "term" || setting == "extra payment";
    std::optional<Money> read;
    if (mortgage) {
        // Year 4 is free in Good(), which already pays extra in year 3; a second line for year 3
        // would be refused whatever its amount.
        std::string text = Good();
        if (setting == "extra payment")
            text += "extra payment = 4 " + std::string(row.text) + "\n";
        else
            text = Replace(text, setting == "term" ? "years = 30" : "principal = 123456.79",
                (setting == "term" ? "years = " : "principal = ") + std::string(row.text));
        if (const auto plan = ReadMortgagePlan(text))
            read = setting == "extra payment" ? plan->extras.amount[4]
                : setting == "term"           ? plan->inputs.years
                                              : plan->inputs.principal;
    } else {
        const std::string good = WriteSavingsPlan({ Inputs(0, 1000'0000, 0, 20'0000, 0, 25) });
        std::string text = good;
        // Replaces the line from its name up to the line end, so the old value needs no mention
        // here. The name is expected to be present.
        const std::size_t at = text.find(setting + " = ");
        const std::size_t end = text.find('\n', at);
        text.replace(at, end - at, setting + " = " + row.text);
        if (const auto plan = ReadSavingsPlan(text)) {
            const SavingsInputs& in = plan->inputs;
            // A setting without an arm of its own is read as the lump sum, so a row for a further
            // box needs another arm.
            read = setting == "inflation" ? in.inflation
                : setting == "increase"   ? in.increase
                : setting == "rate"       ? in.rate
                : setting == "years"      ? in.years
                                          : in.lumpSum;
        }
    }
    if (row.stored) {
        ASSERT_TRUE(read.has_value()) << row.text;
        EXPECT_EQ(read->raw(), *row.stored) << row.text;
    } else {
        // The message is built only when the expectation fails, which is when read holds a value,
        // so the dereference is valid.
        EXPECT_FALSE(read.has_value()) << row.text << " read as " << read->toPlainString();
    }
}

// Amounts are rounded to the cent with halves going away from zero: -2.555 is stored as -2.56,
// 7.125 as 7.13 and 250.005 as 250.01. Years take digits alone, so "5.0" is refused and "007" is
// 7. The first field becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Values, PlanValueAsTyped,
    ::testing::Values(TypedValueRow { "InflationShownAsItIsStored", "inflation", "-99.9999", -100'0000 },
        TypedValueRow { "InflationToTheCent", "inflation", "-2.555", -2'5600 },
        TypedValueRow { "RateRoundedAsShown", "rate", "7.125", 7'1300 },
        TypedValueRow { "IncreaseWithASignInTheMiddle", "increase", "5-3", std::nullopt },
        TypedValueRow { "IncreaseWithTwoSigns", "increase", "--3", std::nullopt },
        TypedValueRow { "LumpSumNegative", "lump sum", "-1", std::nullopt },
        TypedValueRow { "LumpSumWithASeparator", "lump sum", "1,000", std::nullopt },
        TypedValueRow { "LumpSumWithAnExponent", "lump sum", "1E+03", std::nullopt },
        TypedValueRow { "LumpSumWithAPlus", "lump sum", "+5", std::nullopt },
        TypedValueRow { "LumpSumWithoutADigit", "lump sum", ".", std::nullopt },
        TypedValueRow { "LumpSumStartingWithAPoint", "lump sum", ".5", 5000 },
        TypedValueRow { "YearsAtTheLimit", "years", "50", 50'0000 },
        TypedValueRow { "YearsAboveTheLimit", "years", "51", std::nullopt },
        TypedValueRow { "YearsWithAPoint", "years", "5.0", std::nullopt },
        TypedValueRow { "PrincipalToTheCent", "principal", "1234.5678", 1234'5700 },
        TypedValueRow { "PrincipalBeyondTheRange", "principal", "99999999999999999", std::nullopt },
        TypedValueRow { "TermAboveTheLimit", "term", "41", std::nullopt },
        TypedValueRow { "TermWithLeadingZeros", "term", "007", 7'0000 },
        TypedValueRow { "ExtraPaymentToTheCent", "extra payment", "250.005", 250'0100 },
        TypedValueRow { "ExtraPaymentNegative", "extra payment", "-250", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
