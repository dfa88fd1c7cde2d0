#pragma once

#include "GoalSearch.h"
#include "GrowthEngine.h"

#include <optional>
#include <string>

namespace tv {

// Which money a goal's value is counted in: the money of its year (the growth
// without the inflation adjustment) or today's (the value the planner shows,
// inflation taken away each year).
enum class ValueMoney { OfThatYear, OfToday };

// The plan's final value after `years`, in the money asked for; nullopt when
// the planner cannot calculate it.
std::optional<Money> FinalValue(SavingsInputs inputs, int years, ValueMoney money);

// The smallest yearly investment (the first year's amount; the increase still
// applies to later years), in cents, whose final value after `years` reaches
// `target`: the answer reaches it, one cent less does not.
GoalAnswer SolveInvestmentForValue(
    const SavingsInputs& inputs, int years, Money target, ValueMoney money, const std::string& symbol);

// The fewest whole years after which the plan's value (as the planner shows
// it) reaches `target`; one year less does not.
GoalAnswer SolveYearsForValue(const SavingsInputs& inputs, Money target, const std::string& symbol);

} // namespace tv
