#include "SettingsWindow.h"

#include "Accessibility.h"
#include "Controls.h"
#include "WindowConventions.h"
#include "Format.h"
#include "InputBox.h"
#include "Keyboard.h"
#include "Messages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tv {

SettingsWindow::SettingsWindow(AppState& state, const SettingsStore& store, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , store_(store)
{
    SetUpModalWindow(this, QStringLiteral("ChangeFnt"), QStringLiteral("Personalize"), 5700, 4500);
    setFixedSize(size());

    topRule = AddLabel(this, QStringLiteral("Label1"), QString(), 240, 120, 5220, 60);
    topRule->setStyleSheet(QStringLiteral("background: navy;"));
    currencyLabel
        = AddLabel(this, QStringLiteral("Label3"), QStringLiteral(" Change Currency Symbol"), 240, 360, 3600, 360);
    currencyBox = AddControl<InputBox>(this, QStringLiteral("InCurrency"), 3960, 360, 600, 360);
    nameLabel = AddLabel(this, QStringLiteral("Label2"), QStringLiteral(" Type in your name"), 240, 900, 3600, 360);
    nameBox = AddControl<InputBox>(this, QStringLiteral("InMyName"), 240, 1260, 5220, 360);

    fontFrame = AddControl<QGroupBox>(
        this, QStringLiteral("Frame1"), 240, 1800, 5220, 1300, QStringLiteral("Change Printer Font"));
    standardFontOption = AddControl<QRadioButton>(
        fontFrame, QStringLiteral("Option2"), 240, 360, 4700, 360, QStringLiteral("Courier New 11 Point Font"));
    courierOption = AddControl<QRadioButton>(
        fontFrame, QStringLiteral("Option1"), 240, 780, 4700, 360, QStringLiteral("Standard Printer Font"));

    exitButton = AddButton(this, QStringLiteral("ExitFonts"), QStringLiteral("E&xit to Menu"), 1500, 3400, 2700, 495);

    // Neither box takes a double quote: the settings file cannot hold one.
    // The first key typed after the focus arrives (or a click) replaces the symbol.
    for (InputBox* box : { currencyBox, nameBox })
        box->setFilter(KeyFilter::NoDoubleQuote);
    currencyBox->setTypeOver(true);
    currencyBox->shareEditing(clearOnKey_);
    currencyBox->setNext(nameBox);
    nameBox->setNext(exitButton);
    // The same length the settings file's name is cut to when read.
    nameBox->setMaxLength(kNameBoxChars);

    currencyBox->onClick([this] { onCurrencyClicked(); });
    currencyBox->onCapture([this] { return takeCurrency(); });
    nameBox->onCapture([this] { return takeName(); });
    // Only the exit button saves and leaves: Enter on an option must not reach
    // the dialog, which would press its first button.
    for (QRadioButton* option : { courierOption, standardFontOption })
        OnKeyDown(option, [](int& key) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                key = 0;
        });
    connect(courierOption, &QRadioButton::clicked, this, &SettingsWindow::onCourierChosen);
    connect(standardFontOption, &QRadioButton::clicked, this, &SettingsWindow::onStandardFontChosen);
    connect(exitButton, &QPushButton::clicked, this, &SettingsWindow::onExit);
    // Keyboard and screen reader: Tab follows the Enter chain, then the options.
    MarkDecorative(topRule);
    currencyLabel->setBuddy(currencyBox);
    nameLabel->setBuddy(nameBox);
    SetTabOrder({ currencyBox, nameBox, exitButton, standardFontOption, courierOption });
    SetCancelButton(this, exitButton);

    load();
}

void SettingsWindow::load()
{
    (state_.printerFontChoice == 0 ? courierOption : standardFontOption)->setChecked(true);
    // Trimmed first, so a saved " $" is shown as " $" and not cut to "  ".
    currencyBox->setText(
        QString::fromStdString(RightAlign(QString::fromStdString(state_.currencySymbol).trimmed().toStdString(), 2)));
    nameBox->setText(QString::fromStdString(state_.userName));
    currencyBox->setFocus();
}

void SettingsWindow::onCurrencyClicked()
{
    clearOnKey_ = true;
    currencyBox->clear();
}

bool SettingsWindow::takeCurrency()
{
    if (clearOnKey_) {
        currencyBox->setText(QString::fromStdString(RightAlign(currencyBox->text().toStdString(), 2)));
        clearOnKey_ = false;
    }
    return true;
}

bool SettingsWindow::takeName()
{
    state_.userName = nameBox->text().toStdString();
    clearOnKey_ = false;
    return true;
}

void SettingsWindow::onCourierChosen()
{
    state_.printerFontChoice = 0;
}

void SettingsWindow::onStandardFontChosen()
{
    state_.printerFontChoice = 1;
}

void SettingsWindow::onExit()
{
    // A box that still has the focus has not been left yet: take its text too.
    if (InputBox* box = InputBox::OfFocus(focusWidget()))
        box->leave();
    std::string symbol = currencyBox->text().toStdString();
    while (!symbol.empty() && symbol.back() == ' ')
        symbol.pop_back();
    // An emptied box (a click empties it) would leave amounts with no symbol
    // for the rest of the run, while the next start reads "$": use "$" now.
    state_.currencySymbol = symbol.empty() ? "$" : symbol;
    // The settings hold for this run either way; a file that cannot be
    // written is told once, so that the user knows the next start will not
    // have them.
    FileError error;
    if (!store_.save(state_, &error) && store_.firstFailure())
        ShowMessage(this,
            SaveFailureText(QStringLiteral("settings"), store_.path(), error)
                + QStringLiteral(" They hold until the program is closed."),
            QStringLiteral("Saving Error"));
    accept();
}

} // namespace tv
