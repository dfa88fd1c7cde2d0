#pragma once

#include "MortgageTable.h"
#include "ScheduleGrid.h"
#include "TableText.h"

namespace tv {

// The schedule grid as plain cells, row for row as the grid shows it (both are
// made from TableOf): the table, the totals row and the list of applied
// additional payments. Without
// dates an "All" table's first grid column (payment number and year) gives
// two columns.
PlainTable ScheduleTable(const MortgageResult& result, const MortgageRequest& request);

// The additional-payments grid: years 1..years with their amounts.
PlainTable ExtraPaymentsTable(const ExtraPayments& extras, int years);

} // namespace tv
