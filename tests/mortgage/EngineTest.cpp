/*
 * Tests the mortgage calculation from input to displayed grid. Request turns list texts into a
 * MortgageRequest, CalculateMortgage produces a MortgageResult with rates, payment and schedule
 * rows, and FigureTexts and BuildScheduleGrid turn that result into what the window shows. Row 0
 * of the schedule is the starting point, so payment or year n is found at rows[n]. Most tests
 * change a few fields of the default request and compare with tabulated figures, with a formula
 * worked out here, or with a second run. The last group reuses one result and one grid for two
 * plans in turn to show that the first leaves no trace.
 */
#include "DaysInYear.h"
#include "Format.h"
#include "MortgageEngine.h"
#include "MortgageFigures.h"
#include "ScheduleGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace tv {
namespace {

// Returns a new result each time, unlike the form with a second argument that writes into an
// existing one and is tested at the end.
MortgageResult Calc(const MortgageRequest& request)
{
    return CalculateMortgage(request);
}

// The result fields as the window shows them.
MortgageFigureTexts Shown(const MortgageResult& result)
{
    return FigureTexts(result, "$");
}

// Takes the request by value, so the caller's copy keeps its own day count.
MortgageRequest AtDays(MortgageRequest request, int daysChoice)
{
    request.days = DaysOptionOf(daysChoice);
    return request;
}

// A request as the window makes it from the two list texts.
MortgageRequest Request(
    const std::string& compounding, const std::string& frequency, TableMode mode = TableMode::EveryPayment)
{
    MortgageRequest request;
    // The texts must match the list entries exactly, with their leading blanks.
    const auto c = CompoundingOf(compounding);
    const auto f = PaymentFrequencyOf(frequency);
    // A mistyped text in a test table stops the test here, before an empty optional could be
    // dereferenced.
    if (!c || !f)
        throw std::invalid_argument("not a list text: " + compounding + " / " + frequency);
    request.compounding = *c;
    request.frequency = *f;
    request.mode = mode;
    return request;
}

// The defaults (100,000.00 at 10.125 % over 25 years) under every compounding
// and payment frequency.
struct DefaultsRow {
    const char* name;
    const char* compounding;
    const char* frequency;
    // Rates are fractions per period, not percentages. Bimonthly means six periods a year: the
    // square root of 1 + 0.10125 / 6 = 1.016875, less 1, gives 0.0084022015 a month.
    double monthlyRate;
    double periodRate;
    const char* payment; // four decimals
    // Number of payments until the balance reaches 0, which can be fewer than the term holds.
    int rows;
    // Payments made divided by the nominal payments a year, 12, 24, 26 or 52, whatever the day
    // count: 595 / 24 = 24.79 and 482 / 26 = 18.54.
    const char* yearsToFinal;
    const char* totalPaid;
    // Saving against the monthly plan with the same compounding. It cannot be rebuilt from the
    // printed totals: 275,258.20 - 272,666.48 is 2,591.72, yet the semimonthly row expects
    // 2,591.71.
    const char* savings;
};

class DefaultsTable : public ::testing::TestWithParam<DefaultsRow> { };

TEST_P(DefaultsTable, RatesPaymentRowsAndTotals)
{
    const DefaultsRow& row = GetParam();
    const MortgageResult r = Calc(Request(row.compounding, row.frequency));
    // An assertion that ends the test, since the checks below read the last two schedule rows and
    // a failed run has none.
    ASSERT_EQ(r.fault, CalcFault::None);
    // The table gives ten decimals, so the tolerance is one unit in the last of them.
    EXPECT_NEAR(r.monthlyRate, row.monthlyRate, 1e-10);
    EXPECT_NEAR(r.periodRate, row.periodRate, 1e-10);
    // The payment is kept unrounded; four decimals show more of it than the cents in the window
    // would.
    EXPECT_EQ(Format(r.periodPayment, "0.0000"), row.payment);
    EXPECT_EQ(r.lastRow, row.rows);
    // The window's figures are padded on the left to 12 characters, and the padding is part of the
    // comparison.
    EXPECT_EQ(Shown(r).yearsToFinal, RightAlign(row.yearsToFinal, 12));
    EXPECT_EQ(Shown(r).totalPaid, RightAlign(row.totalPaid, 12));
    EXPECT_EQ(Shown(r).interestSaved, RightAlign(row.savings, 12));

    // Every schedule here pays the mortgage off: the last line lands on 0 and
    // the principal paid adds up to the principal borrowed.
    const AmortRow& last = r.rows.back();
    EXPECT_EQ(last.balance, Money());
    EXPECT_NEAR(last.cumPrincipal.toDouble(), 100000.0, 0.01);
    // The final payment takes whatever principal is still owed, not the share a regular payment
    // would give. That is what brings the balance to exactly 0.
    EXPECT_EQ(last.principal, r.rows[r.rows.size() - 2].balance);
    EXPECT_EQ(r.totalPaid, last.cumInterest + last.cumPrincipal);
    // One point more than there are payments, because the starting balance is plotted as well.
    EXPECT_EQ(r.graphPointCount, row.rows + 1);
}

// Six payment frequencies under each of five compoundings. The leading blanks in the list texts
// are significant, as Request looks them up literally.
const DefaultsRow kDefaults[] = {
    { "MonthlyCompMonthly", "      Monthly", "      Monthly", 0.0084375000, 0.0084375000, "917.5273", 300, "25.00",
        "$275,258.20", "$.00" },
    { "MonthlyCompSemimonthly", "      Monthly", "  Semimonthly", 0.0084375000, 0.0042098884, "458.7637", 595, "24.79",
        "$272,666.48", "$2,591.71" },
    { "MonthlyComp2Weeks", "      Monthly", "      2 Weeks", 0.0084375000, 0.0038747570, "423.4741", 638, "24.54",
        "$269,925.42", "$5,332.78" },
    { "MonthlyComp1Week", "      Monthly", "      1 Week", 0.0084375000, 0.0019355054, "211.7371", 1270, "24.42",
        "$268,793.05", "$6,465.15" },
    { "MonthlyCompBiweeklyAcc", "      Monthly", " Biweekly(Acc)", 0.0084375000, 0.0038747570, "458.7637", 482, "18.54",
        "$220,861.74", "$54,396.46" },
    { "MonthlyCompWeeklyAcc", "      Monthly", "   Weekly(Acc)", 0.0084375000, 0.0019355054, "229.3818", 961, "18.48",
        "$220,240.46", "$55,017.73" },
    { "BimonthlyCompMonthly", "    Bimonthly", "      Monthly", 0.0084022015, 0.0084022015, "914.5330", 300, "25.00",
        "$274,359.72", "$.00" },
    { "BimonthlyCompSemimonthly", "    Bimonthly", "  Semimonthly", 0.0084022015, 0.0041923130, "457.2665", 595,
        "24.79", "$271,804.51", "$2,555.39" },
    { "BimonthlyComp2Weeks", "    Bimonthly", "      2 Weeks", 0.0084022015, 0.0038585834, "422.0921", 638, "24.54",
        "$269,096.06", "$5,263.84" },
    { "BimonthlyComp1Week", "    Bimonthly", "      1 Week", 0.0084022015, 0.0019274342, "211.0461", 1270, "24.42",
        "$267,976.74", "$6,383.15" },
    { "BimonthlyCompBiweeklyAcc", "    Bimonthly", " Biweekly(Acc)", 0.0084022015, 0.0038585834, "457.2665", 483,
        "18.58", "$220,472.97", "$53,886.93" },
    { "BimonthlyCompWeeklyAcc", "    Bimonthly", "   Weekly(Acc)", 0.0084022015, 0.0019274342, "228.6332", 962, "18.50",
        "$219,856.25", "$54,503.65" },
    { "QuarterlyCompMonthly", "    Quarterly", "      Monthly", 0.0083327677, 0.0083327677, "908.6529", 300, "25.00",
        "$272,596.13", "$.00" },
    { "QuarterlyCompSemimonthly", "    Quarterly", "  Semimonthly", 0.0083327677, 0.0041577404, "454.3264", 595,
        "24.79", "$270,113.10", "$2,482.77" },
    { "QuarterlyComp2Weeks", "    Quarterly", "      2 Weeks", 0.0083327677, 0.0038267682, "419.3783", 638, "24.54",
        "$267,469.32", "$5,126.55" },
    { "QuarterlyComp1Week", "    Quarterly", "      1 Week", 0.0083327677, 0.0019115571, "209.6891", 1271, "24.44",
        "$266,382.36", "$6,213.51" },
    { "QuarterlyCompBiweeklyAcc", "    Quarterly", " Biweekly(Acc)", 0.0083327677, 0.0038267682, "454.3264", 484,
        "18.62", "$219,704.93", "$52,890.94" },
    { "QuarterlyCompWeeklyAcc", "    Quarterly", "   Weekly(Acc)", 0.0083327677, 0.0019115571, "227.1632", 965, "18.56",
        "$219,100.12", "$53,495.75" },
    { "SemiannualCompMonthly", "   Semiannual", "      Monthly", 0.0082648376, 0.0082648376, "902.9130", 300, "25.00",
        "$270,874.15", "$.00" },
    { "SemiannualCompSemimonthly", "   Semiannual", "  Semimonthly", 0.0082648376, 0.0041239155, "451.4565", 595,
        "24.79", "$268,460.88", "$2,413.01" },
    { "SemiannualComp2Weeks", "   Semiannual", "      2 Weeks", 0.0082648376, 0.0037956409, "416.7291", 639, "24.58",
        "$265,876.78", "$4,997.11" },
    { "SemiannualComp1Week", "   Semiannual", "      1 Week", 0.0082648376, 0.0018960230, "208.3645", 1271, "24.44",
        "$264,816.76", "$6,057.13" },
    { "SemiannualCompBiweeklyAcc", "   Semiannual", " Biweekly(Acc)", 0.0082648376, 0.0037956409, "451.4565", 485,
        "18.65", "$218,945.30", "$51,928.59" },
    { "SemiannualCompWeeklyAcc", "   Semiannual", "   Weekly(Acc)", 0.0082648376, 0.0018960230, "225.7282", 968,
        "18.62", "$218,350.38", "$52,523.51" },
    { "AnnualCompMonthly", "       Annual", "      Monthly", 0.0080695428, 0.0080695428, "886.4827", 300, "25.00",
        "$265,944.51", "$.00" },
    { "AnnualCompSemimonthly", "       Annual", "  Semimonthly", 0.0080695428, 0.0040266644, "443.2413", 595, "24.79",
        "$263,717.81", "$2,226.99" },
    { "AnnualComp2Weeks", "       Annual", "      2 Weeks", 0.0080695428, 0.0037061456, "409.1459", 639, "24.58",
        "$261,307.26", "$4,637.55" },
    { "AnnualComp1Week", "       Annual", "      1 Week", 0.0080695428, 0.0018513590, "204.5729", 1273, "24.48",
        "$260,327.10", "$5,617.70" },
    { "AnnualCompBiweeklyAcc", "       Annual", " Biweekly(Acc)", 0.0080695428, 0.0037061456, "443.2413", 489, "18.81",
        "$216,724.62", "$49,220.18" },
    { "AnnualCompWeeklyAcc", "       Annual", "   Weekly(Acc)", 0.0080695428, 0.0018513590, "221.6207", 976, "18.77",
        "$216,160.23", "$49,784.57" },
};
// The row's name becomes the test's name, so it must be unique in the table and made of characters
// the test framework accepts.
INSTANTIATE_TEST_SUITE_P(EveryChoice, DefaultsTable, ::testing::ValuesIn(kDefaults),
    [](const auto& info) { return std::string(info.param.name); });

// The monthly payment against the textbook annuity formula, worked out here
// without the engine: i = (1 + r/m)^(m/12) - 1, payment = P i / (1 - (1 + i)^-n).
struct AnnuityRow {
    const char* name;
    double principal;
    double ratePercent;
    int years;
    const char* compounding;
    // The m of the formula above. It is given by hand and must agree with the compounding text
    // beside it, because the test does not derive one from the other.
    int m;
};

class AnnuityFormula : public ::testing::TestWithParam<AnnuityRow> { };

TEST_P(AnnuityFormula, MonthlyPaymentWithinACent)
{
    const AnnuityRow& row = GetParam();
    MortgageRequest request = Request(row.compounding, "      Monthly");
    // Only principal, rate and term are replaced; the days choice stays at its default and has no
    // effect on monthly payments.
    request.inputs.principal = Money::fromDouble(row.principal);
    request.inputs.rate = Money::fromDouble(row.ratePercent);
    request.inputs.years = Money::fromWhole(row.years);
    const MortgageResult r = Calc(request);
    ASSERT_EQ(r.fault, CalcFault::None);

    // For the 4.79 % loan with m = 2 this is 1.02395 to the power 2/12, less 1, or about 0.0039524
    // a month.
    const double i = std::pow(1.0 + row.ratePercent / 100.0 / row.m, row.m / 12.0) - 1.0;
    const double n = 12.0 * row.years;
    const double textbook = row.principal * i / (1.0 - std::pow(1.0 + i, -n));
    // Both sides are unrounded, so half a cent is the most that still counts as the same payment.
    EXPECT_NEAR(r.periodPayment, textbook, 0.005);
    // On monthly payments the schedule runs the full term, without ending a payment early or late.
    EXPECT_EQ(r.lastRow, row.years * 12);
}

const AnnuityRow kAnnuities[] = {
    { "Defaults", 100000, 10.125, 25, "      Monthly", 12 },
    { "SixPercentThirtyYears", 100000, 6, 30, "      Monthly", 12 },
    { "LargeLoanCanadian", 750000, 4.79, 25, "   Semiannual", 2 },
    { "SmallShortLoan", 8500, 3.25, 5, "      Monthly", 12 },
    { "FortyYearsQuarterly", 250000, 7.5, 40, "    Quarterly", 3 },
    { "HighRateAnnual", 50000, 18, 10, "       Annual", 1 },
};
INSTANTIATE_TEST_SUITE_P(Textbook, AnnuityFormula, ::testing::ValuesIn(kAnnuities),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MortgageEngine, SixPercentOverThirtyYearsIsTheKnownPayment)
{
    MortgageRequest request = Request("      Monthly", "      Monthly");
    request.inputs.rate = Money::fromWhole(6);
    request.inputs.years = Money::fromWhole(30);
    // Five blanks and seven characters make up the field's width of 12.
    EXPECT_EQ(Shown(Calc(request)).payment, "     $599.55");
}

// Inputs the calculation refuses, and how far it got before it stopped.
struct FaultRow {
    const char* name;
    double principal;
    double rate;
    double years;
    // WrongEntry covers several causes, so the rate text below is what tells an early refusal from
    // a late one.
    CalcFault fault;
    const char* periodicR; // "" = not reached
};

class Faults : public ::testing::TestWithParam<FaultRow> { };

// A refused calculation must leave a result that can still be displayed: no rows, no graph points
// and empty texts.
TEST_P(Faults, StopWithoutGarbage)
{
    const FaultRow& row = GetParam();
    MortgageRequest request = Request("      Monthly", "      Monthly");
    request.inputs.principal = Money::fromDouble(row.principal);
    request.inputs.rate = Money::fromDouble(row.rate);
    request.inputs.years = Money::fromDouble(row.years);
    const MortgageResult r = Calc(request);
    EXPECT_EQ(r.fault, row.fault);
    // How far the engine got: the periodic rate is worked out or not.
    if (*row.periodicR)
        EXPECT_EQ(Format(r.periodRate, "0.########"), row.periodicR);
    else
        EXPECT_EQ(r.periodRate, 0);
    // Not even the starting row is left, so code that reads rows[0] has to look at the fault
    // first.
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.graphPointCount, 0);
    // None of the window's fields shows a figure of the failed run, let alone inf or nan.
    const MortgageFigureTexts shown = Shown(r);
    // Pointers let one loop go over the separate members without copying the texts.
    for (const std::string* field : { &shown.daysInYear, &shown.rateFactor, &shown.paymentsPerYear, &shown.payment,
             &shown.yearsToFinal, &shown.totalPaid, &shown.interestSaved })
        EXPECT_EQ(*field, "");
}

