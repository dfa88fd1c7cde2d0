#pragma once

#include "AppState.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class InputBox;

// Asks for the number of the budget record to change or to delete. The
// question follows DeleteMode (which it resets to 0); the answer goes to
// SelectedRecord, 0 meaning none.
class InRecNum : public QDialog {
public:
    explicit InRecNum(AppState& state, QWidget* parent = nullptr);

    void Form_Load();
    void Accept_Click();
    void NoAccept_Click();

protected:
    void reject() override; // Escape and the frame's close button answer "none"

private:
    AppState& state_;
    QLabel* Label1;
    InputBox* CurVal;
    QPushButton* NoAccept;
    QPushButton* Accept;
};

} // namespace tv
