#pragma once

#include "Money.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tv {

class InputBox;

// The within-year calculator: what the same amount invested monthly,
// quarterly or semi-annually is worth at the end of the year, ready to be
// inserted as the savings planner's annual amount. Modal over the savings
// window; it keeps its own amount, rate and editing flag (each opening
// starts with empty boxes), and answers with the amount last inserted.
class Calcyear : public QDialog {
public:
    // Opens the calculator over `parent` until it is left; the amount last
    // inserted, or nullopt when none was. `showInserted` shows each inserted
    // amount in the opener's box at once, while the calculator stays open.
    static std::optional<Money> ask(
        QWidget* parent, const std::string& currencySymbol, std::function<void(Money)> showInserted);

    Calcyear(std::string currencySymbol, std::function<void(Money)> showInserted, QWidget* parent = nullptr);

    void Calc_Click();
    void Insert_Click();
    void ExitBut_Click();

    // The amount of each investment and the rate as stored from the boxes.
    Money deposit() const { return Deposit; }
    Money rate() const { return Rate; }
    std::optional<Money> inserted() const { return inserted_; }

    // Closing the frame or Escape leaves the way ExitBut does.
    void reject() override;

private:
    void inDeposit_LostFocus();
    void inRate_LostFocus();

    std::string symbol_;
    std::function<void(Money)> showInserted_;
    Money Deposit;
    Money Rate; // percent
    Money CalculatorAmount; // the last result, kept for Insert
    bool EditPending = false; // an entry is under way: keys add to the box
    std::optional<Money> inserted_;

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