// Years over the limit are refused before any rate is worked out. The others get as far as the
// rate: 900000 % gives 900000 / 100 / 12 = 750, and 751 to the power 480 is far beyond what a
// double can hold. A zero rate prints as "0." because the format keeps its decimal point.
const FaultRow kFaults[] = {
    { "FortyOneYears", 100000, 10.125, 41, CalcFault::YearsLimit, "" },
    { "RateZero", 100000, 0, 25, CalcFault::WrongEntry, "0." },
    { "YearsZero", 100000, 10.125, 0, CalcFault::WrongEntry, "0.0084375" },
    { "RateTooSmallToDiscount", 100000, 0.0000001, 1, CalcFault::WrongEntry, "0." },
    { "RateOverflowsThePower", 100000, 900000, 40, CalcFault::WrongEntry, "750." },
    { "BalanceBeyondMoney", 900000000000000, 10.125, 25, CalcFault::WrongEntry, "0.0084375" },
};
INSTANTIATE_TEST_SUITE_P(
    BadInput, Faults, ::testing::ValuesIn(kFaults), [](const auto& info) { return std::string(info.param.name); });

// 40 years is the longest term accepted, the neighbour of the 41 refused above. Weekly payments
// over it make the longest schedule.
TEST(MortgageEngine, FortyYearsAndHighRatesStillCompute)
{
    MortgageRequest request = Request("      Monthly", "   Weekly(Acc)");
    request.inputs.years = Money::fromWhole(40);
    MortgageResult r = Calc(request);
    ASSERT_EQ(r.fault, CalcFault::None);
    // 40 years of 52 weeks are 2080 payments, the upper bound for the schedule.
    EXPECT_LE(r.lastRow, 2080);

    request = Request("      Monthly", "      1 Week");
    request.inputs.years = Money::fromWhole(40);
    r = Calc(request);
    ASSERT_EQ(r.fault, CalcFault::None);
    EXPECT_GT(r.lastRow, 1900);

    // The request still holds weekly payments over 40 years, so the extreme rate meets the longest
    // schedule.
    request.inputs.rate = Money::fromWhole(999);
    r = Calc(request);
    ASSERT_EQ(r.fault, CalcFault::None);
    // At such a rate nearly the whole payment is interest, so rounding could push a balance below
    // zero; no row may show that.
    for (const AmortRow& row : r.rows)
        EXPECT_GE(row.balance, Money());
}

