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
class WithinYearCalculator : public QDialog {
public:
    // Opens the calculator over `parent` until it is left; the amount last
    // inserted, or nullopt when none was. `showInserted` shows each inserted
    // amount in the opener's box at once, while the calculator stays open.
    static std::optional<Money> ask(
        QWidget* parent, const std::string& currencySymbol, std::function<void(Money)> showInserted);

    WithinYearCalculator(
        std::string currencySymbol, std::function<void(Money)> showInserted, QWidget* parent = nullptr);

    void onCalculate();
    void onInsert();
    void onExit();

    // Closing the frame or Escape leaves the way exitButton does.
    void reject() override;

private:
    std::string symbol_;
    std::function<void(Money)> showInserted_;
    Money deposit_;
    Money rate_; // percent
    Money lastResult_; // the last result, kept for insertButton
    bool editPending_ = false; // an entry is under way: keys add to the box
    std::optional<Money> inserted_;

    QLabel* depositLabel;
    InputBox* depositBox;
    QLabel* rateLabel;
    InputBox* rateBox;
    QLabel* investedLabel;
    QRadioButton* monthlyOption;
    QRadioButton* quarterlyOption;
    QRadioButton* semiannualOption;
    QLabel* resultLabel;
    QLabel* resultField;
    QPushButton* calculateButton;
    QPushButton* insertButton;
    QPushButton* exitButton;
};

} // namespace tv
