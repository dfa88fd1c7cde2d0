#include "SavingsComparison.h"

#include "Format.h"
#include "GrowthGraph.h"
#include "GrowthGrid.h"
#include "SavingsGoals.h"

namespace tv {

namespace {

constexpr const char* kMoneyDifference = "###,,##0.00";

} // namespace

Comparison CompareSavings(
    const std::vector<SavingsPlan>& plans, const std::vector<std::string>& names, const std::string& currencySymbol)
{
    Comparison out;
    out.title = kSavingsComparisonTitle;
    out.chartTitle = kGrowthGraphTitle;
    out.names = names;
    const std::size_t n = plans.size();
    out.names.resize(n);
    out.faults.assign(n, std::string());

    enum Row { Invested, Growth, FinalThatYear, FinalToday };
    AddFigureRows(
        out, { "Invested", "Growth", "Final value in money of that year", "Final value in today's money" }, n);
    const auto set = [&out](int row, std::size_t plan, std::string shown, Money value) {
        SetFigure(out, row, plan, std::move(shown), value.toDouble());
    };

    out.yearValues.assign(n, {});
    for (std::size_t p = 0; p < n; ++p) {
        const SavingsInputs& inputs = plans[p].inputs;
        const GrowthResult result = CalculateGrowth(inputs);
        const std::int64_t years = WholeYears(inputs.years);
        const std::optional<Money> nominal = years >= 0 && years <= kMaxSavingsYears
            ? FinalValue(inputs, static_cast<int>(years), ValueMoney::OfThatYear)
            : std::nullopt;
        if (result.outcome != GrowthOutcome::Calculated || !nominal) {
            out.faults[p] = result.outcome == GrowthOutcome::OverYearLimit ? "Wrong entry, 50 Years limit."
                                                                           : "Wrong entry, try again";
            continue;
        }
        const GrowthTable& table = result.table;
        // The totals as the savings grid shows them.
        const GrowthGrid grid(table, currencySymbol);
        const int totalsRow = static_cast<int>(table.years.size()) + 1;
        set(Invested, p, grid.cell(totalsRow, 1), table.totals.invested);
        set(Growth, p, grid.cell(totalsRow, 2), table.totals.growth);
        set(FinalToday, p, grid.cell(totalsRow, 3), table.totals.value);
        set(FinalThatYear, p, currencySymbol + Format(*nominal, "####,,##0.00"), *nominal);

        const GraphData graph = GrowthGraph(table);
        for (int i = 0; i < graph.pointCount && i < static_cast<int>(graph.points.size()); ++i)
            out.yearValues[p].push_back(graph.points[static_cast<std::size_t>(i)].value);
        if (out.yearLabels.size() < out.yearValues[p].size()) {
            out.yearLabels.clear();
            for (int i = 0; i < static_cast<int>(out.yearValues[p].size()); ++i)
                out.yearLabels.push_back(graph.points[static_cast<std::size_t>(i)].label);
        }
    }
    MarkFigure(out.figures[Invested], Better::Lower, kMoneyDifference, 2);
    MarkFigure(out.figures[Growth], Better::Higher, kMoneyDifference, 2);
    MarkFigure(out.figures[FinalThatYear], Better::Higher, kMoneyDifference, 2);
    MarkFigure(out.figures[FinalToday], Better::Higher, kMoneyDifference, 2);
    return out;
}

} // namespace tv
