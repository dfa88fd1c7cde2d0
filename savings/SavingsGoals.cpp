/*
 * Answers goal questions by running the growth engine on trial plans and comparing the final value
 * with the target, so an answer agrees with what the planner itself would show. The yearly amount
 * is found by bracketing it and then searching the bracket, the term by trying one year after
 * another.
 */
#include "SavingsGoals.h"

#include "Format.h"

#include <algorithm>

namespace tv {

namespace {

std::string moneyName(ValueMoney money)
{
    return money == ValueMoney::OfToday ? "today's money" : "money of that year";
}

} // namespace

// The inputs are taken by value, so the changed term and inflation stay inside this call. Without
// inflation the result is in money of the final year.
std::optional<Money> FinalValue(SavingsInputs inputs, int years, ValueMoney money)
{
    inputs.years = Money::fromWhole(years);
    if (money == ValueMoney::OfThatYear)
        inputs.inflation = Money();
    const GrowthResult result = CalculateGrowth(inputs);
    if (result.outcome != GrowthOutcome::Calculated)
        return std::nullopt;
    return result.table.totals.value;
}

GoalAnswer SolveInvestmentForValue(
    const SavingsInputs& inputs, int years, Money target, ValueMoney money, const std::string& symbol)
{
    // Zero must be refused here, since the engine would calculate year 1 for it.
    if (years < 1 || years > kMaxSavingsYears)
        return { GoalStatus::Unreachable, {}, years,
            "The planner's terms are 1 to " + std::to_string(kMaxSavingsYears) + " years." };
    // A trial that overflows has no value and counts as not reaching the target.
    const auto reaches = [&](Money amount) {
        SavingsInputs trial = inputs;
        trial.annualAmount = amount;
        const std::optional<Money> value = FinalValue(trial, years, money);
        return value && *value >= target;
    };
    const std::string goal = CurrencyText(symbol, target) + " in " + moneyName(money) + " after " + YearsText(years);
    // Besides answering the simple case, this establishes that zero fails, which makes it a valid
    // lower end for the search below.
    if (reaches(Money()))
        return { GoalStatus::AlreadyMet, {}, years, "Without yearly investments the plan reaches " + goal + "." };
    // Doubled until it reaches the value; an amount that overflows the
    // planner's money range, or no amount at all (a value the inflation takes
    // away), cannot.
    Money high = std::max(target, FromCents(1));
    while (!reaches(high)) {
        // Comparing with the remainder tests whether twice the amount would pass the limit without
        // first computing it.
        if (high > kLargestGoalAmount - high)
            return { GoalStatus::Unreachable, {}, years, "No yearly investment reaches " + goal + "." };
        high = high + high;
    }
    const Money amount = FirstReaching(Money(), high, reaches);
    return { GoalStatus::Found, amount, years,
        "A yearly investment of " + CurrencyText(symbol, amount) + " reaches " + goal + "; one cent less does not." };
}

GoalAnswer SolveYearsForValue(const SavingsInputs& inputs, Money target, const std::string& symbol)
{
    // This also covers a term of zero, so "one year less does not" holds when the answer is 1
    // year.
    if (target <= inputs.lumpSum)
        return { GoalStatus::AlreadyMet, {}, 0, "The lump sum alone is already " + CurrencyText(symbol, target) + "." };
    // Terms are tried in order instead of halving the range, because the value may fall from year
    // to year when inflation outweighs growth and payments. A term that cannot be calculated ends
    // the search as unreachable.
    for (int years = 1; years <= kMaxSavingsYears; ++years) {
        const std::optional<Money> value = FinalValue(inputs, years, ValueMoney::OfToday);
        if (!value)
            break;
        if (*value >= target)
            return { GoalStatus::Found, {}, years,
                "The plan reaches " + CurrencyText(symbol, target) + " after " + YearsText(years) + " ("
                    + CurrencyText(symbol, *value) + "); one year less does not." };
    }
    return { GoalStatus::Unreachable, {}, 0,
        "The plan does not reach " + CurrencyText(symbol, target) + " within " + YearsText(kMaxSavingsYears) + "." };
}

} // namespace tv
