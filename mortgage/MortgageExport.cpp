/*
 * Turns a calculated mortgage into plain text cells for export. ScheduleTable takes its rows from
 * TableOf, sets the headings first, then writes the payment lines, the totals and the applied
 * extras through one lambda that maps grid positions to table positions. ExtraPaymentsTable fills
 * a simpler two-column table straight from the yearly amounts. Figures become text by way of
 * PlainNumber, money with two decimals and payment numbers and years with none.
 */
#include "MortgageExport.h"

namespace tv {

namespace {

constexpr int kCents = 2;

std::string Whole(Money value)
{
    return PlainNumber(value, 0);
}

} // namespace

PlainTable ScheduleTable(const MortgageResult& result, const MortgageRequest& request)
{
    PlainTable table;
    const MortgageTable shown = TableOf(result, request);
    // Only undated payment lines hold two figures, number and year, in the grid's first column, so
    // only they are split in two.
    const bool splitFirst = request.mode == TableMode::EveryPayment && !request.showDates;
    if (splitFirst) {
        table.headings = { "Payment No.", "Year" };
        table.gridColumn = { 0, 0 };
    } else {
        // The heading the grid shows, an empty grid's included.
        table.headings
            = { PlainText(GridHeading0(request.mode, request.showDates, !shown.lines.empty()).toStdString()) };
        table.gridColumn = { 0 };
    }
    for (const char* heading : { "Interest Payment", "Principal Payment", "Remaining Balance", "Cumulative Interest",
             "Cumulative Principal" }) {
        // Each heading is tied to the grid column it comes from. With a split first column two
        // headings exist already, so Interest Payment gets 2 - 1 = 1; without the split it gets 1
        // - 0 = 1.
        table.gridColumn.push_back(static_cast<int>(table.headings.size()) - (splitFirst ? 1 : 0));
        table.headings.push_back(heading);
    }
    // Where grid column c starts among the columns above.
    const int shift = splitFirst ? 1 : 0;
    // Callers count grid rows from 1 and the table counts from 0. With the split, grid column 1
    // lands in table column 2, while column 0 stays in place.
    auto put = [&](int gridRow, int gridColumn, std::string text) {
        table.put(gridRow - 1, gridColumn == 0 ? 0 : gridColumn + shift, std::move(text));
    };
    if (shown.lines.empty())
        return table;

    const int lines = static_cast<int>(shown.lines.size());
    for (int r = 1; r <= lines; ++r) {
        const AmortRow& row = shown.lines[static_cast<std::size_t>(r - 1)];
        if (shown.showDates) {
            put(r, 0, row.date.toString(Qt::ISODate).toStdString());
        } else if (splitFirst) {
            put(r, 0, Whole(row.number));
            table.put(r - 1, 1, Whole(row.year));
        } else {
            put(r, 0, Whole(row.number));
        }
        put(r, 1, PlainNumber(row.interest, kCents));
        put(r, 2, PlainNumber(row.principal, kCents));
        put(r, 3, PlainNumber(row.balance, kCents));
        put(r, 4, PlainNumber(row.cumInterest, kCents));
        put(r, 5, PlainNumber(row.cumPrincipal, kCents));
    }

    // Leaves one row empty under the lines: after 25 lines the totals go to grid row 27. The
    // listing's heading is then on row 29 and its first year on row 31.
    const int totals = lines + 2;
    put(totals, 0, "Total:");
    put(totals, 3, PlainNumber(shown.totals.balance, kCents));
    put(totals, 4, PlainNumber(shown.totals.cumInterest, kCents));
    put(totals, 5, PlainNumber(shown.totals.cumPrincipal, kCents));

    if (!shown.listed.empty()) {
        const int heading = lines + 4;
        put(heading, 0, "Additional");
        put(heading, 1, "Payments");
        put(heading, 2, "Applied");
        int row = lines + 6;
        for (const AppliedExtra& extra : shown.listed) {
            put(row, 0, "Year " + std::to_string(extra.year));
            put(row, 2, PlainNumber(extra.amount, kCents));
            ++row;
        }
    }
    return table;
}

PlainTable ExtraPaymentsTable(const ExtraPayments& extras, int years)
{
    PlainTable table;
    table.headings = { "Year Number", "Amount of Payment" };
    // Entry 0 of the amounts is not a year, and the second test keeps the index inside the array
    // when years is too large.
    for (int y = 1; y <= years && y < kYearRows; ++y) {
        table.put(y - 1, 0, std::to_string(y));
        table.put(y - 1, 1, PlainNumber(extras.amount[static_cast<std::size_t>(y)], kCents));
    }
    return table;
}

} // namespace tv
