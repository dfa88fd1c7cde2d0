/*
 * Calculates several savings plans and fills one column of figures and one set of year bars for
 * each. A plan goes through the growth engine twice, once as entered and once without inflation.
 * One that cannot be calculated gets a fault text in its place and the others carry on.
 */
#include "SavingsComparison.h"

#include "Format.h"
#include "GrowthGraph.h"
#include "GrowthGrid.h"
#include "SavingsGoals.h"

#include <algorithm>

namespace tv {

namespace {

constexpr const char* kMoneyDifference = "###,,##0.00";

} // namespace

Comparison CompareSavings(
    const std::vector<SavingsPlan>& plans, const std::vector<std::string>& names, const std::string& currencySymbol)
{
    const std::size_t n = plans.size();
    // These values index the rows listed in the call below, so both must keep the same order.
    enum Row { Invested, Growth, FinalThatYear, FinalToday };
    Comparison out = StartComparison(kSavingsComparisonTitle, kGrowthGraphTitle, names, n,
        {
            { "Invested", Better::Lower, kMoneyDifference, 2 },
            { "Growth", Better::Higher, kMoneyDifference, 2 },
            { "Final value in money of that year", Better::Higher, kMoneyDifference, 2 },
            { "Final value in today's money", Better::Higher, kMoneyDifference, 2 },
        });
    const auto set = [&out](int row, std::size_t plan, std::string shown, Money value) {
        SetFigure(out, row, plan, std::move(shown), value.toDouble());
    };

    for (std::size_t p = 0; p < n; ++p) {
        const SavingsInputs& inputs = plans[p].inputs;
        const GrowthResult result = CalculateGrowth(inputs);
        const std::int64_t years = WholeYears(inputs.years);
        // The term is rounded as the engine rounds it, so 2.5 years means 2 in both calculations.
        // A negative term is left without a value here, because the engine would still calculate
        // year 1 for it and report success.
        const std::optional<Money> nominal = years >= 0 && years <= kMaxSavingsYears
            ? FinalValue(inputs, static_cast<int>(years), ValueMoney::OfThatYear)
            : std::nullopt;
        if (result.outcome != GrowthOutcome::Calculated || !nominal) {
            // A term of 51 gives the years limit message; a negative term, whose outcome is
            // Calculated, gets the general one.
            out.faults[p] = OutcomeMessage(result.outcome);
            continue;
        }
        const GrowthTable& table = result.table;
        // The totals as the savings grid shows them.
        const GrowthGrid grid(table, currencySymbol);
        // The grid counts rows from 0 and leaves one empty after the years, so 10 years put the
        // totals in row 11.
        const int totalsRow = static_cast<int>(table.years.size()) + 1;
        set(Invested, p, grid.cell(totalsRow, 1), table.totals.invested);
        set(Growth, p, grid.cell(totalsRow, 2), table.totals.growth);
        set(FinalToday, p, grid.cell(totalsRow, 3), table.totals.value);
        set(FinalThatYear, p, currencySymbol + Format(*nominal, "####,,##0.00"), *nominal);

        const GraphData graph = GrowthGraph(table);
        // The points were built with the totals row at the end; passing the term as the count
        // keeps it out of the year bars.
        SetYearBars(out, p, graph.points, static_cast<std::size_t>(std::max(graph.pointCount, 0)));
    }
    // Marking comes after the loop, when the figures of all plans that could be calculated are in
    // place.
    MarkFigures(out);
    return out;
}

} // namespace tv
