#pragma once

#include "GrowthEngine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

inline constexpr int kGrowthGridColumns = 4;

// Rows of the savings grid below its heading for a term of `years`: 25 at
// least, else the years, an empty row, the totals and one more.
int GrowthGridRows(std::int64_t years);

// The savings grid below its heading row, each cell formatted when it is
// asked for: a line a year, one empty row, the totals, and blank rows down to
// rowCount. Rows count from 0 (the first below the heading).
class GrowthGrid {
public:
    GrowthGrid(GrowthTable table, std::string currencySymbol);

    int rowCount() const { return rowCount_; }
    // Blank outside the table and in the row before the totals.
    std::string cell(int row, int column) const;
    // The few cells of a column among which its widest text is: the year
    // lines of its highest and lowest figure and the totals. A figure's text
    // grows with its size and a minus sign; digits share one width.
    std::vector<std::string> widestTexts(int column) const;

private:
    GrowthTable table_;
    std::string symbol_;
    int rowCount_ = 0;
};

} // namespace tv
