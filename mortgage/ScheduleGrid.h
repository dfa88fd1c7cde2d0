#pragma once

#include "MortgageTable.h"

#include <QLocale>
#include <QString>

#include <array>
#include <string>
#include <vector>

namespace tv {

// The result grid as text, each cell formatted when it is asked for: the
// heading of column 0 and the rows 1..rowCount below the heading, sized as
// the window sizes its grid.
inline constexpr int kGridColumns = 6;
struct ScheduleGrid {
    QString heading0;
    int rowCount = 0;
    // Row 1..rowCount, column 0..5; blank outside the table, totals and listing.
    QString cell(int row, int column) const;
    // A few cells of the column among which its widest text is: the rows of
    // its largest and smallest figures, the totals, the listing's heading, its
    // largest amount and a year of each length, one date of each month and
    // day length. Digits share one width in the program's fonts.
    std::vector<QString> widestTexts(int column) const;

    // What the cells are made from: row r of the grid is line r of the table.
    MortgageTable table;
    // For each figure column (1..5 at index 0..4), the table row of its largest and its smallest amount.
    std::array<int, 5> highestRow {};
    std::array<int, 5> lowestRow {};
    QString symbol;
    QLocale locale;
    QString dateFormat;

private:
    int tableRows() const { return static_cast<int>(table.lines.size()); }
    const AmortRow& line(int row) const { return table.lines[static_cast<std::size_t>(row - 1)]; }
};
// Rows the window's grid gets, its heading row included: at least 23, the table plus four, plus room
// for the additional-payments listing when extraPayCount is above 0.
int GridRowCount(int tableRows, int extraPayCount);
ScheduleGrid BuildScheduleGrid(const MortgageResult& result, const MortgageRequest& request,
    const std::string& currencySymbol, const QLocale& locale = QLocale());
// The same into `grid`, whatever it held, reusing its table's storage.
void BuildScheduleGrid(ScheduleGrid& grid, const MortgageResult& result, const MortgageRequest& request,
    const std::string& currencySymbol, const QLocale& locale = QLocale());

// Heading of the grid's column 0 by table mode and date display. A grid that
// holds no table (nothing calculated yet, or the results cleared) heads the
// yearly table's column by what it will hold, the year number.
QString GridHeading0(TableMode mode, bool showDates, bool holdsTable = true);

} // namespace tv
