#pragma once

#include "BudgetTable.h"
#include "TableText.h"

namespace tv {

// A budget grid as plain cells: record number, description, the amount for
// the period (in cents as the grid shows it).
PlainTable BudgetPlainTable(const BudgetTable& table);

} // namespace tv
