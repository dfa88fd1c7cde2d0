#pragma once

#include "MortgageEngine.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tv {

class InputBox;

// The additional payments: one amount per year of the amortization period,
// typed as a year number and an amount. Amounts are stored in the mortgage
// window's table as soon as they are typed; OK counts them, Erase all zeroes them.
class PrePay : public QDialog {
public:
    PrePay(int years, ExtraPayments& extras, int& extraPayCount, QWidget* parent);

    void InYear_LostFocus();
    void InPayment_LostFocus();
    void UsePrePay_Click();
    void DoNotUse_Click();

private:
    int years_;
    ExtraPayments& extras_;
    int& extraPayCount_;
    int selectedYear_ = 0;

    InputBox* InYear;
    InputBox* InPayment;
    QTableWidget* Grid5;
    QPushButton* UsePrePay;
    QPushButton* DoNotUse;
    QLabel* Label1;
};

} // namespace tv
