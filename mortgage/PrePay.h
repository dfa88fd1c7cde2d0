#pragma once

#include "MortgageEngine.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tv {

class InputBox;

// What the additional-payments window hands back.
struct PrePayAnswer {
    // The amounts as the window leaves them: an amount is kept as soon as it
    // is typed, however the window is closed.
    ExtraPayments extras;
    // Years 1..N with an amount, counted by OK (0 after Erase all); nullopt
    // when the window was closed by its frame, which keeps the earlier count.
    std::optional<int> count;
};

// The additional payments: one amount per year of the amortization period,
// typed as a year number and an amount. OK counts them, Erase all zeroes them.
class PrePay : public QDialog {
public:
    // Shows the window modal for a period of `years` with the amounts `extras`.
    static PrePayAnswer ask(QWidget* parent, int years, const ExtraPayments& extras);

    PrePay(int years, const ExtraPayments& extras, QWidget* parent = nullptr);
    // The answer so far; complete once the window has closed.
    const PrePayAnswer& answer() const { return answer_; }

    void InYear_LostFocus();
    void InPayment_LostFocus();
    void UsePrePay_Click();
    void DoNotUse_Click();

private:
    int years_;
    PrePayAnswer answer_;
    int selectedYear_ = 0;

    InputBox* InYear;
    InputBox* InPayment;
    QTableWidget* Grid5;
    QPushButton* UsePrePay;
    QPushButton* DoNotUse;
    QLabel* Label1;
};

} // namespace tv
