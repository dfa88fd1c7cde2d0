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

// What a budget grid shows of a list, one cell at a time as the grid draws
// it: row n (1 = the first below the heading) is record n, its number, its
// description as read and its amount for the period; rows past the records
// are blank. The list is read when a cell is drawn; the window gives its
// grid a new one at each redisplay, for the period then chosen.
struct BudgetGrid {
    const BudgetList* list = nullptr;
    int periodDivisor = 1;

    std::string cell(int row, int column) const;
    // The cells of a column among which its widest text is: the highest and
    // lowest number and amount. Any description may be the widest: nullopt.
    std::optional<std::vector<std::string>> widestTexts(int column) const;
};

} // namespace tv
