#pragma once

#include "AppState.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class InputBox;

// Asks for the one line printed at the top of a report. The answer goes to
// ReportHeaderText: the typed line, or "1" when the printout is cancelled.
// Escape cancels like Cancel; closing the frame leaves ReportHeaderText as it was.
class NamInput : public QDialog {
public:
    explicit NamInput(AppState& state, QWidget* parent = nullptr);

    void Acept_Click();
    void NAcept_Click();

protected:
    // Escape is the keyboard's Cancel; closing the frame keeps the last header.
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppState& state_;
    QLabel* FName;
    InputBox* InFName;
    QPushButton* Acept;
    QPushButton* NAcept;
};

} // namespace tv
