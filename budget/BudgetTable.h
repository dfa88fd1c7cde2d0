#pragma once

#include "BudgetRecords.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The headings of both budget grids and of the tables they export.
inline constexpr std::array<std::string_view, 3> kBudgetGridHeadings = { "No.", "Description", "Amount" };

// One list of a budget for the period shown: what its grid, its copy and CSV
// and the printed statement are all made from, so none can show another
// figure. Row n (1 = the first below the heading) is record n. The table is
// a view: the list is read when a row is asked for (the grid asks only for
// the rows in view), so it must outlive the table; the window makes a new
// table at each redisplay, for the period then chosen.
class BudgetTable {
public:
    BudgetTable() = default;
    BudgetTable(const BudgetList& list, int periodDivisor);

    int rows() const { return list_ ? list_->count() : 0; }
    int periodDivisor() const { return divisor_; }
    const BudgetRecord& record(int row) const { return list_->record(row); }
    // The annual amount divided by the period's divisor (floating division).
    double periodAmount(int row) const;
    // The description as the screen shows it (a file's code page read as such).
    std::string description(int row) const;

    // A grid cell: the number, the description, the period amount in the
    // "###,,###.00" form right-aligned to 10. Empty past the records.
    std::string cell(int row, int column) const;
    // The cells of a column among which its widest text is: the highest and
    // lowest number and amount. Any description may be the widest: nullopt.
    std::optional<std::vector<std::string>> widestTexts(int column) const;
    // The sum of the annual amounts; throws std::overflow_error.
    Money annualTotal() const;

private:
    std::string cellOf(const BudgetRecord& record, int column) const;

    const BudgetList* list_ = nullptr;
    int divisor_ = 1;
};

} // namespace tv
