#pragma once

#include "AppState.h"
#include "InputRules.h"
#include "MortgageEngine.h"
#include "MortgagePlan.h"
#include "TableText.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tv {
enum class PrintRoute;
}

namespace tv {

class InputBox;
class QuickHelpPanel;
struct ScheduleGrid;
class TextGridModel;

// The mortgage planner: inputs, the two choice lists, the computed figures
// and the amortization table, with the extra payments, the days-in-year
// choice, the payment dates, the printout and the graph. Any change of an
// input clears the results, so what is shown always belongs to the inputs.
class MortgageWindow : public QWidget {
public:
    MortgageWindow(AppState& state, QWidget* menu);
    ~MortgageWindow() override;

    void clearResults();
    void buildGridHeader();

    void onRateClicked();
    void onTermClicked();
    void onYearlyChosen();
    void onPerPaymentChosen();
    void onFirstPaymentDate();
    void onDaysInYear();
    void onExtraPayments();
    void onCalculate();
    // Prints by the route asked: To Printer is the default one.
    void print(PrintRoute route);
    void onShowGraph();
    void onExit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void hookInputBox(InputBox* box, KeyFilter filter, QWidget* next, const NumberRule& rule, Money& value);
    void hookChoiceList(QComboBox* list, QWidget* next);
    // Runs the engine on the current inputs and shows what it returns.
    void calculate();
    MortgageRequest currentRequest() const;
    // The whole input set as a saved plan, and a plan's text put into the window.
    MortgagePlan currentPlan() const;
    bool openPlan(std::string_view text);
    // The grid's contents as plain cells, for copying and CSV.
    PlainTable shownSchedule() const;
    void showResultFields(const MortgageResult& result);
    // The heading of the grid's first column, for the table mode and date
    // display chosen and whether the grid holds a calculated table.
    void showGridHeading(bool holdsTable);
    // A new days-in-year choice or first payment date: the window's, and the
    // run's for the next time the window opens.
    void takeDaysChoice(int choice);
    void takeFirstPayDate(const QDate& date);

    AppState& state_;
    QWidget* menu_;

    MortgageInputs inputs_;
    ExtraPayments extraPayments_;
    MortgageResult result_;
    // What the schedule grid's cells are made from (its storage kept from
    // one calculation to the next).
    std::shared_ptr<ScheduleGrid> grid_;
    MortgageRequest lastRequest_;
    int extraPayCount_ = 0;
    int daysChoice_ = kDefaultDaysChoice;
    QDate firstPayDate_;
    TableMode mode_ = TableMode::Yearly;
    bool showDates_ = false;
    bool editPending_ = false;
    // Years the graph and the printout may show; 0 = nothing calculated.
    std::int16_t graphPointCount_ = 0;
    bool leaving_ = false;

    InputBox* principalBox;
    QComboBox* rateList;
    QComboBox* termList;
    QComboBox* compoundingList;
    QComboBox* frequencyList;
    QLabel* daysInYearField;
    QLabel* rateFactorField;
    QLabel* paymentsPerYearField;
    QLabel* paymentField;
    QLabel* yearsToFinalField;
    QLabel* totalPaidField;
    QLabel* interestSavedField;
    QTableView* scheduleGrid;
    TextGridModel* gridModel_;
    QuickHelpPanel* help_; // stands where the grid was
    QPushButton* calculateButton;
    QPushButton* helpButton;
    QPushButton* printButton;
    QPushButton* graphButton;
    QPushButton* exitButton;
    QPushButton* extraPaymentsButton;
    QPushButton* firstDateButton;
    QPushButton* daysInYearButton;
    QGroupBox* tableModeFrame;
    QRadioButton* yearlyOption;
    QRadioButton* perPaymentOption;
    QLabel* principalLabel;
    QLabel* rateLabel;
    QLabel* termLabel;
};

} // namespace tv
