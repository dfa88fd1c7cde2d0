/*
 * Checks how a calculated table becomes the text of a grid: year rows from row 0, an empty row,
 * the totals, then blank rows up to a minimum height. Cells are read one at a time as finished
 * strings, and positions outside the content must read as empty. The last test compares the widest
 * texts offered for a column with its actual cells, since column widths can be taken from them.
 */
#include "GrowthGrid.h"
#include "SavingsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::Inputs;

GrowthGrid Grid(const SavingsInputs& inputs, const char* symbol = "$")
{
    GrowthResult result = CalculateGrowth(inputs);
    EXPECT_EQ(result.outcome, GrowthOutcome::Calculated);
    // The table is moved into the grid, so result must not be used after this line.
    return GrowthGrid(std::move(result.table), symbol);
}

std::vector<std::string> Row(const GrowthGrid& grid, int row)
{
    std::vector<std::string> texts;
    for (int column = 0; column < kGrowthGridColumns; ++column)
        texts.push_back(grid.cell(row, column));
    return texts;
}

using Texts = std::vector<std::string>;

TEST(GrowthGrid, YearsAnEmptyRowThenTheTotalsWithTheSymbol)
{
    const GrowthGrid grid = Grid(Inputs("0", "1000", "20", "3", "0", "0"), "EUR");
    // Three years need only 6 rows, but the grid never has fewer than 25.
    EXPECT_EQ(grid.rowCount(), 25);
    EXPECT_EQ(Row(grid, 0), (Texts { "1", "1,000.00", "200.00", "1,200.00" }));
    EXPECT_EQ(Row(grid, 2), (Texts { "3", "1,000.00", "728.00", "4,368.00" }));
    EXPECT_EQ(Row(grid, 3), (Texts { "", "", "", "" }));
    EXPECT_EQ(Row(grid, 4), (Texts { "Total:", "EUR3,000.00", "EUR1,368.00", "EUR4,368.00" }));
    // Rows 5 and 24 lie inside the grid below the totals, while 25 and -1 lie outside it. Both
    // kinds must give empty text, as must column 4 below.
    for (const int row : { 5, 24, 25, -1 })
        EXPECT_EQ(Row(grid, row), (Texts { "", "", "", "" })) << row;
    EXPECT_EQ(grid.cell(0, 4), "");
}

TEST(GrowthGrid, ZeroShowsInTheYearsAsDecimalsAloneAndInTheTotalsWithItsZero)
{
    const GrowthGrid grid = Grid(Inputs("0", "0", "10", "2", "0", "0"));
    EXPECT_EQ(Row(grid, 1), (Texts { "2", ".00", ".00", ".00" }));
    EXPECT_EQ(Row(grid, 3), (Texts { "Total:", "$0.00", "$0.00", "$0.00" }));
}

TEST(GrowthGrid, NothingCalculatedIsBlank)
{
    const GrowthGrid grid(GrowthTable {}, "$");
    EXPECT_EQ(grid.rowCount(), 25);
    EXPECT_EQ(Row(grid, 1), (Texts { "", "", "", "" }));
    // An empty table offers no candidate texts, so a caller must not take the first one without
    // checking.
    EXPECT_TRUE(grid.widestTexts(1).empty());
}

TEST(GrowthGrid, RowsHoldTheYearsTheTotalsAndOneMore)
{
    const struct {
        std::int64_t years;
        int rows;
    } cases[] = { { -3, 25 }, { 0, 25 }, { 22, 25 }, { 23, 26 }, { 25, 28 }, { 50, 53 }, { 51, 53 }, { 9'000, 53 } };
    for (const auto& c : cases)
        EXPECT_EQ(GrowthGridRows(c.years), c.rows) << c.years;
}

// The candidates name the widest text of the column, whatever the figures:
// falling, negative, growing past a thousands separator.
class WidestTexts : public ::testing::TestWithParam<SavingsInputs> { };

TEST_P(WidestTexts, HoldTheLongestCellOfEachColumn)
{
    const GrowthGrid grid = Grid(GetParam());
    for (int column = 0; column < kGrowthGridColumns; ++column) {
        std::size_t longest = 0;
        for (int row = 0; row < grid.rowCount(); ++row)
            longest = std::max(longest, grid.cell(row, column).size());
        std::size_t named = 0;
        // Only the longest candidate has to match. A longer one would widen the column for
        // nothing, and a shorter one would cut a cell.
        for (const std::string& text : grid.widestTexts(column))
            named = std::max(named, text.size());
        EXPECT_EQ(named, longest) << "column " << column;
    }
}

// The widest cell is not always in the last year or the totals: 5 % inflation on a lump sum alone
// makes the value fall, 150 % turns it negative, and a yearly decrease of 20 % shrinks the
// amounts. A term of 0 has just one year.
INSTANTIATE_TEST_SUITE_P(Savings, WidestTexts,
    ::testing::Values(Inputs("0", "1000", "20", "25", "0", "0"), Inputs("2500000", "250000", "12", "50", "0", "4"),
        Inputs("30000", "0", "0", "25", "5", "0"), Inputs("0", "1000", "10", "30", "150", "0"),
        Inputs("0", "1000", "0", "40", "0", "-20"), Inputs("5", "0", "0", "0", "0", "0")));

} // namespace
} // namespace tv
