/*
 * Compares several plans figure by figure and gives the result as a plain table or a printout.
 * StartComparison sizes everything for the number of plans, SetFigure fills in texts and values,
 * and MarkFigures derives the differences and the best marks. That step must come before either
 * output function, since both index lists that only it fills, and again after any later SetFigure.
 * The first plan is the base of the differences, and a value that is NaN counts as missing.
 */
#include "Comparison.h"

#include "Format.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Adds only the plus sign; zero and negative differences are returned as Format wrote them.
std::string signedText(double difference, const char* mask)
{
    const std::string text = Format(difference, mask);
    if (difference > 0)
        return "+" + text;
    return text;
}

std::string daysText(double days)
{
    // Rounded before the sign and the plural are chosen: 0.4 gives "0 days", -1.2 gives "-1 day"
    // and 31 gives "+31 days".
    const long long whole = std::llround(days);
    if (whole == 0)
        return "0 days";
    return (whole > 0 ? "+" : "") + std::to_string(whole) + (std::llabs(whole) == 1 ? " day" : " days");
}

const std::string kRule(72, '_');

} // namespace

Comparison StartComparison(std::string title, std::string chartTitle, std::vector<std::string> names, std::size_t plans,
    std::initializer_list<FigureRule> rules)
{
    Comparison comparison;
    comparison.title = std::move(title);
    comparison.chartTitle = std::move(chartTitle);
    comparison.names = std::move(names);
    // Surplus names are dropped and missing ones become empty, so names, faults and each figure's
    // lists have the same length.
    comparison.names.resize(plans);
    comparison.faults.assign(plans, std::string());
    comparison.yearValues.assign(plans, {});
    for (const FigureRule& rule : rules) {
        ComparedFigure figure;
        figure.heading = rule.heading;
        figure.better = rule.better;
        figure.differenceMask = rule.differenceMask;
        figure.plainDecimals = rule.plainDecimals;
        figure.shown.assign(plans, std::string());
        figure.values.assign(plans, kNoFigure);
        comparison.figures.push_back(std::move(figure));
    }
    return comparison;
}

// The row is the rule's place in the list given to StartComparison, and plans count from 0. Both
// must be in range, as the indexing does not check them.
void SetFigure(Comparison& comparison, int row, std::size_t plan, std::string shown, double value)
{
    ComparedFigure& figure = comparison.figures[static_cast<std::size_t>(row)];
    figure.shown[plan] = std::move(shown);
    figure.values[plan] = value;
}

namespace {

void markFigure(ComparedFigure& figure)
{
    const Better better = figure.better;
    const std::size_t plans = figure.values.size();
    // The derived lists are rebuilt from scratch, so marking twice does no harm.
    figure.differences.assign(plans, std::string());
    figure.best.assign(plans, false);
    figure.plain.assign(plans, std::string());
    if (plans == 0)
        return;
    for (std::size_t p = 0; p < plans; ++p) {
        if (std::isnan(figure.values[p]))
            continue;
        // The value behind an Earlier figure is a count of days, unreadable as a plain number, so
        // the shown text is used instead.
        figure.plain[p]
            = better == Better::Earlier ? figure.shown[p] : PlainNumber(figure.values[p], figure.plainDecimals);
        // The first plan has no difference from itself, and when its value is missing no plan gets
        // one.
        if (p == 0 || std::isnan(figure.values[0]))
            continue;
        const double difference = figure.values[p] - figure.values[0];
        figure.differences[p]
            = better == Better::Earlier ? daysText(difference) : signedText(difference, figure.differenceMask);
    }
    if (better == Better::None)
        return;
    std::optional<double> bestValue;
    for (const double value : figure.values) {
        if (std::isnan(value))
            continue;
        // Lower and earlier both mean the smaller value, so only Higher needs its own test.
        if (!bestValue || (better == Better::Higher ? value > *bestValue : value < *bestValue))
            bestValue = value;
    }
    if (!bestValue)
        return;
    // Every plan that holds the best value is marked; when all hold it, none is better.
    int marked = 0;
    // Exact comparison works because bestValue is a copy of one of these values. With lower
    // better, 300, 250, 250 marks the last two, and 250, 250 marks none. A missing value counts
    // among the plans, so 250, NaN, 250 keeps both marks. A single plan is never marked.
    for (std::size_t p = 0; p < plans; ++p) {
        figure.best[p] = !std::isnan(figure.values[p]) && figure.values[p] == *bestValue;
        marked += figure.best[p] ? 1 : 0;
    }
    if (marked == static_cast<int>(plans))
        figure.best.assign(plans, false);
}

} // namespace

