/*
 * Turns a budget table into text cells, taking each amount from periodAmount rather than from the
 * record's annual figure.
 */
#include "BudgetExport.h"

namespace tv {

PlainTable BudgetPlainTable(const BudgetTable& table)
{
    PlainTable plain;
    plain.headings.assign(kBudgetGridHeadings.begin(), kBudgetGridHeadings.end());
    plain.rows.reserve(static_cast<std::size_t>(table.rows()));
    // Table rows count from 1 through rows() inclusive; an empty table yields headings alone.
    for (int row = 1; row <= table.rows(); ++row)
        plain.rows.push_back({ std::to_string(table.record(row).RecordNumber), table.record(row).Description,
            PlainNumber(table.periodAmount(row), 2) });
    return plain;
}

} // namespace tv
