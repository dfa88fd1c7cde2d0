/*
 * Supplies the goal dialog with the three questions a savings plan can answer. A question pairs a
 * solver, run on the inputs held when the questions were built, with a step that writes the answer
 * back into a plan. AttachPlanGoals receives the list builder along with the functions that read
 * and write the plan.
 */
#include "SavingsGoalCommand.h"

#include "GoalDialog.h"
#include "PlanCommands.h"
#include "SavingsGoals.h"
#include "SavingsPlan.h"

namespace tv {

namespace {

std::vector<GoalQuestion> SavingsQuestions(const GoalPlan<SavingsPlan>& asked, const std::string& symbol)
{
    // The term is written along with the amount, because the amount found reaches the value only
    // after that many years. The first two questions share this step.
    const auto investment = asked.applying([](SavingsPlan& changed, const GoalAnswer& answer) {
        changed.inputs.annualAmount = answer.amount;
        changed.inputs.years = Money::fromWhole(answer.years);
    });
    // The solvers capture this copy by value, so they do not depend on asked once this function
    // has returned.
    const SavingsInputs inputs = asked.plan.inputs;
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
            asked.applying([](SavingsPlan& changed, const GoalAnswer& answer) {
                // Here the term is the answer, and the annual amount stays as it was.
                changed.inputs.years = Money::fromWhole(answer.years);
            }) },
    };
}

} // namespace

void AttachSavingsGoals(QWidget* window, const AppState& state)
{
    AttachPlanGoals<SavingsPlan>(window, state, ReadSavingsPlan, WriteSavingsPlan, SavingsQuestions);
}

} // namespace tv
