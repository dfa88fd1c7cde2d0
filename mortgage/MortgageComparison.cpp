#include "MortgageComparison.h"

#include "Format.h"
#include "GraphSeries.h"
#include "MortgageFigures.h"
#include "MortgageGoals.h"

#include <cmath>
#include <limits>

namespace tv {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kMoneyDifference = "###,,##0.00";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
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

    enum Row { Payment, PaymentsPerYear, Years, FinalDate, TotalPaid, TotalInterest, SavedFirst, SavedMonthly, Rows };
    const char* headings[Rows]
        = { "Payment", "Payments a year", "Years to the final payment", "Date of the final payment", "Total paid",
              "Total interest", "Interest saved against plan 1", "Interest saved against the monthly plan" };
    out.figures.resize(Rows);
    for (int r = 0; r < Rows; ++r) {
        out.figures[static_cast<std::size_t>(r)].heading = headings[r];
        out.figures[static_cast<std::size_t>(r)].shown.assign(n, std::string());
        out.figures[static_cast<std::size_t>(r)].values.assign(n, kNone);
    }
    const auto set = [&out](int row, std::size_t plan, std::string shown, double value) {
        out.figures[static_cast<std::size_t>(row)].shown[plan] = std::move(shown);
        out.figures[static_cast<std::size_t>(row)].values[plan] = value;
    };

    std::vector<double> interest(n, kNone);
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
        set(Payment, p, trimmed(texts.payment), Money::fromDouble(result.periodPayment).toDouble());
        set(PaymentsPerYear, p, trimmed(texts.paymentsPerYear), result.frequency.paymentsPerYear);
        set(Years, p, trimmed(texts.yearsToFinal), std::round(result.yearsToFinal * 100) / 100);
        set(FinalDate, p, locale.toString(last.date, QLocale::ShortFormat).toStdString(),
            static_cast<double>(last.date.toJulianDay()));
        set(TotalPaid, p, trimmed(texts.totalPaid), result.totalPaid.toDouble());
        set(TotalInterest, p, currencySymbol + Format(last.cumInterest, "###,,###.00"), last.cumInterest.toDouble());
        set(SavedMonthly, p, trimmed(texts.interestSaved), std::round(result.savings * 100) / 100);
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
        set(SavedFirst, p, currencySymbol + Format(saved, "###,,##0.00"), saved.toDouble());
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