TEST(MortgageEngine, MonthlyOnMonthlyIsRateOverTwelve)
{
    const MortgageResult r = Calc(Request("      Monthly", "      Monthly"));
    EXPECT_NEAR(r.monthlyRate, 0.10125 / 12, 1e-15);
    EXPECT_EQ(Round8(r.monthlyRate), 0.0084375);
    // Exact equality is right here: a monthly payment uses the monthly rate itself, with no second
    // conversion that could differ in the last bits.
    EXPECT_EQ(r.periodRate, r.monthlyRate);
    // Monthly payments do not use a day count, so a word stands where the number of days would be.
    EXPECT_EQ(Shown(r).daysInYear, "Normal");
    EXPECT_EQ(Shown(r).rateFactor, "0.0084375");
    EXPECT_EQ(Shown(r).paymentsPerYear, "          12");
    EXPECT_EQ(Shown(r).payment, "     $917.53");
}

TEST(MortgageEngine, TwoWeeksAndBiweeklyAccShareTheRateNotThePayment)
{
    const MortgageResult monthly = Calc(Request("   Semiannual", "      Monthly"));
    const MortgageResult regular = Calc(Request("   Semiannual", "      2 Weeks"));
    const MortgageResult accelerated = Calc(Request("   Semiannual", " Biweekly(Acc)"));
    EXPECT_EQ(regular.scheduleRate, accelerated.scheduleRate);
    // The schedule works with the period rate rounded to eight decimals: 0.0037956409 becomes
    // 0.00379564. Working with the unrounded rate would shift cents in the rows.
    EXPECT_EQ(regular.scheduleRate, Round8(regular.periodRate));
    // The regular payment spreads twelve monthly payments over 26: 902.9130 * 12 / 26 = 416.7291.
    EXPECT_DOUBLE_EQ(regular.periodPayment, monthly.periodPayment * 12 / 26);
    // The accelerated payment is half a monthly one, 451.4565. Paid 26 times, that makes 13
    // monthly payments a year instead of 12.
    EXPECT_DOUBLE_EQ(accelerated.periodPayment, monthly.periodPayment / 2);
    // The regular kind pays about the monthly plan's yearly amount and runs
    // close to the term; the accelerated one pays more a year and ends years earlier.
    EXPECT_GT(regular.yearsToFinal, 24);
    // The tables above give 18.65 years against 24.58, so a margin of three years holds
    // comfortably.
    EXPECT_LT(accelerated.yearsToFinal, regular.yearsToFinal - 3) << accelerated.yearsToFinal;
}

