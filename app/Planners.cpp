#include "Planners.h"

#include "Budget.h"
#include "CalcInpt.h"
#include "CdnMort.h"

namespace tv {

Planners AllPlanners()
{
    Planners planners;
    planners.budget = [](AppState& state, QWidget* menu) -> QWidget* { return new Budget(state, menu); };
    planners.savings = [](AppState& state, QWidget* menu) -> QWidget* { return new CalcInpt(state, menu); };
    planners.mortgage = [](AppState& state, QWidget* menu) -> QWidget* { return new CdnMort(state, menu); };
    return planners;
}

} // namespace tv
