#pragma once

#include "AppState.h"
#include "Comparison.h"
#include "PrinterChoice.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QListWidget;
class QPushButton;
class QTableView;

namespace tv {

class BarChart;
class PlanCommands;
class TextGridModel;

// What a planner's comparison needs to know of its plans.
struct ComparisonKind {
    QString noun; // "mortgage plan"
    QString suffix; // "mtg"
    QString reportName; // the printout's and the CSV's suggested name
    // Whether a plan file's text is a whole, valid plan of this kind.
    std::function<bool(std::string_view text)> isPlan;
    // The plans (file texts, each valid) side by side under their names.
    std::function<Comparison(const std::vector<std::string>& texts, const std::vector<std::string>& names)> compare;
};

inline constexpr int kMaxComparedPlans = 4;

// "Compare Plans": two to four plans side by side. The first is the plan the
// planner window holds; further plans come from plan files or are copies of
// the first, edited here as plan text. The grid shows every figure with its
// difference against the first plan and the best plan of the row; the chart
// draws each plan's yearly balance or value beside the others'. The grid
// copies and saves as CSV, the chart copies and saves as PNG or SVG, To
// Printer prints the comparison.
class ComparisonWindow : public QWidget {
public:
    ComparisonWindow(QWidget* planner, AppState& state, ComparisonKind kind, std::string firstPlan);

    // Adds a plan (its file text) under a name; false, with a message, when
    // it is not a plan of this kind or four are shown already.
    bool addPlan(const std::string& text, const std::string& name, bool copy = false);
    bool addFile(const QString& path);
    void addCopy();
    // Replaces a copy's text; false (nothing changed) when it is not a plan.
    bool editPlan(int index, const std::string& text);
    void removePlan(int index);
    void onAddFile();
    void onEdit();
    // The printout by the route asked: To Printer's, the print dialog or the preview.
    void print(PrintRoute route);

private:
    void refresh();
    int selectedPlan() const;
    PlainTable gridTable(bool plainFigures) const;

    AppState& state_;
    ComparisonKind kind_;
    std::vector<std::string> texts_;
    std::vector<std::string> names_;
    std::vector<bool> copies_;
    int copiesMade_ = 0;
    Comparison comparison_;

    QListWidget* planList;
    QPushButton* addFileButton;
    QPushButton* addCopyButton;
    QPushButton* editButton;
    QPushButton* removeButton;
    QTableView* grid;
    TextGridModel* model_;
    BarChart* chart_;
    QPushButton* printButton;
    QPushButton* closeButton;
};

// "Com&pare plans…" (Ctrl+M) of a planner window with plan commands, after
// them in its context menu: opens a comparison window on the plan the window
// holds (a value still being typed taken first).
void AttachCompareCommand(QWidget* window, AppState& state, ComparisonKind kind);

// The comparison of a planner whose plan files `read` gives as `Plan`s
// (std::optional<Plan>, empty for a text that is not one) and `compare` lays
// side by side under their names with the currency symbol of `state`.
template <typename Plan, typename Read, typename Compare>
ComparisonKind PlansCompared(
    QString noun, QString suffix, QString reportName, const AppState& state, Read read, Compare compare)
{
    return { std::move(noun), std::move(suffix), std::move(reportName),
        [read](std::string_view text) { return read(text).has_value(); },
        [&state, read, compare](const std::vector<std::string>& texts, const std::vector<std::string>& names) {
            std::vector<Plan> plans;
            for (const std::string& text : texts)
                plans.push_back(read(text).value_or(Plan {}));
            return compare(plans, names, state.currencySymbol);
        } };
}

} // namespace tv
