/*
 * Checks the goal dialog of the mortgage and savings planners against the solvers behind it. A
 * test reads the planner's plan or takes the default one, asks the solver directly, then has
 * AskGoal put the same question through the dialog. The answer, the plan text after Apply and in
 * several tests the recalculated figures must agree. AskGoal returns what it saw, because the
 * dialog has closed by then.
 */
#include "Format.h"
#include "MortgageGoals.h"
#include "MortgagePlan.h"
#include "MortgageWindow.h"
#include "SavingsGoals.h"
#include "SavingsPlan.h"
#include "SavingsWindow.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tv {
namespace {

using test::Find;

// What the goal dialog showed and could do, read while it was open.
struct DialogSeen {
    QString answer;
    bool applyEnabled = false;
    // The faults of the visible controls run together; empty when there are none.
    std::string namingFaults;
};

// Opens the goal dialog with Ctrl+G, asks question `question` with the typed
// amount and years, solves, then applies (when `apply`) or closes.
DialogSeen AskGoal(QWidget* window, int question, const QString& amount, const QString& years, bool apply)
{
    DialogSeen seen;
    // Registered before the key press that opens the dialog. It captures by reference because it
    // runs during that key press, while `seen` and the arguments still exist.
    test::WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "GoalSeek");
        Find<QComboBox>(dialog, "GoalQuestion")->setCurrentIndex(question);
        // An empty amount or years leaves that box as the dialog filled it.
        if (!amount.isEmpty())
            QTest::keyClicks(Find<QLineEdit>(dialog, "GoalAmount"), amount);
        if (!years.isEmpty())
            QTest::keyClicks(Find<QLineEdit>(dialog, "GoalYears"), years);
        QTest::mouseClick(Find<QPushButton>(dialog, "GoalSolve"), Qt::LeftButton);
        seen.answer = Find<QLabel>(dialog, "GoalAnswer")->text();
        auto* applyButton = Find<QPushButton>(dialog, "GoalApply");
        seen.applyEnabled = applyButton->isEnabled();
        for (const char* name : { "GoalQuestion", "GoalAmount", "GoalYears", "GoalSolve", "GoalApply", "GoalClose" }) {
            QWidget* control = Find<QWidget>(dialog, name);
            // Hidden controls are skipped, since not every box need be shown for every question.
            if (control && control->isVisible())
                seen.namingFaults += test::NamingFault(control);
        }
        // When Apply was asked for but is disabled, the dialog is closed instead; a click on a
        // disabled button would leave it open.
        QTest::mouseClick(
            Find<QPushButton>(dialog, apply && seen.applyEnabled ? "GoalApply" : "GoalClose"), Qt::LeftButton);
    });
    test::Activate(window);
    QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(seen.answer.isEmpty()) << "the goal dialog did not open";
    return seen;
}

class GoalWindow : public ::testing::Test {
protected:
    QWidget menu;
    test::MessageRecorder messages;
    AppState state;
};

TEST_F(GoalWindow, MortgageExtraForAnEndYearIsAppliedAsAdditionalPaymentsAndEndsInTime)
{
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    test::Activate(window);
    const std::optional<MortgagePlan> plan = ReadMortgagePlan(test::PlanText(window));
    ASSERT_TRUE(plan.has_value());
    // The solver works on the same plan the window holds, so the dialog has to give its message
    // word for word.
    const GoalAnswer expected = SolveExtraForEndYear(*plan, 15, "$");
    ASSERT_EQ(expected.status, GoalStatus::Found);

    const DialogSeen seen = AskGoal(window, 0, {}, "15", true);
    EXPECT_EQ(seen.answer.toStdString(), expected.message);
    EXPECT_TRUE(seen.applyEnabled);
    EXPECT_EQ(seen.namingFaults, "");
    // The plan the window holds now pays that amount in every year of the term.
    const std::string planText = test::PlanText(window);
    std::vector<std::string> everyYear;
    // The amount must stand in all 25 years of the term, "1 <amount>" to "25 <amount>", and not
    // just in the 15 years the goal allows.
    for (int y = 1; y <= 25; ++y)
        everyYear.push_back(std::to_string(y) + " " + expected.amount.toPlainString());
    EXPECT_EQ(test::PlanValues(planText, "extra payment"), everyYear);

    QTest::mouseClick(Find<QPushButton>(window, "Calc4"), Qt::LeftButton);
    const double shownYears = Find<QLabel>(window, "EndMortYear")->text().toDouble();
    EXPECT_LE(shownYears, 15.0);
    // The lower bound matters as well: an end before year 14 would mean that the extra payment is
    // larger than the goal needs.
    EXPECT_GT(shownYears, 14.0);
    const std::optional<MortgagePlan> applied = ReadMortgagePlan(planText);
    ASSERT_TRUE(applied.has_value());
    // Worked out again from the plan's text, so the check does not rest on the rounded figure in
    // the label.
    const double yearsToFinal = CalculateMortgage(RequestOf(*applied)).yearsToFinal;
    EXPECT_LE(yearsToFinal, 15.0) << "the plan as saved ends in time";
    EXPECT_GT(yearsToFinal, 14.0);
    EXPECT_TRUE(messages.requests.empty());
    delete window.data();
}

