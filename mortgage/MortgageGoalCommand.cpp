/*
 * Connects the mortgage plan to the shared goal dialog. AttachMortgageGoals hands over the
 * functions that read and write a plan and the one that builds the questions. Each question pairs
 * a solver with a step that puts its answer into a copy of the plan.
 */
#include "MortgageGoalCommand.h"

#include "GoalDialog.h"
#include "MortgageGoals.h"
#include "PlanCommands.h"

namespace tv {

namespace {

// An empty label marks the input a question does not use, and its solver ignores the matching
// argument. The solvers capture plan and symbol by value because they are returned and called
// after this function has ended.
std::vector<GoalQuestion> MortgageQuestions(const GoalPlan<MortgagePlan>& asked, const std::string& symbol)
{
    const MortgagePlan& plan = asked.plan;
    // Shared by the first two questions, whose answers are both a yearly extra payment.
    const auto withExtra = asked.applying(
        [](MortgagePlan& changed, const GoalAnswer& answer) { changed = WithYearlyExtra(changed, answer.amount); });
    return {
        { QStringLiteral("Additional yearly payment to pay it off within some years"), {},
            QStringLiteral("Paid off &within (years):"),
            [plan, symbol](Money, int years) { return SolveExtraForEndYear(plan, years, symbol); }, withExtra },
        { QStringLiteral("Additional yearly payment to save an amount of interest"),
            QStringLiteral("&Interest to save:"), {},
            [plan, symbol](Money saving, int) { return SolveExtraForInterestSaved(plan, saving, symbol); }, withExtra },
        { QStringLiteral("Payment for an amortization period"), {}, QStringLiteral("&Period (years):"),
            [plan, symbol](Money, int years) { return SolvePaymentForTerm(plan, years, symbol); },
            asked.applying([](MortgagePlan& changed, const GoalAnswer& answer) {
                changed.inputs.years = Money::fromWhole(answer.years);
            }) },
        { QStringLiteral("Principal a payment affords"), QStringLiteral("&Payment:"), {},
            [plan, symbol](Money payment, int) { return SolvePrincipalForPayment(plan, payment, symbol); },
            asked.applying(
                [](MortgagePlan& changed, const GoalAnswer& answer) { changed.inputs.principal = answer.amount; }) },
    };
}

} // namespace

void AttachMortgageGoals(QWidget* window, const AppState& state)
{
    AttachPlanGoals<MortgagePlan>(window, state, ReadMortgagePlan, WriteMortgagePlan, MortgageQuestions);
}

} // namespace tv
