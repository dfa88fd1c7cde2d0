#pragma once

#include "Printout.h"
#include "TableText.h"

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// Which end of a row is the better one.
enum class Better { Lower, Higher, Earlier, None };

// One figure of a comparison, for every plan: as the planner's window shows
// it, the value behind it (money, years or a day number) and its difference
// against the first plan.
struct ComparedFigure {
    std::string heading; // "Total interest"
    Better better = Better::None;
    const char* differenceMask = ""; // money or years, with a sign; a day-number row differs by days
    int plainDecimals = 0;
    std::vector<std::string> shown; // per plan, as the plan's own window shows it
    std::vector<double> values; // per plan, what is compared
    std::vector<std::string> differences; // per plan: against the first plan ("" for the first)
    std::vector<bool> best; // per plan: holds the best value of the row (every plan of a tie)
    std::vector<std::string> plain; // per plan, for a spreadsheet
};

// Two to four plans side by side.
struct Comparison {
    std::string title; // "Mortgage Plans Compared"
    std::vector<std::string> names; // per plan
    std::vector<ComparedFigure> figures;
    // A plan the planner could not calculate: its reason, in plan order ("" for one that was).
    std::vector<std::string> faults;
    // The chart: one bar a year for each plan, as the plan's own graph draws it.
    std::string chartTitle;
    std::vector<std::string> yearLabels; // of the longest plan
    std::vector<std::vector<Money>> yearValues; // per plan; a shorter plan has fewer
};

// The value of a figure a plan has none of (its planner could not calculate it).
inline constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();

// A figure row of a planner's comparison: its heading, which end is better,
// how its differences are formatted and its plain decimals.
struct FigureRule {
    const char* heading;
    Better better;
    const char* differenceMask;
    int plainDecimals;
};

// A comparison of `plans` plans under `names` (empty for those not named),
// with a figure row for each rule, in order, nothing shown and no value yet,
// no fault and no bars.
Comparison StartComparison(std::string title, std::string chartTitle, std::vector<std::string> names, std::size_t plans,
    std::initializer_list<FigureRule> rules);

// What plan `plan` shows in figure row `row`, and the value compared.
void SetFigure(Comparison& comparison, int row, std::size_t plan, std::string shown, double value);

// Fills every row's differences, best marks and plain texts by its rule,
// once the shown texts and values are set.
void MarkFigures(Comparison& comparison);

// The comparison as the grid shows it and as Copy and "Save as CSV…" take it:
// a row per figure and, under it, a row of the differences against the first
// plan; a column per plan, then the best plan(s) of the row.
PlainTable ComparisonTable(const Comparison& comparison, bool plainFigures);

// The printed comparison: the header line, the title, then for every figure
// a line per plan with its name, the figure, the difference against the first
// plan and a mark at the best; a page footer and the title again at each page
// break. No figure is cut: the columns are as wide as the money range needs.
void PrintComparison(Printout& out, const AppState& state, const std::string& header, const Comparison& comparison);

} // namespace tv
