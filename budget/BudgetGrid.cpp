/*
 * Formats the three columns of a budget list on demand and keeps no text of its own. Drawing and
 * width measuring both go through cellOf, so the texts measured are the ones drawn for the same
 * divisor. The list is only pointed to and has to outlive the calls.
 */
#include "BudgetGrid.h"

#include "TextEncoding.h"

#include <algorithm>

namespace tv {

namespace {

std::string cellOf(const BudgetRecord& record, int column, int periodDivisor)
{
    switch (column) {
    case 0:
        return std::to_string(record.RecordNumber);
    case 1:
        return DisplayText(record.Description);
    case 2:
        return PeriodAmountText(record.AnnualAmount, periodDivisor);
    default:
        return {};
    }
}

} // namespace

std::string BudgetGrid::cell(int row, int column) const
{
    if (!list || row < 1 || row > list->count())
        return {};
    return cellOf(list->record(row), column, periodDivisor);
}

std::optional<std::vector<std::string>> BudgetGrid::widestTexts(int column) const
{
    if (column == 1)
        return std::nullopt;
    std::vector<std::string> texts;
    // An empty list has to leave here: minmax_element would return end iterators, which are
    // dereferenced below.
    if (!list || list->empty() || column < 0 || column > 2)
        return texts;
    const std::vector<BudgetRecord>& records = list->records();
    // Digits share one width: the figures with the most of them, either sign.
    const auto [lowest, highest] = column == 0
        ? std::minmax_element(records.begin(), records.end(),
            [](const BudgetRecord& a, const BudgetRecord& b) { return a.RecordNumber < b.RecordNumber; })
        : std::minmax_element(records.begin(), records.end(),
            [](const BudgetRecord& a, const BudgetRecord& b) { return a.AnnualAmount < b.AnnualAmount; });
    // Dividing by one positive divisor keeps the order, so the extreme annual amounts are also the
    // extreme period amounts.
    texts.push_back(cellOf(*lowest, column, periodDivisor));
    texts.push_back(cellOf(*highest, column, periodDivisor));
    return texts;
}

} // namespace tv