void MarkFigures(Comparison& comparison)
{
    for (ComparedFigure& figure : comparison.figures)
        markFigure(figure);
}

PlainTable ComparisonTable(const Comparison& comparison, bool plainFigures)
{
    PlainTable table;
    table.headings.push_back("Figure");
    for (const std::string& name : comparison.names)
        table.headings.push_back(name);
    table.headings.push_back("Best");
    const int plans = static_cast<int>(comparison.names.size());
    int row = 0;
    // Each figure takes two rows, values above differences, so after three figures the faults go
    // to row 6. Column 0 holds the headings, plan p is in column p + 1 and the best names come
    // last.
    for (const ComparedFigure& figure : comparison.figures) {
        table.put(row, 0, figure.heading);
        table.put(row + 1, 0, "  against " + (comparison.names.empty() ? std::string() : comparison.names.front()));
        std::string best;
        for (int p = 0; p < plans && p < static_cast<int>(figure.shown.size()); ++p) {
            const auto at = static_cast<std::size_t>(p);
            table.put(row, p + 1, plainFigures ? figure.plain[at] : figure.shown[at]);
            table.put(row + 1, p + 1, figure.differences[at]);
            if (figure.best[at])
                best += (best.empty() ? "" : ", ") + comparison.names[at];
        }
        table.put(row, plans + 1, best);
        row += 2;
    }
    for (int p = 0; p < plans && p < static_cast<int>(comparison.faults.size()); ++p) {
        if (!comparison.faults[static_cast<std::size_t>(p)].empty())
            table.put(row, p + 1, comparison.faults[static_cast<std::size_t>(p)]);
    }
    return table;
}

void PrintComparison(Printout& out, const AppState& state, const std::string& header, const Comparison& comparison)
{
    StartReport(out, state, header);
    out.tab(25).text(comparison.title);
    out.endLine();
    out.tab(2).text(kRule);
    out.endLine();
    out.endLine();
    out.setLineCount(6);
    // The callback refers to the caller's comparison rather than a copy, so that object must live
    // as long as the printout may start pages.
    out.setPageHeadings(
        [&comparison](Printout& page) {
            page.endLine();
            page.tab(25).text(comparison.title);
            page.endLine();
            page.endLine();
        },
        4);
    const int plans = static_cast<int>(comparison.names.size());
    // A figure needs plans + 2 counted lines: its heading, one for each plan and a closing blank.
    // With three plans and, say, 60 lines to a page, it still fits after 55 lines but moves to a
    // new page after 56.
    for (const ComparedFigure& figure : comparison.figures) {
        // A figure's lines stay on one page.
        if (out.lineCount() % out.linesPerPage() + plans + 2 > out.linesPerPage())
            out.breakPage();
        out.tab(2).text(figure.heading);
        out.endCountedLine();
        for (int p = 0; p < plans; ++p) {
            const auto at = static_cast<std::size_t>(p);
            // The columns are tight: 18 characters from column 7 end at 24, and the 22-wide fields
            // at 26 and 49 end at 47 and 70, ahead of the mark at 72.
            out.tab(4).text(std::to_string(p + 1)).tab(7).text(LeftChars(comparison.names[at], 18));
            out.tab(26).figure(figure.shown[at], 22);
            out.tab(49).figure(figure.differences[at], 22);
            if (figure.best[at])
                out.tab(72).text("*");
            out.endCountedLine();
        }
        out.endCountedLine();
    }
    out.tab(2).text(kRule);
    out.endLine();
    out.tab(2).text("* the best of the row; differences are against plan 1.");
    out.endLine();
    // Faults follow the closing rule, each with its plan's number and full name, since the rows
    // above cut the name short.
    for (int p = 0; p < plans; ++p) {
        const auto at = static_cast<std::size_t>(p);
        if (at < comparison.faults.size() && !comparison.faults[at].empty()) {
            out.tab(2).text(std::to_string(p + 1) + " " + comparison.names[at] + ": " + comparison.faults[at]);
            out.endLine();
        }
    }
    EndPrintout(out);
}

} // namespace tv
