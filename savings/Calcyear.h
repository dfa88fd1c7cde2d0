#pragma once

#include "AppState.h"
#include "GrowthEngine.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tv {

class InputBox;

// The within-year calculator: what the same amount invested monthly,
// quarterly or semi-annually is worth at the end of the year, ready to be
// inserted as the savings planner's annual amount. Modal over the savings
// window, sharing its inputs and its editing flag.
class Calcyear : public QDialog {
public:
    // `showInserted` shows an inserted amount in the savings window's box.
    Calcyear(AppState& state, SavingsInputs& inputs, int& editPending, std::function<void(Money)> showInserted,
        QWidget* parent = nullptr);

    void Calc_Click();
    void Insert_Click();
    void ExitBut_Click();

    Money calculatorAmount() const { return CalculatorAmount; }

    // Closing the frame or Escape leaves the way ExitBut does.
    void reject() override;

private:
    void inDeposit_LostFocus();
    void inRate_LostFocus();

    AppState& state_;
    SavingsInputs& inputs_;
    int& EditPending;
    std::function<void(Money)> showInserted_;
    Money CalculatorAmount;

    QLabel* DepositLabel;
    InputBox* inDeposit;
    QLabel* RateLabel;
    InputBox* inRate;
    QLabel* InvestedLabel;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QLabel* ResultLabel;
    QLabel* ResultAnt;
    QPushButton* Calc;
    QPushButton* Insert;
    QPushButton* ExitBut;
};

} // namespace tv
