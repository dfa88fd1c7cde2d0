/*
 * Checks the plain table made for export, first against fixed expectations and then against the
 * grid shown on screen. A MortgageRequest goes through CalculateMortgage, and the result together
 * with the same request feeds ScheduleTable and, in the agreement test, BuildScheduleGrid. Table
 * rows count from 0 while the grid rows compared here count from 1, so grid row r is table row r -
 * 1. ExtraPaymentsTable is tested separately, straight from the amounts.
 */
#include "MortgageExport.h"
#include "ScheduleGrid.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct LayoutRow {
    const char* name;
    TableMode mode;
    bool showDates;
    // The headings before "Interest Payment". Their number sets the expected width: one gives 6
    // columns, two give 7.
    std::vector<std::string> firstHeadings;
    // Read row by row, so "1", "1", "2", "1" under two headings means payment 1 in year 1, then
    // payment 2 in year 1.
    std::vector<std::string> firstCells; // of table rows 1 and 2
};

class ScheduleLayout : public ::testing::TestWithParam<LayoutRow> { };

TEST_P(ScheduleLayout, FirstColumnsByTableAndDates)
{
    const LayoutRow& row = GetParam();
    // The loan itself is left at the request's defaults, so the expected figures depend on those
    // as well as on the fields set here.
    MortgageRequest request;
    request.mode = row.mode;
    request.showDates = row.showDates;
    // The 31st brings out the month-end case: the next monthly payment falls on 2027-02-28, while
    // the next yearly row is 2028-01-31 again.
    request.firstPayDate = QDate(2027, 1, 31);
    // The index is the year itself, with no offset, which is why the listing below expects "Year
    // 3".
    request.extras.amount[3] = Money::fromWhole(5000);
    request.extraPayCount = 1;
    const MortgageResult result = CalculateMortgage(request);
    const PlainTable table = ScheduleTable(result, request);

    const std::size_t first = row.firstHeadings.size();
    ASSERT_EQ(table.columnCount(), static_cast<int>(first) + 5);
    for (std::size_t c = 0; c < first; ++c) {
        EXPECT_EQ(table.headings[c], row.firstHeadings[c]);
        // Each leading column maps to grid column 0, even when there are two of them, so table and
        // grid column numbers can differ by one from there on.
        EXPECT_EQ(table.gridColumnOf(static_cast<int>(c)), 0);
    }
    EXPECT_EQ(table.headings[first], "Interest Payment");
    EXPECT_EQ(table.gridColumnOf(static_cast<int>(first)), 1);
    std::vector<std::string> cells;
    for (int r = 0; r < 2; ++r)
        for (std::size_t c = 0; c < first; ++c)
            cells.push_back(table.cell(r, static_cast<int>(c)));
    EXPECT_EQ(cells, row.firstCells);

    // Totals two rows below the table, then the applied payment under its own heading.
    const int rows = result.tableRows;
    // The last schedule line is row rows - 1. With 30 lines, row 30 is blank, row 31 holds the
    // totals, row 33 the heading of the listing and row 35 its first payment.
    EXPECT_EQ(table.cell(rows, 0), "");
    EXPECT_EQ(table.cell(rows + 1, 0), "Total:");
    EXPECT_EQ(table.cell(rows + 1, static_cast<int>(first) + 2), "0.00"); // paid off
    EXPECT_EQ(table.cell(rows + 3, 0), "Additional");
    EXPECT_EQ(table.cell(rows + 3, static_cast<int>(first)), "Payments");
    EXPECT_EQ(table.cell(rows + 5, 0), "Year 3");
    EXPECT_EQ(table.cell(rows + 5, static_cast<int>(first) + 1), "5000.00");
}

INSTANTIATE_TEST_SUITE_P(Tables, ScheduleLayout,
    ::testing::ValuesIn(std::vector<LayoutRow> {
        { "YearlyByNumber", TableMode::Yearly, false, { "Payment Year" }, { "1", "2" } },
        { "YearlyByDate", TableMode::Yearly, true, { "Payment Date" }, { "2027-01-31", "2028-01-31" } },
        { "EveryPaymentByNumberGivesNumberAndYear", TableMode::EveryPayment, false, { "Payment No.", "Year" },
            { "1", "1", "2", "1" } },
        { "EveryPaymentByDateEndOfMonth", TableMode::EveryPayment, true, { "Payment Date" },
            { "2027-01-31", "2027-02-28" } },
    }),
    [](const auto& info) { return std::string(info.param.name); });

