/*
 * Cuts the printable lines, the totals and the additional payments out of a calculated result; the
 * by-value form fills a fresh table through the other.
 */
#include "MortgageTable.h"

#include <algorithm>

namespace tv {

MortgageTable TableOf(const MortgageResult& result, const MortgageRequest& request)
{
    MortgageTable table;
    TableOf(result, request, table);
    return table;
}

void TableOf(const MortgageResult& result, const MortgageRequest& request, MortgageTable& table)
{
    table.mode = request.mode;
    table.showDates = request.showDates;
    table.lines.clear();
    table.totals = AmortRow {};
    table.listed.clear();
    // Row 0 is not a line: 26 rows with tableRows 30 give min(30, 25) = 25 lines. No rows at all
    // give -1 and an empty table.
    const int lines = std::min(result.tableRows, static_cast<int>(result.rows.size()) - 1);
    if (lines <= 0)
        return;
    table.lines.assign(result.rows.begin() + 1, result.rows.begin() + 1 + lines);
    table.totals
        = result.rows[static_cast<std::size_t>(std::min(result.lastRow, static_cast<int>(result.rows.size()) - 1))];
    // The heading stands only over payments that were applied.
    if (request.extraPayCount > 0)
        table.listed.assign(result.applied.begin(), result.applied.end());
}

} // namespace tv
