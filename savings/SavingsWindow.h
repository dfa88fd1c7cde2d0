#pragma once

#include "AppState.h"
#include "GrowthEngine.h"

#include <QPointer>
#include <QWidget>

#include <string_view>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tv {
enum class PrintRoute;
}

namespace tv {

class QuickHelpPanel;
class TextGridModel;

// The savings planner: six inputs in editable drop-down boxes, the growth
// table in a grid, the within-year calculator, the graph, the printout and a
// quick-help text that takes the grid's place. Leaving it shows the menu again.
class SavingsWindow : public QWidget {
public:
    SavingsWindow(AppState& state, QWidget* menu);

    void load();
    void onCalculate();
    void onShowGraph();
    // Prints by the route asked: To Printer is the default one.
    void print(PrintRoute route);
    void onWithinYearCalculator();
    void onExit();
    void clearResults();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The six boxes, in the order of the Enter chain.
    enum Box { LumpSumBox, InvestmentBox, IncreaseBox, RateBox, InflationBox, YearsBox, BoxCount };

    void setupGrid();
    void emptyGrid();
    void showInput(Box box);
    void showValue(Box box, Money value);
    // A saved plan's text put into the six boxes; false when it is not one.
    bool openPlan(std::string_view text);
    void placeInputsLevelWithHelp();

    AppState& state_;
    QPointer<QWidget> menu_;

    SavingsInputs inputs_ {};
    GrowthTable table_; // the results shown; empty when there are none
    bool editPending_ = false; // an entry is under way: keys add to the box, leaving it stores the value

    QComboBox* boxes_[BoxCount] = {};
    QLabel* labels_[BoxCount] = {};
    QLabel* calculatorLabel;
    QPushButton* calculatorButton;
    QPushButton* calculateButton;
    QPushButton* graphButton;
    QPushButton* printButton;
    QPushButton* helpButton;
    QPushButton* exitButton;
    TextGridModel* gridModel_;
    QTableView* growthGrid;
    QuickHelpPanel* help_; // stands where the grid was
};

} // namespace tv
