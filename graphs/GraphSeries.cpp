/*
 * Turns a planner's table rows into the labelled bars of its graph, one series for the mortgage
 * and one for the savings planner, and copies the first bars of such a series into a comparison's
 * chart.
 */
#include "GraphSeries.h"

#include "Format.h"

#include <algorithm>

namespace tv {

namespace {

// The balance in row r (from 1) of the table; a row past its end is paid off.
Money BalanceAt(const std::vector<Money>& balances, long long r)
{
    if (r < 1 || r > static_cast<long long>(balances.size()))
        return Money();
    return balances[static_cast<std::size_t>(r - 1)];
}

} // namespace

GraphSeries BuildYearlyBalanceSeries(bool everyPayment, const std::vector<Money>& balances, int paymentsPerYear,
    double yearsToFinal, Money principal, std::int16_t& graphPointCount)
{
    const int years = StartedYears(yearsToFinal);
    const Money one = Money::fromWhole(1);

    GraphSeries series;
    series.reserve(static_cast<std::size_t>(years) + 1);
    series.push_back({ "1", principal });

    if (everyPayment) {
        const long long p = paymentsPerYear;
        long long first = 1;
        long long last = p;
        for (int y = 1; y <= years; ++y) {
            Money kept;
            // The scan stops at the first balance below 1 and keeps that balance for the year, not
            // the one of a later row.
            for (long long r = first; r <= last; ++r) {
                kept = BalanceAt(balances, r);
                if (kept < one)
                    break;
            }
            series.push_back({ std::to_string(y + 1), kept });
            // From the second year on the scan starts at the last row of the year before.
            last += p;
            // With 12 payments a year, year 1 scans rows 1 to 12 and year 2 rows 12 to 24.
            first = last - p;
        }
    } else {
        for (int y = 1; y <= years; ++y)
            series.push_back({ std::to_string(y + 1), BalanceAt(balances, y) });
    }

    graphPointCount = static_cast<std::int16_t>(years);
    return series;
}

GraphSeries SavingsGraphSeries(const std::vector<GraphPoint>& rows)
{
    GraphSeries series = rows;
    // Calling back() on an empty vector is undefined, so no rows give an empty series.
    if (!series.empty())
        series.back().value = Money();
    return series;
}

// The plan's entry in yearValues must already exist and be empty: values are appended to it, and
// the labels are then read from points by the same index.
void SetYearBars(Comparison& comparison, std::size_t plan, const GraphSeries& points, std::size_t count)
{
    count = std::min(count, points.size());
    std::vector<Money>& values = comparison.yearValues[plan];
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(points[i].value);
    // Only a longer plan replaces the labels; with equal lengths the earlier ones stay.
    if (comparison.yearLabels.size() < values.size()) {
        comparison.yearLabels.clear();
        for (std::size_t i = 0; i < values.size(); ++i)
            comparison.yearLabels.push_back(points[i].label);
    }
}

} // namespace tv
