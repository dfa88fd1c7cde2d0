/*
 * Turns the year rows and then the totals row into labelled points for SavingsGraphSeries.
 */
#include "GrowthGraph.h"

#include <string>
#include <vector>

namespace tv {

GraphData GrowthGraph(const GrowthTable& table)
{
    std::vector<GraphPoint> rows;
    rows.reserve(table.years.size() + 1);
    for (const GrowthRow& year : table.years)
        rows.push_back({ std::to_string(year.year), year.value });
    // A one-year graph draws the totals row too.
    rows.push_back({ std::to_string(table.totals.year), table.totals.value });
    // The count comes from the term, so a term of 0 hands over 0 although rows holds two entries.
    return { GraphSource::Savings, kGrowthGraphTitle, table.graphPointCount, SavingsGraphSeries(rows) };
}

} // namespace tv
