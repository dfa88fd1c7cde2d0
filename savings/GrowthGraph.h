#pragma once

#include "GraphSeries.h"
#include "GrowthEngine.h"

namespace tv {

// What the savings planner hands the graph window: one bar a year of the
// value at its end, and the totals row as the last, empty bar.
GraphData GrowthGraph(const GrowthTable& table);

} // namespace tv
