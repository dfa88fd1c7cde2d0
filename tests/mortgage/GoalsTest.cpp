/*
 * Checks the mortgage goal solvers against the calculation engine. A solver turns a plan and a
 * goal into an answer with a status, an amount and a message, and the tests rerun the engine
 * around that amount to show that it sits on the boundary of what meets the goal. For small
 * principals a scan by cents finds the same boundary independently, while large plans are probed
 * at sampled amounts. Goals that are refused must come back without an amount, and one test covers
 * the helper that spreads a yearly extra over the term.
 */
#include "Format.h"
#include "GoalSearch.h"
#include "MoneyText.h"
#include "MortgageGoals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>

namespace tv {
namespace {

using test::M;

// Principal and rate arrive as text and go through M, while the year count is a whole number that
// the inputs also hold as Money. The fixed first payment date keeps the plans independent of the
// day on which the tests run.
MortgagePlan Plan(const char* principal, const char* rate, int years, PaymentFrequency frequency,
    Compounding compounding = Compounding::Monthly)
{
    MortgagePlan plan;
    plan.inputs.principal = M(principal);
    plan.inputs.rate = M(rate);
    plan.inputs.years = Money::fromWhole(years);
    plan.frequency = frequency;
    plan.compounding = compounding;
    plan.firstPayDate = QDate(2027, 1, 31);
    return plan;
}

// The schedule of a plan with `extra` in every year 1..term, set up here by
// hand (not through the helpers under test) and run by the engine.
MortgageResult WithExtra(MortgagePlan plan, Money extra)
{
    MortgageRequest request;
    request.inputs = plan.inputs;
    request.compounding = plan.compounding;
    request.frequency = plan.frequency;
    request.mode = TableMode::EveryPayment;
    request.days = DaysOptionOf(plan.daysChoice);
    // Extras are indexed by year number from 1, so slot 0 keeps its default: a 3-year plan fills
    // slots 1, 2 and 3. The cast loses nothing because Plan sets a whole number of years.
    const int years = static_cast<int>(plan.inputs.years.toDouble());
    for (int y = 1; y <= years; ++y)
        request.extras.amount[static_cast<std::size_t>(y)] = extra;
    return CalculateMortgage(request);
}

bool EndsBy(const MortgagePlan& plan, Money extra, int endYear)
{
    // The goal holds when the engine reports no fault, the last row leaves nothing owing and that
    // row comes soon enough. For a monthly plan and end year 2 the last row may be at most 2 * 12
    // = 24. The fault is tested first, so the rows are not read after a failed calculation.
    const MortgageResult r = WithExtra(plan, extra);
    return r.fault == CalcFault::None && r.rows[static_cast<std::size_t>(r.lastRow)].balance == Money()
        && r.lastRow <= endYear * r.frequency.paymentsPerYear;
}

Money InterestOf(const MortgagePlan& plan, Money extra)
{
    // cumInterest is a running total, so the last row carries the interest of the whole schedule.
    // The row is found through lastRow because extra payments can end the schedule before its full
    // term.
    const MortgageResult r = WithExtra(plan, extra);
    return r.rows[static_cast<std::size_t>(r.lastRow)].cumInterest;
}

// Cent by cent from 0: the first amount for which `holds` is true.
template <class Holds> std::optional<Money> FirstByScan(std::int64_t lastCent, Holds holds)
{
    // Going upwards from zero makes the first hit the smallest amount, and the bound itself is
    // tried too. Nothing assumes that larger amounts keep holding, so the result is independent of
    // any search that skips amounts. No hit gives nullopt, which stays distinct from a hit at
    // zero.
    for (std::int64_t cent = 0; cent <= lastCent; ++cent)
        if (holds(FromCents(cent)))
            return FromCents(cent);
    return std::nullopt;
}

const char* Name(GoalStatus status)
{
    // With no default label a compiler can warn when an enumerator is added without a case. The
    // text after the switch serves values that match none of the cases.
    switch (status) {
    case GoalStatus::Found:
        return "Found";
    case GoalStatus::AlreadyMet:
        return "AlreadyMet";
    case GoalStatus::Unreachable:
        return "Unreachable";
    }
    return "?";
}

// Small principals: every cent below the answer is tried.
struct EndYearRow {
    const char* principal;
    const char* rate;
    int years;
    PaymentFrequency frequency;
    // Counted in years from the start of the schedule, not a calendar year: EndsBy multiplies it
    // by the payments per year.
    int endYear;
    GoalStatus status;
};

std::ostream& operator<<(std::ostream& os, const EndYearRow& r)
{
    // GoogleTest prints a failing parameter with this operator; without one the struct would show
    // up as raw bytes.
    return os << r.principal << " at " << r.rate << "% over " << r.years << " years, end by " << r.endYear;
}

class ExtraForEndYear : public ::testing::TestWithParam<EndYearRow> { };

// Each cent tried costs a full engine run, so the principals must stay small: with 300 and no
// amount that holds, the scan runs 30001 schedules, from 0 to 30000 cents.
TEST_P(ExtraForEndYear, IsTheFirstCentThatEndsTheScheduleInTime)
{
    const EndYearRow& row = GetParam();
    const MortgagePlan plan = Plan(row.principal, row.rate, row.years, row.frequency);
    const GoalAnswer answer = SolveExtraForEndYear(plan, row.endYear, "$");
    // Wrapping one side in std::string compares the characters instead of two pointers, and a
    // failure then shows the status by name.
    ASSERT_EQ(Name(answer.status), std::string(Name(row.status))) << answer.message;
    // The scan includes the whole principal, so an empty result means that not even a yearly extra
    // as large as the loan ends the schedule in time.
    const auto scanned
        = FirstByScan(CentsOf(plan.inputs.principal), [&](Money x) { return EndsBy(plan, x, row.endYear); });
    switch (row.status) {
    case GoalStatus::Found:
        ASSERT_TRUE(scanned);
        EXPECT_EQ(answer.amount, *scanned) << answer.message;
        EXPECT_NE(answer.message.find(Format(answer.amount, "###,,###.00")), std::string::npos) << answer.message;
        break;
    case GoalStatus::AlreadyMet:
        // The first hit must be zero, meaning that the plan meets the goal without any extra. An
        // empty scan fails here as well, since nullopt never equals a value.
        EXPECT_EQ(scanned, Money());
        break;
    case GoalStatus::Unreachable:
        EXPECT_FALSE(scanned);
        break;
    }
}

// The 300 monthly plan over 3 years passes through the three statuses as the end year moves: 0
// leaves room for no payment, 1 and 2 need an extra, and 3 allows the 36 payments of the plan
// itself.
INSTANTIATE_TEST_SUITE_P(Scanned, ExtraForEndYear,
    ::testing::Values(EndYearRow { "300", "10", 3, PaymentFrequency::Monthly, 2, GoalStatus::Found },
        EndYearRow { "300", "10", 3, PaymentFrequency::Monthly, 1, GoalStatus::Found },
        EndYearRow { "450", "12.5", 5, PaymentFrequency::WeeklyAcc, 3, GoalStatus::Found },
        EndYearRow { "400", "7", 4, PaymentFrequency::Semimonthly, 2, GoalStatus::Found },
        EndYearRow { "250", "9", 4, PaymentFrequency::BiweeklyAcc, 2, GoalStatus::Found },
        // Accelerated payments end a 3-year plan within 3 years as it stands.
        EndYearRow { "300", "10", 3, PaymentFrequency::WeeklyAcc, 3, GoalStatus::AlreadyMet },
        EndYearRow { "300", "10", 3, PaymentFrequency::Monthly, 3, GoalStatus::AlreadyMet },
        EndYearRow { "300", "10", 3, PaymentFrequency::Monthly, 0, GoalStatus::Unreachable }));

// Large plans cannot be scanned cent by cent: the answer holds, one cent less
// does not, and no amount on a fine ladder below it holds.
struct LargeRow {
    const char* principal;
    int years;
    PaymentFrequency frequency;
    int endYear;
};

std::ostream& operator<<(std::ostream& os, const LargeRow& r)
{
    return os << r.principal << " over " << r.years << " years, end by " << r.endYear;
}

class ExtraForEndYearLarge : public ::testing::TestWithParam<LargeRow> { };

TEST_P(ExtraForEndYearLarge, HoldsWhereOneCentLessAndEveryLadderStepBelowDoNot)
{
    const LargeRow& row = GetParam();
    const MortgagePlan plan = Plan(row.principal, "10.125", row.years, row.frequency);
    const GoalAnswer answer = SolveExtraForEndYear(plan, row.endYear, "$");
    ASSERT_EQ(answer.status, GoalStatus::Found) << answer.message;
    EXPECT_TRUE(EndsBy(plan, answer.amount, row.endYear));
    // Together with the line above this pins the answer to the cent, provided that amounts further
    // down fail too, which the ladder samples.
    EXPECT_FALSE(EndsBy(plan, FromCents(CentsOf(answer.amount) - 1), row.endYear));
    const std::int64_t cents = CentsOf(answer.amount);
    // The ladder runs from 0 to 199/200 of the answer and so stays below it. Multiplying before
    // dividing keeps the steps even, and it fits in 64 bits: even the largest principal here, 9e15
    // cents, times 199 is about 1.8e18, under the limit of about 9.2e18.
    for (int step = 0; step < 200; ++step)
        ASSERT_FALSE(EndsBy(plan, FromCents(cents * step / 200), row.endYear)) << "step " << step;
}

// The end years run from one year short of the term (24 of 25) down to the first year of a 40-year
// plan, so both slight and drastic shortening are covered.
INSTANTIATE_TEST_SUITE_P(LongAndLarge, ExtraForEndYearLarge,
    ::testing::Values(LargeRow { "100000", 40, PaymentFrequency::OneWeek, 20 },
        LargeRow { "100000", 40, PaymentFrequency::WeeklyAcc, 10 },
        LargeRow { "250000", 25, PaymentFrequency::Monthly, 24 },
        LargeRow { "90000000000000", 40, PaymentFrequency::Monthly, 15 },
        LargeRow { "100000", 40, PaymentFrequency::Monthly, 1 }));

struct SavingRow {
    const char* principal;
    int years;
    PaymentFrequency frequency;
    // The least interest to save over the whole schedule, measured against the same plan without
    // extras.
    const char* saving;
    GoalStatus status;
};

std::ostream& operator<<(std::ostream& os, const SavingRow& r)
{
    return os << r.principal << " over " << r.years << " years, save " << r.saving;
}

class ExtraForInterestSaved : public ::testing::TestWithParam<SavingRow> { };

TEST_P(ExtraForInterestSaved, IsTheFirstCentThatSavesTheAmount)
{
    const SavingRow& row = GetParam();
    const MortgagePlan plan = Plan(row.principal, "10", row.years, row.frequency);
    const Money saving = M(row.saving);
    // The baseline is computed once, outside the scan, since it does not depend on the extra being
    // tried.
    const Money plain = InterestOf(plan, Money());
    const GoalAnswer answer = SolveExtraForInterestSaved(plan, saving, "$");
    ASSERT_EQ(Name(answer.status), std::string(Name(row.status))) << answer.message;
    // The saving is the baseline less the interest with the extra, and reaching the goal exactly
    // counts. The scan stops one cent below the principal, at 29999 cents for a principal of 300.
    const auto scanned = FirstByScan(
        CentsOf(plan.inputs.principal) - 1, [&](Money x) { return plain - InterestOf(plan, x) >= saving; });
    if (row.status == GoalStatus::Found) {
        ASSERT_TRUE(scanned);
        EXPECT_EQ(answer.amount, *scanned) << answer.message;
    } else if (row.status == GoalStatus::Unreachable) {
        EXPECT_FALSE(scanned);
    }
}

INSTANTIATE_TEST_SUITE_P(Scanned, ExtraForInterestSaved,
    ::testing::Values(SavingRow { "300", 3, PaymentFrequency::Monthly, "10", GoalStatus::Found },
        SavingRow { "300", 3, PaymentFrequency::Monthly, "0.01", GoalStatus::Found },
        SavingRow { "500", 5, PaymentFrequency::OneWeek, "60", GoalStatus::Found },
        SavingRow { "300", 3, PaymentFrequency::Monthly, "0", GoalStatus::AlreadyMet },
        // More than all the interest the plan pays.
        SavingRow { "300", 3, PaymentFrequency::Monthly, "100", GoalStatus::Unreachable }));

// This plan is too large to scan, so the boundary is checked from both sides instead. Sharing the
// suite name with the parameterized tests is possible because those are registered under the
// prefix Scanned/.
TEST(ExtraForInterestSaved, FortyYearWeeklyPlanSavesWhatItSays)
{
    const MortgagePlan plan = Plan("100000", "10.125", 40, PaymentFrequency::OneWeek);
    const Money saving = M("150000");
    const GoalAnswer answer = SolveExtraForInterestSaved(plan, saving, "$");
    ASSERT_EQ(answer.status, GoalStatus::Found) << answer.message;
    const Money plain = InterestOf(plan, Money());
    EXPECT_GE(plain - InterestOf(plan, answer.amount), saving);
    EXPECT_LT(plain - InterestOf(plan, FromCents(CentsOf(answer.amount) - 1)), saving);
}

// The payment for a term is the engine's payment for that term raised to the
// cent, and the principal that payment affords is the plan's own again.
struct TermRow {
    const char* principal;
    const char* rate;
    // The term to solve for. The plan itself is built with 25 years, so in the rows with another
    // term the solver has to use its argument and not the term of the plan.
    int years;
    PaymentFrequency frequency;
    Compounding compounding;
};

std::ostream& operator<<(std::ostream& os, const TermRow& r)
{
    return os << r.principal << " at " << r.rate << "% over " << r.years << " years";
}

class PaymentAndPrincipal : public ::testing::TestWithParam<TermRow> { };

TEST_P(PaymentAndPrincipal, PaymentIsTheEnginesToTheCentAndAffordsThePrincipal)
{
    const TermRow& row = GetParam();
    const MortgagePlan plan = Plan(row.principal, row.rate, 25, row.frequency, row.compounding);
    const GoalAnswer payment = SolvePaymentForTerm(plan, row.years, "$");
    ASSERT_EQ(payment.status, GoalStatus::Found) << payment.message;

    MortgageRequest request = RequestOf(plan);
    request.inputs.years = Money::fromWhole(row.years);
    const double engine = CalculateMortgage(request).periodPayment;
    // These two checks express rounding up to the cent. In the first row the engine's payment is
    // about 917.528, so 917.53 covers it and 917.52 falls short. The small tolerance allows for a
    // Money value that turns into a double just below the engine's figure.
    EXPECT_GE(payment.amount.toDouble(), engine - 1e-9);
    EXPECT_LT(FromCents(CentsOf(payment.amount) - 1).toDouble(), engine);

    MortgagePlan term = plan;
    // The way back needs the solved term in the plan, because SolvePrincipalForPayment takes no
    // separate year count.
    term.inputs.years = Money::fromWhole(row.years);
    const GoalAnswer principal = SolvePrincipalForPayment(term, payment.amount, "$");
    ASSERT_EQ(principal.status, GoalStatus::Found) << principal.message;
    // Raising the payment to the cent can leave room for slightly more principal than the plan
    // has, so the result may exceed it but must not fall below.
    EXPECT_GE(principal.amount, plan.inputs.principal);
    // The answer's payment fits, one cent more of principal does not.
    const auto paymentOf = [&](Money p) {
        MortgageRequest r = RequestOf(term);
        r.inputs.principal = p;
        return CalculateMortgage(r).periodPayment;
    };
    EXPECT_LE(paymentOf(principal.amount), payment.amount.toDouble());
    EXPECT_GT(paymentOf(FromCents(CentsOf(principal.amount) + 1)), payment.amount.toDouble());
}

// The principals reach from a single cent to 900000000000000, so rounding is tried at both very
// small and very large amounts.
INSTANTIATE_TEST_SUITE_P(Terms, PaymentAndPrincipal,
    ::testing::Values(TermRow { "100000", "10.125", 25, PaymentFrequency::Monthly, Compounding::Monthly },
        TermRow { "100000", "10.125", 40, PaymentFrequency::OneWeek, Compounding::Semiannual },
        TermRow { "123456.78", "6.5", 1, PaymentFrequency::BiweeklyAcc, Compounding::Quarterly },
        TermRow { "250000", "3", 30, PaymentFrequency::Semimonthly, Compounding::Annual },
        TermRow { "900000000000000", "10", 40, PaymentFrequency::Monthly, Compounding::Monthly },
        TermRow { "0.01", "10", 5, PaymentFrequency::Monthly, Compounding::Monthly }));

TEST(PrincipalForPayment, SmallPaymentMatchesACentByCentScan)
{
    const MortgagePlan plan = Plan("1", "10", 1, PaymentFrequency::Monthly);
    const Money payment = M("10");
    const GoalAnswer answer = SolvePrincipalForPayment(plan, payment, "$");
    ASSERT_EQ(answer.status, GoalStatus::Found) << answer.message;
    // The scan looks for the first principal whose payment is too high, so the expected answer
    // lies one cent below it. The bound of 20000 cents is ample: twelve payments of 10 come to 120
    // with interest included, so a principal of 200 already needs more.
    const auto tooLarge = FirstByScan(20000, [&](Money p) {
        MortgageRequest r = RequestOf(plan);
        r.inputs.principal = p;
        return CalculateMortgage(r).periodPayment > payment.toDouble();
    });
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(answer.amount, FromCents(CentsOf(*tooLarge) - 1));
}

struct RefusedRow {
    const char* what;
    // Solved while the parameter list is built, before the test body runs; the test then just
    // inspects the stored answer.
    GoalAnswer answer;
};

std::ostream& operator<<(std::ostream& os, const RefusedRow& r)
{
    return os << r.what;
}

class RefusedGoals : public ::testing::TestWithParam<RefusedRow> { };

TEST_P(RefusedGoals, SayWhyAndGiveNoAmount)
{
    const GoalAnswer& answer = GetParam().answer;
    EXPECT_EQ(answer.status, GoalStatus::Unreachable);
    // A refusal carries zero as its amount, so the status is what tells it apart from a real
    // answer of zero.
    EXPECT_EQ(answer.amount, Money());
    EXPECT_FALSE(answer.message.empty());
}

// The terms are tried on both sides of the accepted range, 0 below it and 41 and 50 above it. The
// empty braces in the payment row stand for a Money of zero.
INSTANTIATE_TEST_SUITE_P(Mortgage, RefusedGoals,
    ::testing::Values(RefusedRow { "term of 41 years",
                          SolvePaymentForTerm(Plan("100000", "10", 25, PaymentFrequency::Monthly), 41, "$") },
        RefusedRow {
            "term of 0 years", SolvePaymentForTerm(Plan("100000", "10", 25, PaymentFrequency::Monthly), 0, "$") },
        RefusedRow {
            "50-year term", SolvePaymentForTerm(Plan("100000", "10", 25, PaymentFrequency::Monthly), 50, "$") },
        RefusedRow { "rate 0", SolveExtraForEndYear(Plan("100000", "0", 25, PaymentFrequency::Monthly), 10, "$") },
        RefusedRow {
            "payment 0", SolvePrincipalForPayment(Plan("100000", "10", 25, PaymentFrequency::Monthly), {}, "$") },
        RefusedRow { "payment beyond every principal",
            SolvePrincipalForPayment(
                Plan("100000", "10", 25, PaymentFrequency::Monthly), M("900000000000000"), "$") }));

TEST(WithYearlyExtra, FillsEveryYearOfTheTermAndNothingBeyond)
{
    MortgagePlan plan = Plan("100000", "10", 30, PaymentFrequency::Monthly);
    // Year 40 lies beyond the 30-year term, so this older amount must be gone from the result, not
    // merely left alone.
    plan.extras.amount[40] = M("7");
    const MortgagePlan with = WithYearlyExtra(plan, M("1000"));
    // The loop covers the whole array, including slot 0, which belongs to no year and must stay
    // zero.
    for (int y = 0; y < kYearRows; ++y)
        EXPECT_EQ(with.extras.amount[static_cast<std::size_t>(y)], y >= 1 && y <= 30 ? M("1000") : Money()) << y;
    EXPECT_EQ(RequestOf(with).extraPayCount, 30);
}

} // namespace
} // namespace tv
