#include "BudgetExport.h"

#include "BudgetGrid.h"

namespace tv {

PlainTable BudgetPlainTable(const BudgetList& list, int periodDivisor)
{
    PlainTable plain;
    plain.headings.assign(kBudgetGridHeadings.begin(), kBudgetGridHeadings.end());
    plain.rows.reserve(static_cast<std::size_t>(list.count()));
    for (const BudgetRecord& record : list.records())
        plain.rows.push_back({ std::to_string(record.RecordNumber), record.Description,
            PlainNumber(record.AnnualAmount.toDouble() / periodDivisor, 2) });
    return plain;
}

} // namespace tv
