#include "GrowthExport.h"

#include <algorithm>

namespace tv {

PlainTable GrowthPlainTable(const GrowthTable& table, int yearRows)
{
    PlainTable plain;
    for (const char* heading : kGrowthGridHeadings)
        plain.headings.push_back(PlainText(heading));
    yearRows = std::clamp(yearRows, 0, kGrowthTableRows - 2);
    if (yearRows == 0)
        return plain;
    for (int row = 1; row <= yearRows; ++row) {
        const auto& values = table[static_cast<std::size_t>(row)];
        plain.put(row - 1, 0, values[YearColumn].toPlainString());
        for (int column = 1; column <= 3; ++column)
            plain.put(row - 1, column, PlainNumber(values[static_cast<std::size_t>(column) + 1], 2));
    }
    const auto& totals = table[static_cast<std::size_t>(yearRows) + 1];
    plain.put(yearRows + 1, 0, "Total:");
    for (int column = 1; column <= 3; ++column)
        plain.put(yearRows + 1, column, PlainNumber(totals[static_cast<std::size_t>(column) + 1], 2));
    return plain;
}

} // namespace tv
