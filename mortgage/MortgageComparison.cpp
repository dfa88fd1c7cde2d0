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
    Comparison out;
    out.title = kMortgageComparisonTitle;
    out.chartTitle = kMortgageComparisonChartTitle;
    out.names = names;
    const std::size_t n = plans.size();
    out.names.resize(n);
    out.faults.assign(n, std::string());

    enum Row { Payment, PaymentsPerYear, Years, FinalDate, TotalPaid, TotalInterest, SavedFirst, SavedMonthly };
    AddFigureRows(out,
        { "Payment", "Payments a year", "Years to the final payment", "Date of the final payment", "Total paid",
            "Total interest", "Interest saved against plan 1", "Interest saved against the monthly plan" },
        n);

    std::vector<double> interest(n, kNoFigure);
    out.yearValues.assign(n, {});
    for (std::size_t p = 0; p < n; ++p) {
        MortgageRequest request = RequestOf(plans[p]);
        // Every payment with its date: the final payment's date comes from
        // the table; the figures are those of either table.
        request.mode = TableMode::EveryPayment;
        request.showDates = true;
        const MortgageResult result = CalculateMortgage(request);
        if (result.fault != CalcFault::None || result.lastRow < 1) {
            out.faults[p] = result.fault == CalcFault::YearsLimit ? kYearsLimitMessage : kWrongEntryMessage;
            continue;
        }
        const MortgageFigureTexts texts = FigureTexts(result, currencySymbol);
        const AmortRow& last = result.rows[static_cast<std::size_t>(result.lastRow)];
        SetFigure(out, Payment, p, trimmed(texts.payment), Money::fromDouble(result.periodPayment).toDouble());
        SetFigure(out, PaymentsPerYear, p, trimmed(texts.paymentsPerYear), result.frequency.paymentsPerYear);
        SetFigure(out, Years, p, trimmed(texts.yearsToFinal), std::round(result.yearsToFinal * 100) / 100);
        SetFigure(out, FinalDate, p, locale.toString(last.date, QLocale::ShortFormat).toStdString(),
            static_cast<double>(last.date.toJulianDay()));
        SetFigure(out, TotalPaid, p, trimmed(texts.totalPaid), result.totalPaid.toDouble());
        SetFigure(out, TotalInterest, p, currencySymbol + Format(last.cumInterest, "###,,###.00"),
            last.cumInterest.toDouble());
        SetFigure(out, SavedMonthly, p, trimmed(texts.interestSaved), std::round(result.savings * 100) / 100);
        interest[p] = last.cumInterest.toDouble();

        std::int16_t years = 0;
        const GraphSeries series = BuildYearlyBalanceSeries(true, BalanceColumn(result),
            result.frequency.paymentsPerYear, result.yearsToFinal, plans[p].inputs.principal, years);
        for (const GraphPoint& point : series)
            out.yearValues[p].push_back(point.value);
        if (out.yearLabels.size() < series.size()) {
            out.yearLabels.clear();
            for (const GraphPoint& point : series)
                out.yearLabels.push_back(point.label);
        }
    }
    for (std::size_t p = 0; p < n; ++p) {
        if (std::isnan(interest[p]) || std::isnan(interest[0]))
            continue;
        const Money saved = Money::fromDouble(interest[0]) - Money::fromDouble(interest[p]);
        SetFigure(out, SavedFirst, p, currencySymbol + Format(saved, "###,,##0.00"), saved.toDouble());
    }

    MarkFigure(out.figures[Payment], Better::Lower, kMoneyDifference, 2);
    MarkFigure(out.figures[PaymentsPerYear], Better::None, "###", 0);
    MarkFigure(out.figures[Years], Better::Lower, "###.00", 2);
    MarkFigure(out.figures[FinalDate], Better::Earlier, "", 0);
    MarkFigure(out.figures[TotalPaid], Better::Lower, kMoneyDifference, 2);
    MarkFigure(out.figures[TotalInterest], Better::Lower, kMoneyDifference, 2);
    MarkFigure(out.figures[SavedFirst], Better::Higher, kMoneyDifference, 2);
    MarkFigure(out.figures[SavedMonthly], Better::Higher, kMoneyDifference, 2);
    return out;
}

} // namespace tv
