#pragma once

#include "AppState.h"
#include "BudgetTable.h"
#include "Printout.h"

#include <string>

namespace tv {

// What a print job of the statement is called.
inline constexpr char kBudgetStatementTitle[] = "Budget Statement";

// What the budget window shows at the moment of printing; the rows come
// from the lists' budget tables for that period, as the grids do.
struct StatementInput {
    const BudgetList& income;
    const BudgetList& expenses;
    int divisor = 1; // of the period shown
    std::string incomeCaption; // the total labels' captions, leading blanks included
    std::string expenseCaption;
};

// The budget statement, from StartPrintout to EndPrintout: the header line
// the user typed, both lists side by side with their period amounts, the period totals and the
// net annual balance, with a "Page" footer at every page break.
// Throws std::overflow_error when a total leaves the money range.
void PrintBudgetStatement(
    TextDevice& device, const AppState& state, const std::string& header, const StatementInput& input);

} // namespace tv
