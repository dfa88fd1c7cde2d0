/*
 * Recalculates each plan with the mortgage engine and sets the results side by side, one column
 * per plan. A first pass fills the figures and year bars and notes each plan's total interest; a
 * second pass measures that interest against the first plan's. A plan that cannot be calculated
 * gets a message in place of figures, and the others carry on.
 */
#include "MortgageComparison.h"

#include "Fields.h"
#include "Format.h"
#include "GraphSeries.h"
#include "MortgageFigures.h"
#include "MortgageGoals.h"

#include <cmath>

namespace tv {

namespace {

constexpr const char* kMoneyDifference = "###,,##0.00";

std::string trimmed(const std::string& text)
{
    return std::string(TrimBlanks(text, " "));
}

} // namespace

Comparison CompareMortgages(const std::vector<MortgagePlan>& plans, const std::vector<std::string>& names,
    const std::string& currencySymbol, const QLocale& locale)
{
    const std::size_t n = plans.size();
    // These values are positions in the row list passed to StartComparison, so a row added or
    // moved there needs the same change here.
    enum Row { Payment, PaymentsPerYear, Years, FinalDate, TotalPaid, TotalInterest, SavedFirst, SavedMonthly };
    Comparison out = StartComparison(kMortgageComparisonTitle, kMortgageComparisonChartTitle, names, n,
        {
            { "Payment", Better::Lower, kMoneyDifference, 2 },
            { "Payments a year", Better::None, "###", 0 },
            { "Years to the final payment", Better::Lower, "###.00", 2 },
            { "Date of the final payment", Better::Earlier, "", 0 },
            { "Total paid", Better::Lower, kMoneyDifference, 2 },
            { "Total interest", Better::Lower, kMoneyDifference, 2 },
            { "Interest saved against plan 1", Better::Higher, kMoneyDifference, 2 },
            { "Interest saved against the monthly plan", Better::Higher, kMoneyDifference, 2 },
        });

    std::vector<double> interest(n, kNoFigure);
    for (std::size_t p = 0; p < n; ++p) {
        MortgageRequest request = RequestOf(plans[p]);
        // Every payment with its date: the final payment's date comes from
        // the table; the figures are those of either table.
        request.mode = TableMode::EveryPayment;
        // The engine dates its rows only when this flag and the every-payment mode are both set.
        // Both are changed on the local request, not on the plan.
        request.showDates = true;
        const MortgageResult result = CalculateMortgage(request);
        // An empty schedule without a fault is also refused, which keeps the index of the last row
        // below at 1 or more; FaultMessage words it as a wrong entry.
        if (result.fault != CalcFault::None || result.lastRow < 1) {
            out.faults[p] = FaultMessage(result.fault);
            continue;
        }
        const MortgageFigureTexts texts = FigureTexts(result, currencySymbol);
        const AmortRow& last = result.rows[static_cast<std::size_t>(result.lastRow)];
        SetFigure(out, Payment, p, trimmed(texts.payment), Money::fromDouble(result.periodPayment).toDouble());
        SetFigure(out, PaymentsPerYear, p, trimmed(texts.paymentsPerYear), result.frequency.paymentsPerYear);
        // The number is rounded to two decimals, so 235 monthly payments, 19.5833 years, are
        // stored as 19.58.
        SetFigure(out, Years, p, trimmed(texts.yearsToFinal), std::round(result.yearsToFinal * 100) / 100);
        // The Julian day turns the date into a number that grows with later dates.
        SetFigure(out, FinalDate, p, locale.toString(last.date, QLocale::ShortFormat).toStdString(),
            static_cast<double>(last.date.toJulianDay()));
        SetFigure(out, TotalPaid, p, trimmed(texts.totalPaid), result.totalPaid.toDouble());
        SetFigure(out, TotalInterest, p, CurrencyText(currencySymbol, last.cumInterest), last.cumInterest.toDouble());
        SetFigure(out, SavedMonthly, p, trimmed(texts.interestSaved), std::round(result.savings * 100) / 100);
        interest[p] = last.cumInterest.toDouble();

        std::int16_t years = 0;
        const GraphSeries series = BuildYearlyBalanceSeries(true, BalanceColumn(result),
            result.frequency.paymentsPerYear, result.yearsToFinal, plans[p].inputs.principal, years);
        SetYearBars(out, p, series, series.size());
    }
    for (std::size_t p = 0; p < n; ++p) {
        // If plan 1 failed, this row stays unfilled for every plan, as there is nothing to measure
        // against.
        if (std::isnan(interest[p]) || std::isnan(interest[0]))
            continue;
        // With 90,000 of interest in plan 1 and 75,000 here, 15,000 is saved; a dearer plan gives
        // a negative figure, and plan 1 itself gives 0.
        const Money saved = Money::fromDouble(interest[0]) - Money::fromDouble(interest[p]);
        SetFigure(out, SavedFirst, p, currencySymbol + Format(saved, "###,,##0.00"), saved.toDouble());
    }

    MarkFigures(out);
    return out;
}

} // namespace tv