// The days-in-year choice: its period counts and what the engine shows.
struct DaysRow {
    const char* name;
    // Index into the table of day counts, as DaysOptionOf takes it.
    int choice;
    const char* inDays;
    double biweekly;
};

class DaysChoices : public ::testing::TestWithParam<DaysRow> { };

TEST_P(DaysChoices, SetThePeriodsTheEngineUses)
{
    const DaysRow& row = GetParam();
    EXPECT_EQ(DaysOptionOf(row.choice).biweeklyPeriods, row.biweekly);
    const MortgageResult r = Calc(AtDays(Request("   Semiannual", "      2 Weeks"), row.choice));
    EXPECT_EQ(Shown(r).daysInYear, row.inDays);
    // The yearly growth is spread over the fractional number of two-week periods, not over 26, so
    // the choice of days changes the rate. The payment count per year stays nominal.
    EXPECT_EQ(r.periodRate, std::pow(1 + 0.10125 / 2, 2 / row.biweekly) - 1);
    // Monthly payments ignore the day count.
    EXPECT_EQ(Shown(Calc(AtDays(Request("   Semiannual", "      Monthly"), row.choice))).daysInYear, "Normal");
}

// The periods are days / 14 rounded to eight decimals: 365 / 14 = 26.07142857 and 360 / 14 =
// 25.71428571. The 364 days give exactly 26.
const DaysRow kDays[] = {
    { "QuarterDay", 0, "365.25", 26.08928571 },
    { "Default365", 1, "365", 26.07142857 },
    { "Exactly26Periods", 2, "364", 26.0 },
    { "Days360", 6, "360", 25.71428571 },
};
INSTANTIATE_TEST_SUITE_P(
    Table, DaysChoices, ::testing::ValuesIn(kDays), [](const auto& info) { return std::string(info.param.name); });

TEST(DaysInYear, TableAndUnknownIndex)
{
    // Valid choices are 0 to 6; the loop after this one tries the neighbours -1 and 7.
    for (int i = 0; i < 7; ++i) {
        const DaysOption& option = DaysOptionOf(i);
        EXPECT_TRUE(IsDaysChoice(i));
        EXPECT_EQ(option.biweeklyPeriods, Round8(option.daysInYear / 14)) << i;
        if (option.daysInYear != 364) {
            EXPECT_EQ(option.weeklyPeriods, Round8(option.daysInYear / 7)) << i;
        }
    }
    // 360 / 7 is 51.428571428..., which rounds up in the eighth decimal.
    EXPECT_EQ(DaysOptionOf(6).weeklyPeriods, 51.42857143);
    EXPECT_EQ(DaysOptionOf(2).weeklyPeriods, 52);
    // An index outside the table is the 365 days the program starts with.
    for (int unknown : { -1, 7, 32767 }) {
        EXPECT_FALSE(IsDaysChoice(unknown));
        EXPECT_EQ(DaysOptionOf(unknown).daysInYear, 365) << unknown;
        EXPECT_EQ(DaysOptionOf(unknown).weeklyPeriods, 52.14285714) << unknown;
    }
    // A request whose days nobody sets also runs on 365, which is what the tables of defaults
    // above rely on.
    EXPECT_EQ(MortgageRequest {}.days.daysInYear, 365);
}

// Compares schedules with additional payments against one without. The default term of 25 years
// makes 300 monthly payments, and year y begins with payment (y - 1) * 12 + 1.
class ExtraPaymentsTest : public ::testing::Test {
protected:
    MortgageRequest request = Request("      Monthly", "      Monthly");
    // Initialised from request, so it has to stay declared after it.
    MortgageResult plain = Calc(request);