// Copy and CSV give what the grid shows: a line wherever the grid has one,
// none where it is blank, and the grid's figures without their separators.
struct AgreementRow {
    const char* name;
    TableMode mode;
    bool showDates;
    std::vector<std::pair<int, double>> extras;
    // Kept apart from the size of extras so that a case can make the two disagree, such as a count
    // of 2 with no amounts.
    int extraPayCount;
};

class ScheduleAgreement : public ::testing::TestWithParam<AgreementRow> { };

// Turns a grid figure into its exported form: "$ 1,234.50" becomes "1234.50" and "$.75" becomes
// "0.75". A blank cell stays empty.
std::string PlainFigure(QString shown)
{
    shown.remove(QLatin1Char('$')).remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    if (shown.startsWith(QLatin1Char('.')))
        shown.prepend(QLatin1Char('0'));
    return shown.toStdString();
}

TEST_P(ScheduleAgreement, TheExportHasTheGridsLinesAndFigures)
{
    const AgreementRow& row = GetParam();
    MortgageRequest request;
    request.mode = row.mode;
    request.showDates = row.showDates;
    request.firstPayDate = QDate(2027, 1, 31);
    for (auto [year, amount] : row.extras)
        request.extras.amount[static_cast<std::size_t>(year)] = Money::fromDouble(amount);
    request.extraPayCount = row.extraPayCount;
    const MortgageResult result = CalculateMortgage(request);
    const ScheduleGrid grid = BuildScheduleGrid(result, request, "$");
    const PlainTable table = ScheduleTable(result, request);

    // The loop below follows the grid's rows, so a longer table would have lines that are never
    // compared. A shorter one is allowed, and its cells past the end are then expected to read as
    // empty wherever the grid is blank.
    ASSERT_LE(static_cast<int>(table.rows.size()), grid.rowCount);
    for (int r = 1; r <= grid.rowCount; ++r) {
        bool gridBlank = true;
        // Grid cells may hold only padding, so they are trimmed before the test for blank, while
        // an exported cell has to be truly empty.
        for (int c = 0; c < kGridColumns; ++c)
            gridBlank = gridBlank && grid.cell(r, c).trimmed().isEmpty();
        bool exportBlank = true;
        for (int c = 0; c < table.columnCount(); ++c)
            exportBlank = exportBlank && table.cell(r - 1, c).empty();
        EXPECT_EQ(exportBlank, gridBlank) << "grid row " << r << ": " << grid.cell(r, 0).toStdString();
        // The 2 covers the blank line and the totals. With 30 lines, rows 1 to 32 have their
        // figures compared, and from row 33 on only blank against not blank.
        if (r > static_cast<int>(grid.table.lines.size()) + 2)
            continue; // the listing's words are the grid's, spaced for the grid
        for (int c = 0; c < table.columnCount(); ++c) {
            const int gridColumn = table.gridColumnOf(c);
            // Column 0 is left out because the export may split it into number and year, so its
            // text need not match cell for cell.
            if (gridColumn > 0) {
                EXPECT_EQ(table.cell(r - 1, c), PlainFigure(grid.cell(r, gridColumn))) << r << "," << c;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Schedules, ScheduleAgreement,
    ::testing::ValuesIn(std::vector<AgreementRow> {
        { "YearlyWithAnAppliedPayment", TableMode::Yearly, false, { { 3, 5000 } }, 1 },
        { "APaymentLargerThanTheBalanceIsNeverListed", TableMode::Yearly, false, { { 3, 900000 } }, 1 },
        { "ACountLeftOverWithNoAmount", TableMode::Yearly, true, {}, 2 },
        { "OneAppliedOneNot", TableMode::EveryPayment, false, { { 2, 1000 }, { 5, 900000 } }, 2 },
        { "EveryPaymentDated", TableMode::EveryPayment, true, { { 4, 2500.5 } }, 1 },
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtraPaymentsTable, ListsEveryYearOfThePeriod)
{
    ExtraPayments extras;
    // A raw 15 is too small to show and prints as "0.00", yet the year keeps its row. A raw 50 is
    // enough to round up to "0.01".
    extras.amount[2] = Money::fromRaw(15);
    const PlainTable table = ExtraPaymentsTable(extras, 3);
    EXPECT_EQ(table.headings, (std::vector<std::string> { "Year Number", "Amount of Payment" }));
    EXPECT_EQ(
        table.rows, (std::vector<std::vector<std::string>> { { "1", "0.00" }, { "2", "0.00" }, { "3", "0.00" } }));
    extras.amount[2] = Money::fromRaw(50);
    // Year 2 stands in row 1, as rows count from 0, and column 1 holds the amount.
    EXPECT_EQ(ExtraPaymentsTable(extras, 3).cell(1, 1), "0.01");
}

} // namespace
} // namespace tv
