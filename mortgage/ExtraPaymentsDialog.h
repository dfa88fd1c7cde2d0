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
struct ExtraPaymentsAnswer {
    // The amounts as the window leaves them: an amount is kept as soon as it
    // is typed, however the window is closed.
    ExtraPayments extras;
    // Years 1..N with an amount, counted by OK (0 after Erase all); nullopt
    // when the window was closed by its frame, which keeps the earlier count.
    std::optional<int> count;
};

// The additional payments: one amount per year of the amortization period,
// typed as a year number and an amount. OK counts them, Erase all zeroes them.
class ExtraPaymentsDialog : public QDialog {
public:
    // Shows the window modal for a period of `years` with the amounts `extras`.
    static ExtraPaymentsAnswer ask(QWidget* parent, int years, const ExtraPayments& extras);

    ExtraPaymentsDialog(int years, const ExtraPayments& extras, QWidget* parent = nullptr);

    bool takeYear();
    bool takePayment();
    void onOk();
    void onEraseAll();

private:
    int years_;
    ExtraPaymentsAnswer answer_;
    int selectedYear_ = 0;

    InputBox* yearBox;
    InputBox* paymentBox;
    QTableWidget* paymentsGrid;
    QPushButton* okButton;
    QPushButton* eraseAllButton;
    QLabel* promptLabel;
};

} // namespace tv
