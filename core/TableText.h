#pragma once

#include "Money.h"

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// A grid as it leaves the program for a spreadsheet: headings, and cells that
// hold plain text (figures without currency symbol or grouping, a point and
// the grid's decimals; dates in ISO form). rows[r] is the grid's row r below
// the heading, so a selection on the screen maps onto it row for row. A grid
// column may give more than one column here (a payment number and its year
// shown in one cell): gridColumn says where each column comes from.
struct PlainTable {
    std::vector<std::string> headings;
    std::vector<int> gridColumn; // empty: column c comes from grid column c
    std::vector<std::vector<std::string>> rows;

    int columnCount() const { return static_cast<int>(headings.size()); }
    int gridColumnOf(int column) const;
    // Empty for a cell past the end of its row.
    const std::string& cell(int row, int column) const;
    // Sets a cell, growing the table to hold it.
    void put(int row, int column, std::string text);
};

// A cell of the grid on the screen: row below the heading (from 0) and column.
struct GridCell {
    int row = 0;
    int column = 0;
};

// Figures as a spreadsheet reads them: "-1234.50", "0.05", "12".
std::string PlainNumber(Money value, int decimals);
std::string PlainNumber(double value, int decimals);
// A grid's own text made plain: blanks at both ends dropped, inner runs of
// blanks (and tabs or line breaks) turned into one blank.
std::string PlainText(std::string_view shown);

// Tab-separated text, the headings first, one line (ending in LF) per row.
// The whole table ends at its last row holding something.
std::string TableAsTsv(const PlainTable& table);
// Only the rows and grid columns the selection touches; a cell inside them
// that is not selected stays empty. No selection gives the whole table.
std::string SelectionAsTsv(const PlainTable& table, const std::vector<GridCell>& selected);
// RFC 4180: fields holding a comma, a double quote or a line break in double
// quotes (quotes doubled), lines ending in CR LF; the headings first.
std::string TableAsCsv(const PlainTable& table);

} // namespace tv
