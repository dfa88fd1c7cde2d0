/*
 * Checks that several mortgage plans set side by side agree with the same plans calculated alone.
 * Plan builds the input, CompareMortgages turns the plans, their names and a currency sign into a
 * Comparison, and Row picks one figure out of it by heading. Each figure holds vectors indexed by
 * plan, in the order the plans were passed, and plan 0 is the base for differences.
 * ComparisonTable then lays the same data out as rows, either formatted or plain.
 */
#include "Comparison.h"
#include "Format.h"
#include "MortgageComparison.h"
#include "MortgageFigures.h"
#include "MortgageGoals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

// Drops leading blanks only, because the window's texts are right-aligned while the comparison's
// are not. A text of nothing but blanks becomes empty.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The rate is left at the request's default, so plans differ only in what a test passes or changes
// afterwards.
MortgagePlan Plan(int principal, PaymentFrequency frequency, int years, Compounding compounding = Compounding::Monthly)
{
    MortgagePlan plan;
    plan.inputs.principal = Money::fromWhole(principal);
    plan.inputs.years = Money::fromWhole(years);
    plan.frequency = frequency;
    plan.compounding = compounding;
    plan.firstPayDate = QDate(2027, 1, 31);
    return plan;
}

// The reference points into c, so the Comparison must outlive it. A misspelt heading throws and
// fails the test instead of comparing against some other row.
const ComparedFigure& Row(const Comparison& c, const std::string& heading)
{
    for (const ComparedFigure& f : c.figures)
        if (f.heading == heading)
            return f;
    throw std::invalid_argument("no row " + heading);
}

// Each plan's column holds what that plan's own window shows after Calculate.
TEST(MortgageComparison, EveryPlansFiguresAreThoseOfItsOwnWindow)
{
    MortgagePlan extra = Plan(100000, PaymentFrequency::Monthly, 25);
    // The array is indexed by payment year, so this is 5,000 in year 2.
    extra.extras.amount[2] = Money::fromWhole(5000);
    extra.mode = TableMode::EveryPayment;
    const std::vector<MortgagePlan> plans { Plan(100000, PaymentFrequency::Monthly, 25),
        Plan(100000, PaymentFrequency::WeeklyAcc, 40, Compounding::Semiannual), extra,
        Plan(250000, PaymentFrequency::TwoWeeks, 30, Compounding::Quarterly) };
    const Comparison c = CompareMortgages(plans, { "a", "b", "c", "d" }, "$");
    ASSERT_EQ(c.names.size(), 4u);
    for (std::size_t p = 0; p < plans.size(); ++p) {
        SCOPED_TRACE(p);
        // The expected texts come from a separate run of the engine, not from constants, so this
        // loop tests agreement and leaves the figures themselves to the engine's tests.
        const MortgageResult result = CalculateMortgage(RequestOf(plans[p]));
        const MortgageFigureTexts shown = FigureTexts(result, "$");
        EXPECT_EQ(Row(c, "Payment").shown[p], Trimmed(shown.payment));
        EXPECT_EQ(Row(c, "Payments a year").shown[p], Trimmed(shown.paymentsPerYear));
        EXPECT_EQ(Row(c, "Years to the final payment").shown[p], Trimmed(shown.yearsToFinal));
        EXPECT_EQ(Row(c, "Total paid").shown[p], Trimmed(shown.totalPaid));
        EXPECT_EQ(Row(c, "Interest saved against the monthly plan").shown[p], Trimmed(shown.interestSaved));
        EXPECT_EQ(c.faults[p], "");
        // The chart's bars are the plan's own graph: the principal first, 0 at the end.
        ASSERT_FALSE(c.yearValues[p].empty());
        EXPECT_EQ(c.yearValues[p].front(), plans[p].inputs.principal);
    }
}

