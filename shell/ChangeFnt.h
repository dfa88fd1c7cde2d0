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
class ChangeFnt : public QDialog {
public:
    ChangeFnt(AppState& state, const SettingsStore& store, QWidget* parent = nullptr);

    void Form_Load();
    void InCurrency_Click();
    void InCurrency_LostFocus();
    void InMyName_LostFocus();
    void Option1_Click();
    void Option2_Click();
    void ExitFonts_Click();

private:
    AppState& state_;
    const SettingsStore& store_;
    std::int16_t ClearOnKey = 0;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    InputBox* InCurrency;
    InputBox* InMyName;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* ExitFonts;
};

} // namespace tv
