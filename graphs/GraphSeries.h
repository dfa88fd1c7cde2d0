#pragma once

#include "Comparison.h"
#include "Money.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// One bar of the graph: the text under it and its height.
struct GraphPoint {
    std::string label;
    Money value;
};
// Element i-1 is point i (row i of the source array).
using GraphSeries = std::vector<GraphPoint>;

// The planner that opened the graph window, by its number.
enum class GraphSource { Savings = 1, Mortgage = 4 };

// Everything a planner hands the graph window: what it draws and under which title.
struct GraphData {
    GraphSource source = GraphSource::Savings;
    std::string title;
    int pointCount = 0; // the years shown; one year is drawn as two bars
    GraphSeries points;
};

// Mortgage: one point per year. Point 1 is the principal; point y + 1 is the
// balance at the end of year y. `balances` is the balance column of the
// amortization table, rows 1..n in order: one row per payment when
// everyPayment, one per year otherwise. Rows past the end of the table read
// as a paid-off balance of 0. Sets graphPointCount to the number of years
// (0 when there is none, and then only point 1 is returned): the years of
// yearsToFinal, a started year counting (StartedYears).
GraphSeries BuildYearlyBalanceSeries(bool everyPayment, const std::vector<Money>& balances, int paymentsPerYear,
    double yearsToFinal, Money principal, std::int16_t& graphPointCount);

// Savings: the growth table's rows 1.. including the totals row, each with the
// year number as its label and the end-of-year value. The graph value of a
// year row is its value; the totals row carries no graph value (0), so a
// one-year graph shows that year and a second, empty bar labelled from the
// totals row.
GraphSeries SavingsGraphSeries(const std::vector<GraphPoint>& rows);

// Plan `plan`'s bars on a comparison's chart: the first `count` points of
// its own graph. The chart's labels are those of the plan with the most bars.
void SetYearBars(Comparison& comparison, std::size_t plan, const GraphSeries& points, std::size_t count);

} // namespace tv
