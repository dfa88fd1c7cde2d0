#pragma once

#include "GrowthEngine.h"
#include "TableText.h"

#include <array>

namespace tv {

// Headings of the savings grid, as shown (blanks make them wrap in the heading row).
inline constexpr std::array<const char*, 4> kGrowthGridHeadings = { "  Year    Number", "   Annual    Investment",
    "Interest/Growth Compounded", "        Current           Value" };

// The savings grid as plain cells: the years, an empty row, the totals. An
// empty table (nothing calculated, or the results cleared) gives the headings alone.
PlainTable GrowthPlainTable(const GrowthTable& table);

} // namespace tv
