#pragma once

#include "AppState.h"
#include "InputRules.h"
#include "MortgageEngine.h"
#include "MortgagePlan.h"
#include "TableText.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tv {

class InputBox;
class TextGridModel;

// The mortgage planner: inputs, the two choice lists, the computed figures
// and the amortization table, with the extra payments, the days-in-year
// choice, the payment dates, the printout and the graph. Any change of an
// input clears the results, so what is shown always belongs to the inputs.
class CdnMort : public QWidget {
public:
    CdnMort(AppState& state, QWidget* menu);
    ~CdnMort() override;

    void ClearResults();
    void BuildGridHeader();

    void InPrincipal_LostFocus();
    void InRate_LostFocus();
    void InTerm_LostFocus();
    void InRate_Click();
    void InTerm_Click();
    void Option1_Click();
    void Option2_Click();
    void DateNumber_Click();
    void ShowIRF_Click();
    void AddPrePay_Click();
    void Calc4_Click();
    void Help4_Click();
    void Ptr3_Click();
    void Graphs_Click();
    void ExitButt_Click();

    // The window's tables, for the tests.
    const MortInputs& inputs() const { return Inputs; }
    const ExtraPayments& extraPayments() const { return ExtraPaymentsTable; }
    const MortgageResult& result() const { return Result; }
    TableMode tableMode() const { return Mode; }
    TextGridModel* gridModel() const { return GridModel; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void hookInputBox(InputBox* box, KeyFilter filter, QWidget* next, void (CdnMort::*leave)());
    void hookChoiceList(QComboBox* list, QWidget* next);
    // Runs the engine on the current inputs and shows what it returns.
    void Calculate();
    MortgageRequest currentRequest() const;
    // The whole input set as a saved plan, and a plan's text put into the window.
    MortgagePlan currentPlan() const;
    bool openPlan(std::string_view text);
    // The grid's contents as plain cells, for copying and CSV.
    PlainTable shownSchedule() const;
    void showResultFields(const MortgageResult& result);
    void showWrongEntry();
    // Puts the grid back where the help text stood, emptied.
    void closeHelp();
    // A new days-in-year choice or first payment date: the window's, and the
    // run's for the next time the window opens.
    void takeDaysChoice(int choice);
    void takeFirstPayDate(const QDate& date);

    AppState& state_;
    QWidget* menu_;

    MortInputs Inputs;
    ExtraPayments ExtraPaymentsTable;
    MortgageResult Result;
    MortgageRequest LastRequest;
    int ExtraPayCount = 0;
    int DaysChoice = kDefaultDaysChoice;
    QDate FirstPayDate;
    TableMode Mode = TableMode::Yearly;
    bool ShowDates = false;
    bool EditPending = false;
    bool HelpShown = false; // the help text stands where the grid was
    // Years the graph and the printout may show; 0 = nothing calculated.
    std::int16_t GraphPointCount = 0;
    bool leaving_ = false;

    InputBox* InPrincipal;
    QComboBox* InRate;
    QComboBox* InTerm;
    QComboBox* Comperiod;
    QComboBox* FreqPmt;
    QLabel* InDays;
    QLabel* PeriodicR;
    QLabel* NumPmtsYear;
    QLabel* InMonthPI;
    QLabel* EndMortYear;
    QLabel* AllPayments;
    QLabel* TotSavd;
    QTableView* Grid4;
    TextGridModel* GridModel;
    QPlainTextEdit* TxtBox;
    QPushButton* Calc4;
    QPushButton* Help4;
    QPushButton* Ptr3;
    QPushButton* Graphs;
    QPushButton* ExitButt;
    QPushButton* AddPrePay;
    QPushButton* DateNumber;
    QPushButton* ShowIRF;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* PrincipalLabel;
    QLabel* RateLabel;
    QLabel* TermLabel;
};

} // namespace tv