TEST(MortgageComparison, DifferencesAreAgainstTheFirstPlanAndTheBestIsMarked)
{
    const std::vector<MortgagePlan> plans { Plan(100000, PaymentFrequency::Monthly, 25),
        Plan(100000, PaymentFrequency::WeeklyAcc, 25), Plan(100000, PaymentFrequency::Monthly, 30) };
    const Comparison c = CompareMortgages(plans, { "monthly", "weekly", "longer" }, "$");
    const ComparedFigure& interest = Row(c, "Total interest");
    // The base plan has no difference to itself, and its text is empty rather than a zero.
    EXPECT_EQ(interest.differences[0], "");
    const double weeklyLess = interest.values[1] - interest.values[0];
    EXPECT_LT(weeklyLess, 0);
    EXPECT_EQ(interest.differences[1], Format(weeklyLess, "###,,##0.00"));
    // A dearer plan carries an explicit plus sign; a cheaper one gets its minus from the number
    // format.
    EXPECT_EQ(interest.differences[2].front(), '+');
    EXPECT_EQ(interest.best, (std::vector<bool> { false, true, false }));

    const ComparedFigure& saved = Row(c, "Interest saved against plan 1");
    EXPECT_EQ(saved.values[0], 0);
    // Interest saved is the interest difference with its sign turned, so less interest is a
    // positive saving. Half a cent is allowed for rounding.
    EXPECT_NEAR(saved.values[1], -weeklyLess, 0.005);
    EXPECT_EQ(saved.best, (std::vector<bool> { false, true, false }));

    // The earliest final payment is the best; the difference is in days.
    const ComparedFigure& date = Row(c, "Date of the final payment");
    EXPECT_EQ(date.best, (std::vector<bool> { false, true, false }));
    EXPECT_NE(date.differences[1].find(" days"), std::string::npos) << date.differences[1];
    EXPECT_EQ(date.differences[2].front(), '+');

    // Payments a year is no merit: nothing is marked.
    EXPECT_EQ(Row(c, "Payments a year").best, (std::vector<bool> { false, false, false }));
    // Equal values are no one's best.
    const Comparison same = CompareMortgages({ plans[0], plans[0] }, { "x", "y" }, "$");
    EXPECT_EQ(Row(same, "Total interest").best, (std::vector<bool> { false, false }));
}

TEST(MortgageComparison, APlanThatCannotBeCalculatedSaysWhyAndTheOthersStand)
{
    MortgagePlan broken = Plan(100000, PaymentFrequency::Monthly, 25);
    // A zero rate is an entry the engine refuses, which makes this plan fail while its neighbour
    // stays valid.
    broken.inputs.rate = Money();
    const Comparison c
        = CompareMortgages({ Plan(100000, PaymentFrequency::Monthly, 25), broken }, { "good", "broken" }, "$");
    EXPECT_EQ(c.faults[1], kWrongEntryMessage);
    // A failed plan keeps its column, with empty texts, so indexes still match the order of the
    // plans.
    EXPECT_EQ(Row(c, "Total paid").shown[1], "");
    EXPECT_FALSE(Row(c, "Total paid").shown[0].empty());
    EXPECT_EQ(Row(c, "Total paid").differences[1], "");
    const PlainTable table = ComparisonTable(c, true);
    EXPECT_EQ(table.headings, (std::vector<std::string> { "Figure", "good", "broken", "Best" }));
}

// The spreadsheet form: a plain number where the grid shows a formatted one.
TEST(MortgageComparison, PlainTableHoldsPlainFigures)
{
    const Comparison c
        = CompareMortgages({ Plan(100000, PaymentFrequency::Monthly, 25), Plan(200000, PaymentFrequency::Monthly, 25) },
            { "a", "b" }, "$");
    const PlainTable shown = ComparisonTable(c, false);
    const PlainTable plain = ComparisonTable(c, true);
    ASSERT_EQ(shown.rows.size(), plain.rows.size());
    EXPECT_EQ(shown.cell(0, 0), "Payment");
    // The row under a figure holds the differences and is labelled with the first plan's name.
    EXPECT_EQ(shown.cell(1, 0), "  against a");
    EXPECT_EQ(shown.cell(0, 1).front(), '$');
    EXPECT_EQ(plain.cell(0, 1).find_first_of("$,"), std::string::npos) << plain.cell(0, 1);
    // Column 0 is the heading and 1 and 2 are the plans, so 3 is Best; the smaller loan has the
    // lower payment.
    EXPECT_EQ(shown.cell(0, 3), "a");
}

} // namespace
} // namespace tv