TEST_F(GoalWindow, MortgagePrincipalAndTermAnswersSetTheBoxes)
{
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    test::Activate(window);
    AskGoal(window, 3, "500", {}, true);
    // A default plan stands in for the window's, which has only just been opened and not changed.
    MortgagePlan plan;
    const GoalAnswer principal = SolvePrincipalForPayment(plan, Money::fromWhole(500), "$");
    EXPECT_EQ(test::PlanValue(test::PlanText(window), "principal"), principal.amount.toPlainString());
    EXPECT_TRUE(Find<QLineEdit>(window, "InPrincipal")
                    ->text()
                    .contains(QString::fromStdString(Format(principal.amount, "####,,###.00"))));

    // Asked on the plan that already has the new principal, so the second answer is applied on top
    // of the first.
    AskGoal(window, 2, {}, "30", true);
    EXPECT_EQ(test::PlanValue(test::PlanText(window), "years"), "30");
    EXPECT_EQ(Find<QComboBox>(window, "InTerm")->currentText().trimmed(), "30");
    QTest::mouseClick(Find<QPushButton>(window, "Calc4"), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>(window, "EndMortYear")->text().trimmed(), "30.00");
    delete window.data();
}

TEST_F(GoalWindow, AnUnreachableGoalSaysWhyAndCannotBeApplied)
{
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    test::Activate(window);
    const std::string before = test::PlanText(window);
    // 45 years is beyond the limit of 40. Apply is asked for, so only the disabled button keeps
    // the plan from changing.
    const DialogSeen seen = AskGoal(window, 2, {}, "45", true);
    EXPECT_FALSE(seen.applyEnabled);
    EXPECT_TRUE(seen.answer.contains("1 to 40 years")) << seen.answer.toStdString();
    EXPECT_EQ(test::PlanText(window), before);
    delete window.data();
}

TEST_F(GoalWindow, SavingsInvestmentForTodaysValueSetsTheAmountAndYears)
{
    QPointer<SavingsWindow> window = new SavingsWindow(state, &menu);
    test::Activate(window);
    const std::optional<SavingsPlan> plan = ReadSavingsPlan(test::PlanText(window));
    ASSERT_TRUE(plan.has_value());
    // Solved for 30 years, the term typed into the dialog, whatever term the plan has now.
    const GoalAnswer expected
        = SolveInvestmentForValue(plan->inputs, 30, Money::fromWhole(250000), ValueMoney::OfToday, "$");
    ASSERT_EQ(expected.status, GoalStatus::Found);

    const DialogSeen seen = AskGoal(window, 1, "250000", "30", true);
    EXPECT_EQ(seen.answer.toStdString(), expected.message);
    EXPECT_EQ(seen.namingFaults, "");
    const std::string applied = test::PlanText(window);
    EXPECT_EQ(test::PlanValue(applied, "annual amount"), expected.amount.toPlainString());
    EXPECT_EQ(test::PlanValue(applied, "years"), "30");
    QTest::mouseClick(Find<QPushButton>(window, "Calc"), Qt::LeftButton);
    // The totals row's current value, "$1,234.56" as the grid shows it.
    const QAbstractItemModel* grid = Find<QTableView>(window, "Grid1")->model();
    // The 30 years fill rows 0 to 29 and row 30 is blank, so the totals are in row 31. The label
    // is checked before the amount is used.
    QString total = grid->index(31, 3).data().toString().trimmed();
    ASSERT_EQ(grid->index(31, 0).data().toString(), "Total:");
    // Both remove calls change `total` itself: "$1,234.56" becomes "1234.56", the form parse is
    // given.
    const std::optional<Money> value = Money::parse(total.remove('$').remove(',').toStdString());
    ASSERT_TRUE(value.has_value()) << total.toStdString();
    // At least the goal, not exactly: the amount is rounded to money, so the total need not land
    // on 250,000.
    EXPECT_GE(*value, Money::fromWhole(250000));
    delete window.data();
}

TEST_F(GoalWindow, SavingsYearsForAValueSetTheTerm)
{
    QPointer<SavingsWindow> window = new SavingsWindow(state, &menu);
    test::Activate(window);
    const std::optional<SavingsPlan> plan = ReadSavingsPlan(test::PlanText(window));
    ASSERT_TRUE(plan.has_value());
    // Only the amount is typed. The years are the answer, and Apply must put them into the plan.
    const GoalAnswer expected = SolveYearsForValue(plan->inputs, Money::fromWhole(100000), "$");
    ASSERT_EQ(expected.status, GoalStatus::Found);
    AskGoal(window, 2, "100000", {}, true);
    EXPECT_EQ(test::PlanValue(test::PlanText(window), "years"), std::to_string(expected.years));
    delete window.data();
}

} // namespace
} // namespace tv
