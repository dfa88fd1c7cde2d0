/*
 * Checks how amounts, cell texts and whole tables become plain text for copying and saving. One
 * sample table with a split column, a gap and blank rows at its end goes through the TSV,
 * selection and CSV writers. Their output is mostly read back into cells, so the tests compare
 * contents, while a few CSV checks look at the raw quoting and line ends.
 */
#include "TableText.h"
#include "EngineSupport.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct NumberRow {
    const char* name;
    // Amount in ten-thousandths: 12350 is 1.235, which two decimals show as 1.24.
    std::int64_t raw;
    int decimals;
    const char* expected;
};

class PlainNumbers : public ::testing::TestWithParam<NumberRow> { };

TEST_P(PlainNumbers, HaveNoSymbolNoGroupingAndTheGridsDecimals)
{
    const NumberRow& row = GetParam();
    EXPECT_EQ(PlainNumber(Money::fromRaw(row.raw), row.decimals), row.expected);
}

// Rounding has to work from the size of the amount, with the sign added only if a digit other than
// zero is left: -49 is -0.0049 and prints as 0.00. The largest amount ends in .5807 and must give
// .58, though adding half a cent to its raw value would overflow.
INSTANTIATE_TEST_SUITE_P(Money, PlainNumbers,
    ::testing::ValuesIn(std::vector<NumberRow> {
        { "millions keep no separator", 12'345'678'9000, 2, "12345678.90" },
        { "below one keeps its leading zero", 5000, 2, "0.50" },
        { "a half cent rounds away from zero", 12350, 2, "1.24" },
        { "a negative half cent too", -12350, 2, "-1.24" },
        { "below half a cent rounds down", 12349, 2, "1.23" },
        { "zero", 0, 2, "0.00" },
        { "less than half a cent below zero shows no sign", -49, 2, "0.00" },
        { "whole numbers", 250000, 0, "25" },
        { "the largest amount", INT64_MAX, 2, "922337203685477.58" },
    }),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and no two
        // alike, so rows must still differ once their blanks are replaced. The cast matters
        // because isalnum is undefined for negative char values.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(PlainText, TrimsAndFoldsBlanks)
{
    EXPECT_EQ(PlainText("  Payment   No.  Year"), "Payment No. Year");
    EXPECT_EQ(PlainText("        Current           Value"), "Current Value");
    EXPECT_EQ(PlainText(" \t\r\n"), "");
}

// A table as the grids give it: a split first column, a blank row, blank rows at the end.
PlainTable Sample()
{
    PlainTable table;
    table.headings = { "No.", "Year", "Amount", "Note" };
    // Gives the grid column of each text column. No. and Year share grid column 0, so selecting
    // that one cell copies both.
    table.gridColumn = { 0, 0, 1, 2 };
    table.rows = { { "1", "1", "10.00", "plain" }, { "2", "1", "-0.50", "a, comma" }, {},
        { "Total:", "", "9.50", "say \"hi\"\r\nthen" }, {}, {} };
    return table;
}

TEST(TableAsTsv, HeadingsFirstAndTheTableEndsAtItsLastFilledRow)
{
    const auto rows = test::ReadTsv(TableAsTsv(Sample()));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string> { "No.", "Year", "Amount", "Note" }));
    EXPECT_EQ(rows[2], (std::vector<std::string> { "2", "1", "-0.50", "a, comma" }));
    EXPECT_EQ(rows[3], (std::vector<std::string> { "", "", "", "" }));
    // A line break or tab inside a cell would break the rows apart.
    EXPECT_EQ(rows[4], (std::vector<std::string> { "Total:", "", "9.50", "say \"hi\"  then" }));
}

struct SelectionRow {
    const char* name;
    std::vector<GridCell> selected;
    test::TextRows expected;
};

class SelectionCopy : public ::testing::TestWithParam<SelectionRow> { };

TEST_P(SelectionCopy, TakesTheRowsAndColumnsTouched)
{
    EXPECT_EQ(test::ReadTsv(SelectionAsTsv(Sample(), GetParam().selected)), GetParam().expected);
}

// A cell is a row and a grid column, both from 0. Cells (0, 1) and (3, 2) give rows 0 and 3 under
// Amount and Note; the two crossings that were not selected, plain and 9.50, stay empty, and rows
// 1 and 2 are left out.
INSTANTIATE_TEST_SUITE_P(Cells, SelectionCopy,
    ::testing::ValuesIn(std::vector<SelectionRow> {
        { "one cell", { { 1, 1 } }, { { "Amount" }, { "-0.50" } } },
        { "a grid column that holds two gives both", { { 0, 0 } }, { { "No.", "Year" }, { "1", "1" } } },
        { "cells apart leave the cells between empty", { { 0, 1 }, { 3, 2 } },
            { { "Amount", "Note" }, { "10.00", "" }, { "", "say \"hi\"  then" } } },
        { "blank rows past the end are left out", { { 3, 1 }, { 4, 1 }, { 5, 1 } }, { { "Amount" }, { "9.50" } } },
        { "no selection is the whole table", {},
            { { "No.", "Year", "Amount", "Note" }, { "1", "1", "10.00", "plain" }, { "2", "1", "-0.50", "a, comma" },
                { "", "", "", "" }, { "Total:", "", "9.50", "say \"hi\"  then" } } },
    }),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(TableAsCsv, QuotesWhatNeedsItAndReadsBackCellForCell)
{
    const std::string csv = TableAsCsv(Sample());
    EXPECT_NE(csv.find("\"a, comma\""), std::string::npos);
    // Unlike TSV, CSV keeps the line break inside the cell, which works only because the cell is
    // quoted and its own quotes are doubled.
    EXPECT_NE(csv.find("\"say \"\"hi\"\"\r\nthen\""), std::string::npos);
    EXPECT_EQ(csv.substr(0, 22), "No.,Year,Amount,Note\r\n");
    const auto rows = test::ReadCsv(csv);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 5u);
    EXPECT_EQ((*rows)[4], (std::vector<std::string> { "Total:", "", "9.50", "say \"hi\"\r\nthen" }));
    EXPECT_EQ((*rows)[3], (std::vector<std::string> { "", "", "", "" }));
}

TEST(TableAsCsv, KeepsUtf8AsItIs)
{
    PlainTable table;
    table.headings = { "Description" };
    table.rows = { { "Café – 5 €" } };
    // The whole string is compared, so a byte-order mark in front would fail here too.
    EXPECT_EQ(TableAsCsv(table), "Description\r\nCafé – 5 €\r\n");
}

} // namespace
} // namespace tv
