#pragma once

#include "AppState.h"
#include "SettingsStore.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tv {

class InputBox;

// The "Personalize" window: currency symbol, printer font and the user's name.
// Leaving it with its exit button writes the settings file; closing the frame
// writes nothing (the option and name changes already hold in memory).
class SettingsWindow : public QDialog {
public:
    SettingsWindow(AppState& state, const SettingsStore& store, QWidget* parent = nullptr);

    void load();
    void onCurrencyClicked();
    bool takeCurrency();
    bool takeName();
    void onCourierChosen();
    void onStandardFontChosen();
    void onExit();

private:
    AppState& state_;
    const SettingsStore& store_;
    bool clearOnKey_ = false;

    QLabel* topRule;
    QLabel* nameLabel;
    QLabel* currencyLabel;
    InputBox* currencyBox;
    InputBox* nameBox;
    QGroupBox* fontFrame;
    QRadioButton* courierOption;
    QRadioButton* standardFontOption;
    QPushButton* exitButton;
};

} // namespace tv
