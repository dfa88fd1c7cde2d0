#pragma once

#include "AppState.h"
#include "MortgageEngine.h"
#include "Printout.h"

#include <QLocale>

#include <string>

namespace tv {

// What a print job of the table is called.
inline constexpr char kMortgageTableTitle[] = "Mortgage Table";

// The printed mortgage table: the header line the user typed, the inputs, the
// computed figures, every line of the table as the window shows it, the
// totals and the additional payments applied.
// Page breaks repeat the column headings.
void PrintMortgageTable(Printout& out, const AppState& state, const std::string& header, const MortgageRequest& request,
    const MortgageResult& result, const QLocale& locale = QLocale());

} // namespace tv
