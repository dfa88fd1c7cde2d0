/*
 * Serves the savings grid as text without storing any cells: a row number is mapped to a year
 * line, the gap, the totals or a blank, and the figure is formatted on request. The grid keeps its
 * own copy of the table and symbol, and the row count is fixed at construction.
 */
#include "GrowthGrid.h"

#include "Format.h"

#include <algorithm>
#include <utility>

namespace tv {

namespace {

constexpr int kLeastGridRows = 25;
constexpr int kRowsBeyondYears = 3;
constexpr const char* kAmountMask = "####,,###.00";
constexpr const char* kTotalMask = "####,,##0.00";

// Column 0 has no figure and would fall into the default, so callers handle it before they come
// here.
Money figure(const GrowthRow& row, int column)
{
    switch (column) {
    case 1:
        return row.invested;
    case 2:
        return row.growth;
    default:
        return row.value;
    }
}

} // namespace

int GrowthGridRows(std::int64_t years)
{
    // Terms beyond the limit are refused; the grid never grows past it.
    const auto shown = static_cast<int>(std::clamp<std::int64_t>(years, 0, kMaxSavingsYears));
    // A term of 22 years still fits the 25 rows; 23 years need 26 and 50 years need 53.
    return std::max(kLeastGridRows, shown + kRowsBeyondYears);
}

// The row count reads table_, not the parameter, which has been moved from by then. This relies on
// table_ being declared before rowCount_.
GrowthGrid::GrowthGrid(GrowthTable table, std::string currencySymbol)
    : table_(std::move(table))
    , symbol_(std::move(currencySymbol))
    , rowCount_(GrowthGridRows(static_cast<std::int64_t>(table_.years.size())))
{
}

std::string GrowthGrid::cell(int row, int column) const
{
    const std::vector<GrowthRow>& years = table_.years;
    if (row < 0 || column < 0 || column >= kGrowthGridColumns || years.empty())
        return {};
    const auto yearCount = static_cast<int>(years.size());
    if (row < yearCount) {
        const GrowthRow& line = years[static_cast<std::size_t>(row)];
        return column == 0 ? std::to_string(line.year) : Format(figure(line, column), kAmountMask);
    }
    if (row == yearCount + 1)
        return column == 0 ? std::string("Total:") : symbol_ + Format(figure(table_.totals, column), kTotalMask);
    return {};
}

std::vector<std::string> GrowthGrid::widestTexts(int column) const
{
    const std::vector<GrowthRow>& years = table_.years;
    if (years.empty() || column < 0 || column >= kGrowthGridColumns)
        return {};
    const auto totalsRow = static_cast<int>(years.size()) + 1;
    // Year numbers ascend, so the last one has the most digits.
    if (column == 0)
        return { cell(static_cast<int>(years.size()) - 1, 0), cell(totalsRow, 0) };
    // The lowest figure matters as well as the highest, because a negative one can be the longer
    // text: -1,000.00 is wider than 900.00.
    const auto [lowest, highest] = std::minmax_element(years.begin(), years.end(),
        [column](const GrowthRow& a, const GrowthRow& b) { return figure(a, column) < figure(b, column); });
    return { cell(static_cast<int>(lowest - years.begin()), column),
        cell(static_cast<int>(highest - years.begin()), column), cell(totalsRow, column) };
}

} // namespace tv
