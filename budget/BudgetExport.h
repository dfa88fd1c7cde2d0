#pragma once

#include "BudgetRecords.h"
#include "TableText.h"

namespace tv {

// A budget grid as plain cells: record number, description, the amount for
// the period (annual amount / divisor, in cents as the grid shows it).
PlainTable BudgetPlainTable(const BudgetList& list, int periodDivisor);

} // namespace tv
