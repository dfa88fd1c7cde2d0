#pragma once

#include "GoalSearch.h"
#include "MortgageEngine.h"
#include "MortgagePlan.h"

#include <string>

namespace tv {

// The plan with the same additional payment in every year of its term
// (the years the additional-payments window lists), replacing its own.
MortgagePlan WithYearlyExtra(MortgagePlan plan, Money extra);

// The smallest yearly additional payment, in cents, that pays the mortgage
// off within `endYear` years. Every answer is checked by running the
// schedule: the answer pays it off, one cent less does not.
GoalAnswer SolveExtraForEndYear(const MortgagePlan& plan, int endYear, const std::string& symbol);
// The smallest yearly additional payment that saves at least `saving` of
// interest against the plan without additional payments.
GoalAnswer SolveExtraForInterestSaved(const MortgagePlan& plan, Money saving, const std::string& symbol);
// The smallest payment, in cents, that pays the principal off in `years`.
GoalAnswer SolvePaymentForTerm(const MortgagePlan& plan, int years, const std::string& symbol);
// The largest principal, in cents, whose payment is at most `payment`.
GoalAnswer SolvePrincipalForPayment(const MortgagePlan& plan, Money payment, const std::string& symbol);

} // namespace tv