    MortgageResult withExtras(std::initializer_list<std::pair<int, double>> extras)
    {
        MortgageRequest q = request;
        // Each pair is a payment year and an amount, and the year itself is the array index,
        // without an offset.
        for (auto [year, amount] : extras)
            q.extras.amount[static_cast<std::size_t>(year)] = Money::fromDouble(amount);
        // The count has to be set along with the amounts, and the 25 must match the term of the
        // request.
        q.extraPayCount = q.extras.nonZeroYears(25);
        return Calc(q);
    }
    // The additional payments the table lists below its totals (year, amount).
    std::vector<std::pair<int, Money>> Listed(const MortgageResult& r) const
    {
        // This copy of the request carries a count but no amounts, so whatever is listed must come
        // from the result.
        MortgageRequest q = request;
        q.extraPayCount = 1;
        std::vector<std::pair<int, Money>> listed;
        for (const AppliedExtra& extra : TableOf(r, q).listed)
            listed.emplace_back(extra.year, extra.amount);
        return listed;
    }
};

TEST_F(ExtraPaymentsTest, FiveThousandInYearThree)
{
    // Year 3 starts at payment (3 - 1) * 12 + 1 = 25, which is why row 24 must be unchanged and
    // row 25 is the first to differ.
    const MortgageResult r = withExtras({ { 3, 5000 } });
    // Identical up to the first payment of year 3, which carries 5,000.00 more.
    EXPECT_EQ(r.rows[24].balance, plain.rows[24].balance);
    // The additional amount is booked as principal in the same row as the regular payment, not in
    // a row of its own.
    EXPECT_EQ(r.rows[25].principal, plain.rows[25].principal + Money::fromWhole(5000));
    EXPECT_LT(r.lastRow, 300);
    EXPECT_EQ(r.rows.back().balance, Money());
    EXPECT_EQ(r.appliedCount, 1);
    EXPECT_EQ(Listed(r), (std::vector<std::pair<int, Money>> { { 3, Money::fromWhole(5000) } }));
}

// The listing names exactly the payments applied, not the first non-zero years.
TEST_F(ExtraPaymentsTest, TooLargeIsSkippedAndNotListed)
{
    // 150,000 is more than the whole loan. It is dropped entirely rather than cut down to the
    // balance, and the later amount still counts.
    const MortgageResult r = withExtras({ { 2, 150000 }, { 5, 1000 } });
    EXPECT_EQ(r.rows[13].principal, plain.rows[13].principal);
    EXPECT_EQ(r.appliedCount, 1);
    ASSERT_EQ(r.applied.size(), 1u);
    EXPECT_EQ(r.applied[0].year, 5);
    EXPECT_EQ(Listed(r), (std::vector<std::pair<int, Money>> { { 5, Money::fromWhole(1000) } }));

    // With its only amount dropped, the plan runs the full 300 payments, as if nothing had been
    // entered.
    const MortgageResult none = withExtras({ { 2, 150000 } });
    EXPECT_EQ(none.appliedCount, 0);
    EXPECT_TRUE(Listed(none).empty()) << "no heading over nothing";
    EXPECT_EQ(none.lastRow, 300);
}

