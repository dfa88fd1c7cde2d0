#include "SavingsGoalCommand.h"

#include "GoalDialog.h"
#include "PlanCommands.h"
#include "SavingsGoals.h"
#include "SavingsPlan.h"

namespace tv {

namespace {

std::vector<GoalQuestion> SavingsQuestions(PlanCommands* plans, const SavingsPlan& plan, const std::string& symbol)
{
    const auto put = [plans](const SavingsPlan& changed) { plans->put(WriteSavingsPlan(changed)); };
    const auto investment = [plan, put](const GoalAnswer& answer, int) {
        SavingsPlan changed = plan;
        changed.inputs.annualAmount = answer.amount;
        changed.inputs.years = Money::fromWhole(answer.years);
        put(changed);
    };
    const SavingsInputs inputs = plan.inputs;
    return {
        { QStringLiteral("Yearly investment for a final value in money of that year"), QStringLiteral("Final &value:"),
            QStringLiteral("&After (years):"),
            [inputs, symbol](Money value, int years) {
                return SolveInvestmentForValue(inputs, years, value, ValueMoney::OfThatYear, symbol);
            },
            investment },
        { QStringLiteral("Yearly investment for a final value in today's money"), QStringLiteral("Final &value:"),
            QStringLiteral("&After (years):"),
            [inputs, symbol](Money value, int years) {
                return SolveInvestmentForValue(inputs, years, value, ValueMoney::OfToday, symbol);
            },
            investment },
        { QStringLiteral("Years to reach a value"), QStringLiteral("&Value:"), {},
            [inputs, symbol](Money value, int) { return SolveYearsForValue(inputs, value, symbol); },
            [plan, put](const GoalAnswer& answer, int) {
                SavingsPlan changed = plan;
                changed.inputs.years = Money::fromWhole(answer.years);
                put(changed);
            } },
    };
}

} // namespace

void AttachSavingsGoals(QWidget* window, const AppState& state)
{
    AttachGoalCommand(window, state, [&state](PlanCommands* plans, const std::string& text) {
        const std::optional<SavingsPlan> plan = ReadSavingsPlan(text);
        return plan ? SavingsQuestions(plans, *plan, state.currencySymbol) : std::vector<GoalQuestion> {};
    });
}

} // namespace tv
