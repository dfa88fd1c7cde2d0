/*
 * Lays out the printed budget statement: income and expenses side by side, then their totals and
 * the balance. Both lists are read through BudgetTable views made with one divisor, and every
 * total is worked out before the Printout exists. The rows then go out in pairs between the
 * headings and the totals, with the small helpers here forming each column's text.
 */
#include "BudgetStatement.h"

#include "Format.h"

#include <algorithm>

namespace tv {

namespace {

constexpr std::string_view kPrintMask = "####,,###.00";
constexpr std::string_view kHeading1 = "Description of the         Amount of    Description of the            Amount";
constexpr std::string_view kHeading2 = "source of income           payment      purpose for the expense       to pay";
// The line count where the body starts on the first page and on the others;
// a page is full when the count reaches a multiple of the lines per page.
constexpr int kFirstPageFirstLine = 15;
constexpr int kLaterPageFirstLine = 8;

const std::string& rule()
{
    // Built on the first call and kept, so the returned reference stays good. From tab 2 its 76
    // characters end at column 77, as does the last amount (67 + 11 - 1).
    static const std::string line(76, '_');
    return line;
}

void columnHeadings(Printout& out)
{
    out.tab(2).text(kHeading1);
    out.endLine();
    out.tab(2).text(kHeading2);
    out.endLine();
    out.tab(2).text(rule());
    out.endLine();
}

// A row past the end of the shorter list prints an empty description and 0.
std::string amountColumn(const BudgetTable& table, int row)
{
    // The row test comes first because periodAmount reads the record without checking the row.
    return Format(row <= table.rows() ? table.periodAmount(row) : 0.0, kPrintMask);
}

std::string descriptionColumn(const BudgetTable& table, int row)
{
    // Cut to 25 characters so that a text begun at 2 ends by 26, just before the amount at 27;
    // likewise 42 and 67.
    return row <= table.rows() ? LeftChars(table.description(row), 25) : std::string();
}

std::string withoutLeadingBlanks(const std::string& text)
{
    // Text that is empty or all blanks gives npos, which substr would answer with an exception.
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string moneyField(std::string_view symbol, double value)
{
    return std::string(symbol) + Format(value, kPrintMask);
}

} // namespace

void PrintBudgetStatement(
    TextDevice& device, const AppState& state, const std::string& header, const StatementInput& input)
{
    // The figures first, so an overflow stops the report before any line is printed.
    const BudgetTable income(input.income, input.divisor);
    const BudgetTable expenses(input.expenses, input.divisor);
    const Money incomeTotal = income.annualTotal();
    const Money expenseTotal = expenses.annualTotal();
    const Money balance = incomeTotal - expenseTotal;
    // Read back from the table, which raises a divisor below 1 to 1, so rows and totals are
    // divided alike.
    const int divisor = income.periodDivisor();

    Printout out(device);
    StartReport(out, state, header);
    out.tab(32).text("BUDGET STATEMENT");
    out.endLine();
    out.endLine();
    out.tab(2).text("INCOME").tab(42).text("EXPENSES");
    out.endLine();
    out.tab(2).text("______").tab(42).text("________");
    out.endLine();
    out.endLine();
    columnHeadings(out);
    out.endLine();

    out.setLineCount(kFirstPageFirstLine);
    out.setPageHeadings(
        [](Printout& page) {
            page.endLine();
            page.endLine();
            columnHeadings(page);
            page.endLine();
        },
        kLaterPageFirstLine);
    // The longer list sets the row count; with two empty lists the loop is skipped and the totals
    // still print.
    const int rows = std::max(income.rows(), expenses.rows());
    for (int row = 1; row <= rows; ++row) {
        out.tab(2).text(descriptionColumn(income, row));
        out.tab(27).figure(amountColumn(income, row), 11);
        out.tab(42).text(descriptionColumn(expenses, row));
        out.tab(67).figure(amountColumn(expenses, row), 11);
        out.endCountedLine();
    }
    out.tab(2).text(rule());
    out.endLine();
    out.endLine();

    out.tab(2).text(withoutLeadingBlanks(input.incomeCaption));
    // The annual total is divided once, not summed from rounded rows: two amounts of 100.00 with
    // divisor 12 print as 8.33 each but total 16.67. The field is two wider than a row's and
    // starts two columns earlier, so both end at the same column.
    out.tab(25).figure(moneyField(state.currencySymbol, PeriodAmount(incomeTotal, divisor)), 13);
    out.tab(42).text(withoutLeadingBlanks(input.expenseCaption));
    out.tab(65).figure(moneyField(state.currencySymbol, PeriodAmount(expenseTotal, divisor)), 13);
    out.endLine();
    out.endLine();
    out.endLine();
    // Not divided by the period: with divisor 12, totals of 1200 and 600 print as 100.00 and 50.00
    // above a balance of 600.00.
    out.tab(25).text("Net Annual Balance =").figure(state.currencySymbol + Format(balance, kPrintMask), 13);
    out.endLine();
    EndPrintout(out);
}

} // namespace tv
