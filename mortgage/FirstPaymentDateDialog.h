#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace tv {

class InputBox;

// Asks for the date of the first mortgage payment.
class FirstPaymentDateDialog : public QDialog {
public:
    // Shows the window modal with `current` and returns the last date taken
    // from the box, or nullopt when none was. A date is taken as the box is
    // left, so it stands however the window is closed.
    static std::optional<QDate> ask(QWidget* parent, const QDate& current);

    explicit FirstPaymentDateDialog(const QDate& current, QWidget* parent = nullptr);

    bool takeDate();
    void onOk();

private:
    QDate shown_; // the date the box shows when it holds no entry
    std::optional<QDate> answer_;
    QLabel* promptLabel;
    InputBox* dateBox;
    QPushButton* okButton;
};

} // namespace tv
