#pragma once

#include "DaysInYear.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tv {

// The days counted in a year for the two-weekly and weekly rates.
class DaysInYearDialog : public QDialog {
public:
    // Shows the window modal with the option `current` selected and returns
    // the index of the option last selected, or nullopt when none was. An
    // option counts as soon as it is selected, however the window is closed.
    static std::optional<int> ask(QWidget* parent, int current);

    explicit DaysInYearDialog(int current, QWidget* parent = nullptr);

    void onOptionChosen(int index);

private:
    std::optional<int> answer_;
    QGroupBox* optionsFrame;
    QRadioButton* options[kDaysOptions.size()];
    QPushButton* exitButton;
};

} // namespace tv
