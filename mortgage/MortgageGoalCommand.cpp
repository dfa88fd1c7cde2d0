#include "MortgageGoalCommand.h"

#include "GoalDialog.h"
#include "MortgageGoals.h"
#include "PlanCommands.h"

namespace tv {

namespace {

std::vector<GoalQuestion> MortgageQuestions(PlanCommands* plans, const MortgagePlan& plan, const std::string& symbol)
{
    const auto put = [plans](const MortgagePlan& changed) { plans->put(WriteMortgagePlan(changed)); };
    return {
        { QStringLiteral("Additional yearly payment to pay it off within some years"), {},
            QStringLiteral("Paid off &within (years):"),
            [plan, symbol](Money, int years) { return SolveExtraForEndYear(plan, years, symbol); },
            [plan, put](const GoalAnswer& answer, int) { put(WithYearlyExtra(plan, answer.amount)); } },
        { QStringLiteral("Additional yearly payment to save an amount of interest"),
            QStringLiteral("&Interest to save:"), {},
            [plan, symbol](Money saving, int) { return SolveExtraForInterestSaved(plan, saving, symbol); },
            [plan, put](const GoalAnswer& answer, int) { put(WithYearlyExtra(plan, answer.amount)); } },
        { QStringLiteral("Payment for an amortization period"), {}, QStringLiteral("&Period (years):"),
            [plan, symbol](Money, int years) { return SolvePaymentForTerm(plan, years, symbol); },
            [plan, put](const GoalAnswer& answer, int) {
                MortgagePlan changed = plan;
                changed.inputs.years = Money::fromWhole(answer.years);
                put(changed);
            } },
        { QStringLiteral("Principal a payment affords"), QStringLiteral("&Payment:"), {},
            [plan, symbol](Money payment, int) { return SolvePrincipalForPayment(plan, payment, symbol); },
            [plan, put](const GoalAnswer& answer, int) {
                MortgagePlan changed = plan;
                changed.inputs.principal = answer.amount;
                put(changed);
            } },
    };
}

} // namespace

void AttachMortgageGoals(QWidget* window, const AppState& state)
{
    AttachGoalCommand(window, state, [&state](PlanCommands* plans, const std::string& text) {
        const std::optional<MortgagePlan> plan = ReadMortgagePlan(text);
        return plan ? MortgageQuestions(plans, *plan, state.currencySymbol) : std::vector<GoalQuestion> {};
    });
}

} // namespace tv
