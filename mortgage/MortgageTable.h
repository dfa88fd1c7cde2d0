#pragma once

#include "MortgageEngine.h"

#include <vector>

namespace tv {

// The schedule as the user gets it, whichever way: the grid (ScheduleGrid),
// Copy and "Save as CSV…" (ScheduleTable) and the printout
// (PrintMortgageTable) are each made from this one table, so they list the
// same lines, totals and additional payments.
struct MortgageTable {
    TableMode mode = TableMode::Yearly;
    bool showDates = false;
    std::vector<AmortRow> lines; // line 1 first; empty when there is no schedule
    AmortRow totals; // the last line: its balance and cumulative figures are the totals
    // The additional payments listed below the totals, year order. Empty: no
    // listing at all, not even its heading (none was applied, or none counted).
    std::vector<AppliedExtra> listed;
};

MortgageTable TableOf(const MortgageResult& result, const MortgageRequest& request);
// The same into `table`, reusing its storage.
void TableOf(const MortgageResult& result, const MortgageRequest& request, MortgageTable& table);

} // namespace tv
