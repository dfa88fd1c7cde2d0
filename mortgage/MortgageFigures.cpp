/*
 * Formats the calculated figures as display strings. FigureTexts gives back empty strings when the
 * result carries a fault; otherwise it masks each figure, and moneyField puts the currency symbol
 * in front of the amounts before aligning them.
 */
#include "MortgageFigures.h"

#include "Format.h"

namespace tv {

namespace {

constexpr int kFieldWidth = 12;

std::string moneyField(const std::string& symbol, double value)
{
    // The symbol is added before the padding, so it counts towards the width of 12.
    return RightAlignFigure(symbol + Format(value, "###,,###.00"), kFieldWidth);
}

} // namespace

MortgageFigureTexts FigureTexts(const MortgageResult& result, const std::string& currencySymbol)
{
    MortgageFigureTexts texts;
    if (result.fault != CalcFault::None)
        return texts;
    const double days = result.daysInYear;
    // A zero stands for no day count. Only 365.25 needs decimals; other day counts are shown
    // whole.
    texts.daysInYear = days == 0 ? "Normal" : Format(days, days == 365.25 ? "###.##" : "###");
    texts.rateFactor = Format(result.periodRate, "0.########");
    texts.paymentsPerYear
        = RightAlignFigure(Format(static_cast<double>(result.frequency.paymentsPerYear), "###"), kFieldWidth);
    texts.payment = moneyField(currencySymbol, result.periodPayment);
    texts.yearsToFinal = RightAlignFigure(Format(result.yearsToFinal, "###.00"), kFieldWidth);
    texts.totalPaid = moneyField(currencySymbol, result.totalPaid.toDouble());
    texts.interestSaved = moneyField(currencySymbol, result.savings);
    return texts;
}

} // namespace tv
