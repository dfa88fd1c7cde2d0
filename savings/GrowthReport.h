#pragma once

#include "GrowthEngine.h"
#include "Printout.h"

#include <string>

namespace tv {

// What a print job of the report is called.
inline constexpr char kGrowthReportTitle[] = "Investment Growth Calculation";

// The printed "Investment Growth Calculation": the header line, the six
// inputs, one line per year of the term and the totals line, with a page
// footer and the headings again whenever the line count reaches a whole page.
// The caller has checked that there is a calculation and asked for the
// header line.
void PrintGrowthReport(Printout& out, const AppState& state, const std::string& header, const SavingsInputs& inputs,
    const GrowthTable& table);

} // namespace tv
