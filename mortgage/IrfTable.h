#pragma once

#include "AppState.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tv {

// The days counted in a year for the two-weekly and weekly rates. The choice
// is the application's, so it outlives this window and the mortgage window.
class IrfTable : public QDialog {
public:
    IrfTable(AppState& state, QWidget* parent);

    void IRFactor_Click(int index);

private:
    AppState& state_;
    QGroupBox* Frame1;
    QRadioButton* IRFactor[7];
    QPushButton* ExitMort;
};

} // namespace tv