// A count of payment years left over while no amount was applied (a term
// picked from the list erases the amounts) shows no listing in the grid.
TEST_F(ExtraPaymentsTest, NothingAppliedKeepsTheGridFreeOfTheListing)
{
    MortgageRequest q = request;
    // The count says two although all the amounts are zero, so the grid must go by the payments
    // applied and not by this number.
    q.extraPayCount = 2;
    const MortgageResult r = Calc(q);
    EXPECT_TRUE(r.applied.empty());
    const ScheduleGrid grid = BuildScheduleGrid(r, q, "$");
    // The grid's row count is one less than GridRowCount gives, here for a listing of no entries.
    EXPECT_EQ(grid.rowCount, GridRowCount(r.tableRows, 0) - 1);
    // The totals stand two rows below the table, so this covers what follows them down to the last
    // row.
    for (int row = r.tableRows + 3; row <= grid.rowCount; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            EXPECT_EQ(grid.cell(row, column), "") << row << "," << column;
}

TEST_F(ExtraPaymentsTest, ExactlyTheBalanceLessThePreviousPrincipalIsSkipped)
{
    // Year 2 starts after payment 12: the limit is balance(12) - principal(12).
    const double limit = plain.rows[12].balance.toDouble() - plain.rows[12].principal.toDouble();
    // One cent over the limit drops the payment whole; the next case, a dollar under it, is
    // applied.
    EXPECT_EQ(withExtras({ { 2, limit + 0.01 } }).appliedCount, 0);
    const MortgageResult applied = withExtras({ { 2, limit - 1 } });
    EXPECT_EQ(applied.appliedCount, 1);
    // Payment 13 then leaves the principal of payment 12, less its own, plus 1.00. That is about
    // 80.92 - 81.60 + 1.00, or 0.32, and payment 14 clears it.
    EXPECT_LE(applied.lastRow, 14);
    EXPECT_EQ(applied.rows.back().balance, Money());
}

TEST_F(ExtraPaymentsTest, ListedInGridBelowTheTotals)
{
    MortgageRequest q = request;
    q.extras.amount[3] = Money::fromWhole(5000);
    q.extras.amount[7] = Money::fromDouble(2500.5);
    q.extraPayCount = 2;
    const MortgageResult r = Calc(q);
    const ScheduleGrid grid = BuildScheduleGrid(r, q, "$");
    // A listing lengthens the grid by its heading, its entries and blank rows. With two entries
    // the last row is tableRows + 9.
    EXPECT_EQ(grid.rowCount, r.tableRows + 4 + 2 + 4 - 1);
    EXPECT_EQ(grid.cell(r.tableRows + 2, 0), "Total:");
    EXPECT_EQ(grid.cell(r.tableRows + 4, 0), "Additional ");
    EXPECT_EQ(grid.cell(r.tableRows + 4, 1), "Payments  ");
    EXPECT_EQ(grid.cell(r.tableRows + 4, 2), "Applied  ");
    // Entries start two rows below the listing's heading and follow in order of year.
    EXPECT_EQ(grid.cell(r.tableRows + 6, 0), "Year    3");
    EXPECT_EQ(grid.cell(r.tableRows + 6, 2), "5,000.00");
    EXPECT_EQ(grid.cell(r.tableRows + 7, 0), "Year    7");
    EXPECT_EQ(grid.cell(r.tableRows + 7, 2), "2,500.50");
    EXPECT_EQ(grid.cell(r.tableRows + 8, 0), "");
}

// Runs one plan in both table modes and adds up the detailed rows by hand. The yearly table must
// be a summary of the same payments, not a calculation with yearly steps.
TEST(Schedule, AnnualFoldsThePaymentsOfEachYear)
{
    const MortgageResult all = Calc(Request("   Semiannual", "      Monthly", TableMode::EveryPayment));
    const MortgageResult annual = Calc(Request("   Semiannual", "      Monthly", TableMode::Yearly));
    ASSERT_EQ(annual.lastRow, 25);
    // In the yearly table the points equal the rows, whereas the table of every payment has one
    // more.
    EXPECT_EQ(annual.graphPointCount, 25);
    for (int y = 1; y <= 25; ++y) {
        Money interest, principal;
        // Row 0 holds no payment, so year 3, for example, covers rows 25 to 36.
        for (int r = (y - 1) * 12 + 1; r <= y * 12; ++r) {
            interest += all.rows[static_cast<std::size_t>(r)].interest;
            principal += all.rows[static_cast<std::size_t>(r)].principal;
        }
        const AmortRow& year = annual.rows[static_cast<std::size_t>(y)];
        EXPECT_EQ(year.number, Money::fromWhole(y));
        EXPECT_EQ(year.interest, interest) << y;
        EXPECT_EQ(year.principal, principal) << y;
        // Interest and principal are sums over the year, while the balance and the running totals
        // are those of its last payment.
        EXPECT_EQ(year.balance, all.rows[static_cast<std::size_t>(y * 12)].balance) << y;
        EXPECT_EQ(year.cumInterest, all.rows[static_cast<std::size_t>(y * 12)].cumInterest) << y;
    }
    EXPECT_EQ(annual.totalPaid, all.totalPaid);
}

TEST(Schedule, AStartedYearCounts)
{
    // 482 two-weekly payments are 18.54 years: 19 yearly lines.
    const MortgageResult r = Calc(Request("      Monthly", " Biweekly(Acc)", TableMode::Yearly));
    EXPECT_EQ(Shown(r).yearsToFinal, "       18.54");
    // 18 full years take 468 payments; the remaining 14 go into a line of their own instead of
    // being dropped.
    EXPECT_EQ(r.lastRow, 19);
    EXPECT_EQ(r.graphPointCount, 19);
    EXPECT_EQ(r.rows[19].balance, Money());
    EXPECT_GT(r.rows[19].principal, Money());
    // One balance for each yearly line, with the principal at the start not included.
    EXPECT_EQ(BalanceColumn(r).size(), 19u);
}

TEST(Schedule, YearColumnOfTheAllTable)
{
    const MortgageRequest q = Request("      Monthly", "  Semimonthly");
    const MortgageResult r = Calc(q);
    const ScheduleGrid grid = BuildScheduleGrid(r, q, "$");
    EXPECT_EQ(grid.heading0, "  Payment   No.  Year");
    EXPECT_EQ(grid.cell(1, 0), "   1       1");
    // Semimonthly payments come 24 to the year, so payment 24 closes year 1 and payment 25 opens
    // year 2.
    EXPECT_EQ(grid.cell(24, 0), "  24       1");
    EXPECT_EQ(grid.cell(25, 0), "  25       2");
    // First interest: 100,000 at the rounded period rate 0.00420989 is 420.99.
    EXPECT_EQ(grid.cell(1, 1), "420.99");
    EXPECT_EQ(grid.cell(r.tableRows, 3), ".00");
    // The total principal paid equals the amount borrowed.
    EXPECT_EQ(grid.cell(r.tableRows + 2, 5), "$100,000.00");
}

struct DateRow {
    const char* name;
    const char* frequency;
    TableMode mode;
    // Expected dates of the first lines; a list may be shorter than the schedule, as only its
    // entries are compared.
    std::vector<QDate> first;
};

class PaymentDates : public ::testing::TestWithParam<DateRow> { };

TEST_P(PaymentDates, StepFromTheFirstPayment)
{
    const DateRow& row = GetParam();
    MortgageRequest q = Request("      Monthly", row.frequency, row.mode);
    q.showDates = true;
    // January 31 is chosen because the following month has no such day, which shows how month ends
    // are handled.
    q.firstPayDate = QDate(2027, 1, 31);
    const MortgageResult r = Calc(q);
    // The expected list starts at the first payment, which is row 1 of the schedule.
    for (std::size_t i = 0; i < row.first.size(); ++i)
        EXPECT_EQ(r.rows[i + 1].date, row.first[i]) << i + 1;
    const ScheduleGrid grid = BuildScheduleGrid(r, q, "$");
    EXPECT_EQ(grid.heading0, " Payment  Date");
    // With dates on, the date takes the place of the payment number and year in column 0.
    EXPECT_EQ(grid.cell(1, 0), "1/31/27");
}

// Monthly dates are counted from the first one and not from the one before, so February 28 is
// followed by March 31 and not March 28. Semimonthly lines alternate between such a monthly date
// and the day 14 days after it: February 28, then March 14, then March 31. Yearly lines step by
// whole years even when payments are weekly.
const DateRow kDates[] = {
    { "MonthlyKeepsTheMonthEnd", "      Monthly", TableMode::EveryPayment,
        { QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2027, 3, 31), QDate(2027, 4, 30), QDate(2027, 5, 31) } },
    { "SemimonthlyFourteenDaysAfter", "  Semimonthly", TableMode::EveryPayment,
        { QDate(2027, 1, 31), QDate(2027, 2, 14), QDate(2027, 2, 28), QDate(2027, 3, 14), QDate(2027, 3, 31) } },
    { "TwoWeeks", "      2 Weeks", TableMode::EveryPayment,
        { QDate(2027, 1, 31), QDate(2027, 2, 14), QDate(2027, 2, 28), QDate(2027, 3, 14) } },
    { "WeeklyAcc", "   Weekly(Acc)", TableMode::EveryPayment,
        { QDate(2027, 1, 31), QDate(2027, 2, 7), QDate(2027, 2, 14) } },
    { "AnnualAnniversaries", "      1 Week", TableMode::Yearly,
        { QDate(2027, 1, 31), QDate(2028, 1, 31), QDate(2029, 1, 31) } },
};
INSTANTIATE_TEST_SUITE_P(FromJanuary31, PaymentDates, ::testing::ValuesIn(kDates),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MortgageEngine, ListTextsReadOnlyWithTheirBlanks)
{
    // Reading a list text and writing it back must return the same text, blanks included, for each
    // entry of both lists.
    for (const std::string& text : CompoundingTexts())
        EXPECT_EQ(ListText(*CompoundingOf(text)), text);
    for (const std::string& text : FrequencyTexts())
        EXPECT_EQ(ListText(*PaymentFrequencyOf(text)), text);
    EXPECT_EQ(CompoundingOf("    Quarterly"), Compounding::Quarterly);
    EXPECT_EQ(PaymentFrequencyOf("   Weekly(Acc)"), PaymentFrequency::WeeklyAcc);
    // Missing leading blanks, different case, a trailing blank and an empty text are all refused,
    // since the lookup neither trims nor folds case.
    for (const char* text : { "Monthly", "      monthly", "      2 Weeks ", "" }) {
        EXPECT_EQ(CompoundingOf(text), std::nullopt) << text;
        EXPECT_EQ(PaymentFrequencyOf(text), std::nullopt) << text;
    }
}

