#pragma once

#include "MortgageEngine.h"

#include <string>

namespace tv {

// The result figures as the window's fields show them (and the printout its
// days in year); all empty after a fault.
struct MortgageFigureTexts {
    std::string daysInYear; // "Normal" for monthly payments
    std::string rateFactor; // the periodic rate
    std::string paymentsPerYear;
    std::string payment; // the money fields carry the currency symbol
    std::string yearsToFinal;
    std::string totalPaid;
    std::string interestSaved;
};

MortgageFigureTexts FigureTexts(const MortgageResult& result, const std::string& currencySymbol);

} // namespace tv
