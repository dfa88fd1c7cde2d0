#pragma once

#include "AppState.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class InputBox;

// Asks for the date of the first mortgage payment, kept as text in the short
// date form in state.FirstPayDate.
class DateInput : public QDialog {
public:
    DateInput(AppState& state, QWidget* parent);

    void InDate_LostFocus();
    void OkExit_Click();

private:
    QString shownDate() const;

    AppState& state_;
    int firstKey_ = 0;
    QLabel* Label1;
    InputBox* InDate;
    QPushButton* OkExit;
};

} // namespace tv