// What the grid holds below its heading: the table, a blank row, the totals,
// and blank rows to fill a short table's view (22 rows at least).
struct GridShapeRow {
    const char* name;
    int years;
    const char* frequency;
    TableMode mode;
    // Lines of the schedule itself, without totals or blank rows.
    int tableRows;
    // Last row of the grid, counted from 1 below the heading.
    int gridRows;
};

class ScheduleGridShape : public ::testing::TestWithParam<GridShapeRow> { };

TEST_P(ScheduleGridShape, TableTotalsAndBlankRows)
{
    const GridShapeRow& row = GetParam();
    MortgageRequest q = Request("      Monthly", row.frequency, row.mode);
    q.inputs.years = Money::fromWhole(row.years);
    q.days = DaysOptionOf(6); // 360 days: weekly payments run the full term
    const MortgageResult r = Calc(q);
    // Ends the test on a mismatch, since the rows looked up below are placed relative to this
    // number.
    ASSERT_EQ(r.tableRows, row.tableRows);
    const ScheduleGrid grid = BuildScheduleGrid(r, q, "$");
    EXPECT_EQ(grid.rowCount, row.gridRows);
    EXPECT_FALSE(grid.cell(row.tableRows, 1).isEmpty());
    EXPECT_EQ(grid.cell(row.tableRows + 1, 0), "");
    EXPECT_EQ(grid.cell(row.tableRows + 2, 0), "Total:");
    for (int below = row.tableRows + 3; below <= grid.rowCount; ++below)
        EXPECT_EQ(grid.cell(below, 0), "") << below;
}

