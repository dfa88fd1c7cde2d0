/*
 * Turns the records of one budget list into the texts and figures shown for a period. The table
 * keeps only a pointer to the list and a divisor, so each call reads the records as they are then.
 * Grid cells and the texts used for measuring both come from cellOf, which keeps them alike.
 */
#include "BudgetTable.h"

#include "TextEncoding.h"

#include <algorithm>

namespace tv {

BudgetTable::BudgetTable(const BudgetList& list, int periodDivisor)
    : list_(&list)
    , divisor_(std::max(1, periodDivisor))
{
}

double BudgetTable::periodAmount(int row) const
{
    return PeriodAmount(record(row).AnnualAmount, divisor_);
}

std::string BudgetTable::description(int row) const
{
    return DisplayText(record(row).Description);
}

std::string BudgetTable::cellOf(const BudgetRecord& record, int column) const
{
    switch (column) {
    case 0:
        return std::to_string(record.RecordNumber);
    case 1:
        return DisplayText(record.Description);
    case 2:
        return PeriodAmountText(record.AnnualAmount, divisor_);
    default:
        return {};
    }
}

std::string BudgetTable::cell(int row, int column) const
{
    // Also covers a table without a list: its rows() is 0, so the null pointer is never followed.
    if (row < 1 || row > rows())
        return {};
    return cellOf(record(row), column);
}

std::optional<std::vector<std::string>> BudgetTable::widestTexts(int column) const
{
    if (column == 1)
        return std::nullopt;
    std::vector<std::string> texts;
    // minmax_element on no records would return the end, which must not be dereferenced below.
    if (rows() == 0 || column < 0 || column > 2)
        return texts;
    const std::vector<BudgetRecord>& records = list_->records();
    // Digits share one width: the figures with the most of them, either sign.
    const auto [lowest, highest] = column == 0
        ? std::minmax_element(records.begin(), records.end(),
            [](const BudgetRecord& a, const BudgetRecord& b) { return a.RecordNumber < b.RecordNumber; })
        : std::minmax_element(records.begin(), records.end(),
            [](const BudgetRecord& a, const BudgetRecord& b) { return a.AnnualAmount < b.AnnualAmount; });
    // The divisor is positive, so the annual extremes are the period extremes too. The lowest
    // counts because -5000.00 is longer than 20.00; a single record gives its text twice.
    texts.push_back(cellOf(*lowest, column));
    texts.push_back(cellOf(*highest, column));
    return texts;
}

Money BudgetTable::annualTotal() const
{
    return list_ ? list_->total() : Money();
}

} // namespace tv
