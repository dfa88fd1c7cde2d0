/*
 * Lays out a growth table as plain cells, with the figures given to PlainNumber at two decimals
 * and no currency symbol added.
 */
#include "GrowthExport.h"

#include <string>
#include <utility>

namespace tv {

PlainTable GrowthPlainTable(const GrowthTable& table)
{
    PlainTable plain;
    for (const char* heading : kGrowthGridHeadings)
        plain.headings.push_back(PlainText(heading));
    if (table.years.empty())
        return plain;
    const auto put = [&plain](int row, std::string first, const GrowthRow& values) {
        plain.put(row, 0, std::move(first));
        plain.put(row, 1, PlainNumber(values.invested, 2));
        plain.put(row, 2, PlainNumber(values.growth, 2));
        plain.put(row, 3, PlainNumber(values.value, 2));
    };
    // After the loop row equals the number of years: 10 years fill rows 0 to 9, and the totals go
    // to row 11.
    int row = 0;
    for (const GrowthRow& year : table.years)
        put(row++, std::to_string(year.year), year);
    // One empty row, as in the grid.
    put(row + 1, "Total:", table.totals);
    return plain;
}

} // namespace tv