// Without a listing the grid has three rows more than the table: 25 gives 28 and 2080 gives 2083.
// Five lines would give 8, so the minimum of 22 applies.
INSTANTIATE_TEST_SUITE_P(Rows, ScheduleGridShape,
    ::testing::ValuesIn(std::vector<GridShapeRow> {
        { "five_years_fill_the_view", 5, "      Monthly", TableMode::Yearly, 5, 22 },
        { "twenty_five_years", 25, "      Monthly", TableMode::Yearly, 25, 28 },
        { "every_weekly_payment_of_forty_years", 40, "      1 Week", TableMode::EveryPayment, 2080, 2083 },
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The few cells a column is sized from hold its widest text: every cell's
// text, digits alike, ends one of them (and so is no wider), in dated
// tables with and without additional payments below the totals.
struct WidestRow {
    const char* name;
    const char* frequency;
    TableMode mode;
    std::vector<std::pair<int, double>> extras; // year, amount
};

class ScheduleGridWidest : public ::testing::TestWithParam<WidestRow> { };

// Maps each digit to 0, so "12/7/31" becomes "00/0/00" and texts of the same shape compare equal.
// This matches widths on the assumption that the font's digits are equally wide. The argument is a
// copy, so the grid's own text is unchanged.
QString DigitsAlike(QString text)
{
    for (QChar& c : text)
        if (c.isDigit())
            c = QLatin1Char('0');
    return text;
}

TEST_P(ScheduleGridWidest, CandidatesEndWithEveryCellOfTheirColumn)
{
    const WidestRow& row = GetParam();
    MortgageRequest q = Request("      Monthly", row.frequency, row.mode);
    // The longest term with weekly payments gives the widest numbers, and 360 days makes them run
    // to the end.
    q.inputs.years = Money::fromWhole(40);
    q.days = DaysOptionOf(6);
    q.showDates = true;
    q.firstPayDate = QDate(2027, 1, 31);
    for (const auto& [year, amount] : row.extras)
        q.extras.amount[static_cast<std::size_t>(year)] = Money::fromDouble(amount);
    // Counts the years with an amount within the 40-year term set above.
    q.extraPayCount = q.extras.nonZeroYears(40);
    const ScheduleGrid grid = BuildScheduleGrid(Calc(q), q, "$");
    for (int column = 0; column < kGridColumns; ++column) {
        std::vector<QString> candidates;
        for (const QString& text : grid.widestTexts(column))
            candidates.push_back(DigitsAlike(text));
        // Row 0 is the heading and is left out; data rows are numbered from 1.
        for (int r = 1; r <= grid.rowCount; ++r) {
            const QString shape = DigitsAlike(grid.cell(r, column));
            // An empty cell needs no width, and a column without candidates would otherwise fail
            // on it.
            if (shape.isEmpty())
                continue;
            // A cell that forms the end of a candidate is contained in it and so cannot be wider.
            // Comparing lengths instead would not do, because letters, signs and blanks differ in
            // width.
            EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(),
                [&shape](const QString& candidate) { return candidate.endsWith(shape); }))
                << "row " << r << ", column " << column << ": " << grid.cell(r, column).toStdString();
        }
    }
}

// The amounts put one- and two-digit years and the largest number in different entries, so a width
// taken from just the first or last entry would be too small.
INSTANTIATE_TEST_SUITE_P(Dated, ScheduleGridWidest,
    ::testing::ValuesIn(std::vector<WidestRow> {
        { "weekly_without_additional_payments", "      1 Week", TableMode::EveryPayment, {} },
        { "weekly_with_years_of_one_and_two_digits", "      1 Week", TableMode::EveryPayment,
            { { 3, 250 }, { 7, 12345.67 }, { 12, 5000 }, { 31, 99.5 } } },
        { "yearly_with_the_largest_amount_last", "      Monthly", TableMode::Yearly,
            { { 2, 10 }, { 9, 300 }, { 15, 4000 }, { 20, 25000 } } },
    }),
    [](const auto& info) { return std::string(info.param.name); });

// A calculation into an earlier one's result, and a grid built over an
// earlier grid, equal fresh ones: nothing of the earlier plan is left, longer
// or shorter, with or without additional payments, dated or not, or when the
// later one fails.
struct PlanText {
    int years;
    const char* frequency;
    TableMode mode;
    bool dates;
    std::vector<std::pair<int, double>> extras; // year, amount
    // Left out in most rows; the last case sets it to 0 to make the calculation fail.
    double rate = 10.125;
};

MortgageRequest PlanRequest(const PlanText& plan)
{
    MortgageRequest q = Request("      Monthly", plan.frequency, plan.mode);
    q.inputs.years = Money::fromWhole(plan.years);
    q.inputs.rate = Money::fromDouble(plan.rate);
    // All these plans use 360 days, so that weekly payments over 40 years give the longest
    // schedule.
    q.days = DaysOptionOf(6);
    q.showDates = plan.dates;
    q.firstPayDate = QDate(2027, 1, 31);
    for (const auto& [year, amount] : plan.extras)
        q.extras.amount[static_cast<std::size_t>(year)] = Money::fromDouble(amount);
    // Counted after the amounts are filled in and over this plan's own term.
    q.extraPayCount = q.extras.nonZeroYears(plan.years);
    return q;
}

struct ReuseRow {
    const char* name;
    PlanText earlier;
    PlanText later;
};

// The test framework finds this by its name and argument type when it reports a case. Without it
// the struct would be printed as raw bytes.
void PrintTo(const ReuseRow& row, std::ostream* out)
{
    *out << row.name;
}

class CalculationInto : public ::testing::TestWithParam<ReuseRow> { };

TEST_P(CalculationInto, AnEarlierResultEqualsAFreshOne)
{
    const MortgageRequest earlier = PlanRequest(GetParam().earlier);
    const MortgageRequest later = PlanRequest(GetParam().later);
    // The earlier plan must be calculated and its grid built first, so that both objects hold old
    // contents when they are used again.
    MortgageResult reused = Calc(earlier);
    ScheduleGrid grid = BuildScheduleGrid(reused, earlier, "$");
    // The result is overwritten before the grid is rebuilt from it; the grid takes its rows from
    // the result, so the order matters.
    CalculateMortgage(later, reused);
    BuildScheduleGrid(grid, reused, later, "$");
    const MortgageResult fresh = Calc(later);
    const ScheduleGrid freshGrid = BuildScheduleGrid(fresh, later, "$");

    EXPECT_EQ(reused.fault, fresh.fault);
    // Doubles are compared exactly, because both runs do the same arithmetic on the same input and
    // any difference would come from leftover state.
    EXPECT_EQ(reused.periodPayment, fresh.periodPayment);
    EXPECT_EQ(reused.lastRow, fresh.lastRow);
    EXPECT_EQ(reused.tableRows, fresh.tableRows);
    EXPECT_EQ(reused.graphPointCount, fresh.graphPointCount);
    EXPECT_EQ(reused.yearsToFinal, fresh.yearsToFinal);
    EXPECT_EQ(reused.totalPaid, fresh.totalPaid);
    EXPECT_EQ(reused.savings, fresh.savings);
    EXPECT_EQ(reused.appliedCount, fresh.appliedCount);
    // Sizes are asserted before the loops, which index both vectors by the fresh one's length. The
    // same holds for the rows below.
    ASSERT_EQ(reused.applied.size(), fresh.applied.size());
    for (std::size_t i = 0; i < fresh.applied.size(); ++i) {
        EXPECT_EQ(reused.applied[i].year, fresh.applied[i].year);
        EXPECT_EQ(reused.applied[i].amount, fresh.applied[i].amount);
    }
    ASSERT_EQ(reused.rows.size(), fresh.rows.size());
    for (std::size_t r = 0; r < fresh.rows.size(); ++r) {
        const AmortRow& a = reused.rows[r];
        const AmortRow& b = fresh.rows[r];
        // The date is included although some plans have none, so that a date left by a dated plan
        // would show.
        EXPECT_TRUE(a.year == b.year && a.number == b.number && a.interest == b.interest && a.principal == b.principal
            && a.balance == b.balance && a.cumInterest == b.cumInterest && a.cumPrincipal == b.cumPrincipal
            && a.date == b.date)
            << "row " << r;
    }

    ASSERT_EQ(grid.rowCount, freshGrid.rowCount);
    EXPECT_EQ(grid.heading0, freshGrid.heading0);
    for (int column = 0; column < kGridColumns; ++column) {
        EXPECT_EQ(grid.widestTexts(column), freshGrid.widestTexts(column)) << "column " << column;
        // Goes eight rows beyond the end, where cells of a longer earlier grid would turn up if
        // they were merely hidden by a smaller row count.
        for (int r = 1; r <= grid.rowCount + 8; ++r)
            EXPECT_EQ(grid.cell(r, column), freshGrid.cell(r, column)) << r << "," << column;
    }
}

// Each pair changes what could be left behind: length in both directions, a listing, dates, and a
// plan whose zero rate stops the calculation after a full one.
INSTANTIATE_TEST_SUITE_P(Plans, CalculationInto,
    ::testing::ValuesIn(std::vector<ReuseRow> {
        { "longest_then_short_yearly",
            { 40, "      1 Week", TableMode::EveryPayment, true, { { 2, 1000 }, { 9, 250 } } },
            { 5, "      Monthly", TableMode::Yearly, false, {} } },
        { "short_then_longest", { 5, "      Monthly", TableMode::EveryPayment, false, { { 1, 500 } } },
            { 40, "      1 Week", TableMode::EveryPayment, true, {} } },
        { "listing_then_none", { 25, "      Monthly", TableMode::EveryPayment, true, { { 3, 5000 }, { 12, 700 } } },
            { 25, "      Monthly", TableMode::EveryPayment, true, {} } },
        { "dated_then_numbered", { 30, "      2 Weeks", TableMode::EveryPayment, true, {} },
            { 30, "      2 Weeks", TableMode::EveryPayment, false, { { 4, 300 } } } },
        { "longest_then_a_fault", { 40, "      1 Week", TableMode::EveryPayment, true, { { 2, 1000 } } },
            { 25, "      Monthly", TableMode::EveryPayment, false, { { 3, 5000 } }, 0 } },
    }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
