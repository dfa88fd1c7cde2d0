/*
 * Turns a grid into tab- or comma-separated text for a spreadsheet, and makes single figures and
 * texts plain for its cells. The exports pick rows and columns, then share Join, which takes the
 * separator, line end and field rule from them. UsedRows first cuts the blank rows at the bottom.
 * Table columns may outnumber grid columns, so a selection is matched through gridColumnOf() and
 * not by table column.
 */
#include "TableText.h"

#include "Format.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tv {

namespace {

// Handed out by reference for cells that are absent or not selected, so it has to outlive the
// calls; a local string would dangle.
const std::string kEmpty;

// "0.00" style masks: a forced digit before the point, none grouped.
std::string PlainMask(int decimals)
{
    std::string mask = "0";
    if (decimals > 0)
        mask += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return mask;
}

// A tab or a line break inside a cell would start a new cell or row.
std::string TsvField(const std::string& text)
{
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

// Quotes are added only where needed: 12 stays as it is, while 5" pipe becomes "5"" pipe".
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Rows up to the last one holding something.
int UsedRows(const PlainTable& table)
{
    int used = static_cast<int>(table.rows.size());
    // Counting back from the end keeps blank rows that stand between filled ones.
    while (used > 0) {
        const auto& row = table.rows[static_cast<std::size_t>(used - 1)];
        if (std::any_of(row.begin(), row.end(), [](const std::string& cell) { return !cell.empty(); }))
            break;
        --used;
    }
    return used;
}

// Writes the headings, then one line for each listed row. With a selection, a cell outside it
// comes out empty but keeps its separator, so the columns stay in line under their headings.
template <typename Field>
std::string Join(const PlainTable& table, const std::vector<int>& rows, const std::vector<int>& columns,
    const std::set<std::pair<int, int>>* selected, char separator, const char* lineEnd, Field field)
{
    std::string out;
    // Twelve bytes a cell is an estimate to save regrowth, not a limit.
    out.reserve((rows.size() + 1) * columns.size() * 12);
    auto line = [&](auto text) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out += separator;
            out += field(text(columns[i]));
        }
        out += lineEnd;
    };
    line([&](int c) -> const std::string& { return table.headings[static_cast<std::size_t>(c)]; });
    for (int r : rows)
        line([&](int c) -> const std::string& {
            if (selected && !selected->contains({ r, table.gridColumnOf(c) }))
                return kEmpty;
            return table.cell(r, c);
        });
    return out;
}

std::vector<int> Range(int count)
{
    // A count of 3 gives 0, 1, 2; zero or less gives an empty list.
    std::vector<int> all(static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i)
        all[static_cast<std::size_t>(i)] = i;
    return all;
}

} // namespace

int PlainTable::gridColumnOf(int column) const
{
    // When gridColumn is filled it needs an entry for each heading, as the index is not checked
    // here.
    return gridColumn.empty() ? column : gridColumn[static_cast<std::size_t>(column)];
}

const std::string& PlainTable::cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0)
        return kEmpty;
    const auto& cells = rows[static_cast<std::size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : kEmpty;
}

// Row and column must be 0 or more. Only the row written to is widened, so rows may differ in
// length; cell() evens that out by giving an empty text past a row's end.
void PlainTable::put(int row, int column, std::string text)
{
    if (row >= static_cast<int>(rows.size()))
        rows.resize(static_cast<std::size_t>(row) + 1);
    auto& cells = rows[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(cells.size()))
        cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = std::move(text);
}

std::string PlainNumber(Money value, int decimals)
{
    return Format(value, PlainMask(decimals));
}

std::string PlainNumber(double value, int decimals)
{
    return Format(value, PlainMask(decimals));
}

std::string PlainText(std::string_view shown)
{
    std::string out;
    // A blank is only remembered, then written before the next character. For " a  b " the leading
    // blank finds out empty, the inner two become one, and the last meets no further character: "a
    // b".
    bool blank = false;
    for (char c : shown) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string TableAsTsv(const PlainTable& table)
{
    return Join(table, Range(UsedRows(table)), Range(table.columnCount()), nullptr, '\t', "\n", TsvField);
}

std::string SelectionAsTsv(const PlainTable& table, const std::vector<GridCell>& selected)
{
    if (selected.empty())
        return TableAsTsv(table);
    // Blank rows past the table's end (the grids keep some) are left out.
    const int used = UsedRows(table);
    // The sets drop repeated cells and sort the rows, so the order of selecting does not matter.
    std::set<std::pair<int, int>> cells;
    std::set<int> rowSet;
    std::set<int> gridColumns;
    for (const GridCell& cell : selected) {
        if (cell.row < 0 || cell.row >= used)
            continue;
        cells.insert({ cell.row, cell.column });
        rowSet.insert(cell.row);
        gridColumns.insert(cell.column);
    }
    // One grid column can bring in several table columns: with gridColumn 0, 1, 1, a cell selected
    // in grid column 1 gives columns 1 and 2, in table order.
    std::vector<int> columns;
    for (int c = 0; c < table.columnCount(); ++c)
        if (gridColumns.contains(table.gridColumnOf(c)))
            columns.push_back(c);
    return Join(table, std::vector<int>(rowSet.begin(), rowSet.end()), columns, &cells, '\t', "\n", TsvField);
}

std::string TableAsCsv(const PlainTable& table)
{
    return Join(table, Range(UsedRows(table)), Range(table.columnCount()), nullptr, ',', "\r\n", CsvField);
}

} // namespace tv
