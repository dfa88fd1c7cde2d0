#include "BudgetStatement.h"

#include "Format.h"
#include "TextEncoding.h"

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

std::string amountColumn(const BudgetList& list, int row, int divisor)
{
    const Money annual = row <= list.count() ? list.record(row).AnnualAmount : Money();
    return Format(annual.toDouble() / divisor, kPrintMask);
}

std::string descriptionColumn(const BudgetList& list, int row)
{
    return row <= list.count() ? LeftChars(DisplayText(list.record(row).Description), 25) : std::string();
}

std::string withoutLeadingBlanks(const std::string& text)
{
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
    const Money incomeTotal = input.income.total();
    const Money expenseTotal = input.expenses.total();
    const Money balance = incomeTotal - expenseTotal;
    const int divisor = std::max(1, input.divisor);

    Printout out(device);
    StartPrintout(out, state);
    out.tab(2).text(header);
    out.endLine();
    out.endLine();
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
    const int rows = std::max(input.income.count(), input.expenses.count());
    for (int row = 1; row <= rows; ++row) {
        out.tab(2).text(descriptionColumn(input.income, row));
        out.tab(27).figure(amountColumn(input.income, row, divisor), 11);
        out.tab(42).text(descriptionColumn(input.expenses, row));
        out.tab(67).figure(amountColumn(input.expenses, row, divisor), 11);
        out.endCountedLine();
    }
    out.tab(2).text(rule());
    out.endLine();
    out.endLine();

    out.tab(2).text(withoutLeadingBlanks(input.incomeCaption));
    out.tab(25).figure(moneyField(state.currencySymbol, incomeTotal.toDouble() / divisor), 13);
    out.tab(42).text(withoutLeadingBlanks(input.expenseCaption));
    out.tab(65).figure(moneyField(state.currencySymbol, expenseTotal.toDouble() / divisor), 13);
    out.endLine();
    out.endLine();
    out.endLine();
    out.tab(25).text("Net Annual Balance =").figure(state.currencySymbol + Format(balance, kPrintMask), 13);
    out.endLine();
    EndPrintout(out);
}

} // namespace tv
