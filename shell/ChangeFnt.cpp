#include "ChangeFnt.h"

#include "Accessibility.h"
#include "Controls.h"
#include "WindowConventions.h"
#include "Format.h"
#include "InputBox.h"
#include "Keyboard.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tv {

ChangeFnt::ChangeFnt(AppState& state, const SettingsStore& store, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , store_(store)
{
    setObjectName(QStringLiteral("ChangeFnt"));
    setWindowTitle(QStringLiteral("Personalize"));
    setModal(true);
    SetTwipsGeometry(this, 0, 0, 5700, 4500);
    setFixedSize(size());

    Label1 = AddLabel(this, QStringLiteral("Label1"), QString(), 240, 120, 5220, 60);
    Label1->setStyleSheet(QStringLiteral("background: navy;"));
    Label3 = AddLabel(this, QStringLiteral("Label3"), QStringLiteral(" Change Currency Symbol"), 240, 360, 3600, 360);
    InCurrency = AddControl<InputBox>(this, QStringLiteral("InCurrency"), 3960, 360, 600, 360);
    Label2 = AddLabel(this, QStringLiteral("Label2"), QStringLiteral(" Type in your name"), 240, 900, 3600, 360);
    InMyName = AddControl<InputBox>(this, QStringLiteral("InMyName"), 240, 1260, 5220, 360);

    Frame1 = AddControl<QGroupBox>(
        this, QStringLiteral("Frame1"), 240, 1800, 5220, 1300, QStringLiteral("Change Printer Font"));
    Option2 = AddControl<QRadioButton>(
        Frame1, QStringLiteral("Option2"), 240, 360, 4700, 360, QStringLiteral("Courier New 11 Point Font"));
    Option1 = AddControl<QRadioButton>(
        Frame1, QStringLiteral("Option1"), 240, 780, 4700, 360, QStringLiteral("Standard Printer Font"));

    ExitFonts = AddButton(this, QStringLiteral("ExitFonts"), QStringLiteral("E&xit to Menu"), 1500, 3400, 2700, 495);

    // Neither box takes a double quote: the settings file cannot hold one.
    // The first key typed after the focus arrives (or a click) replaces the symbol.
    for (InputBox* box : { InCurrency, InMyName })
        box->setFilter(KeyFilter::NoDoubleQuote);
    InCurrency->setTypeOver(true);
    InCurrency->onEditing([this] { return ClearOnKey == 1; });
    InCurrency->onStartEdit([this] { ClearOnKey = 1; });
    InCurrency->setNext(InMyName);
    InMyName->setNext(ExitFonts);
    // The same length the settings file's name is cut to when read.
    InMyName->setMaxLength(kNameBoxChars);

    InCurrency->onClick([this] { InCurrency_Click(); });
    InCurrency->onLeave([this] { InCurrency_LostFocus(); });
    InMyName->onLeave([this] { InMyName_LostFocus(); });
    // Only the exit button saves and leaves: Enter on an option must not reach
    // the dialog, which would press its first button.
    for (QRadioButton* option : { Option1, Option2 })
        OnKeyDown(option, [](int& key) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                key = 0;
        });
    connect(Option1, &QRadioButton::clicked, this, &ChangeFnt::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &ChangeFnt::Option2_Click);
    connect(ExitFonts, &QPushButton::clicked, this, &ChangeFnt::ExitFonts_Click);
    // Keyboard and screen reader: Tab follows the Enter chain, then the options.
    MarkDecorative(Label1);
    Label3->setBuddy(InCurrency);
    Label2->setBuddy(InMyName);
    SetTabOrder({ InCurrency, InMyName, ExitFonts, Option2, Option1 });
    SetCancelButton(this, ExitFonts);

    Form_Load();
}

void ChangeFnt::Form_Load()
{
    (state_.PrtFontChoice == 0 ? Option1 : Option2)->setChecked(true);
    // Trimmed first, so a saved " $" is shown as " $" and not cut to "  ".
    InCurrency->setText(
        QString::fromStdString(RightAlign(QString::fromStdString(state_.CurrencySymbol).trimmed().toStdString(), 2)));
    InMyName->setText(QString::fromStdString(state_.UserName));
    InCurrency->setFocus();
}

void ChangeFnt::InCurrency_Click()
{
    ClearOnKey = 1;
    InCurrency->clear();
}

void ChangeFnt::InCurrency_LostFocus()
{
    if (ClearOnKey == 1) {
        InCurrency->setText(QString::fromStdString(RightAlign(InCurrency->text().toStdString(), 2)));
        ClearOnKey = 0;
    }
}

void ChangeFnt::InMyName_LostFocus()
{
    state_.UserName = InMyName->text().toStdString();
    ClearOnKey = 0;
}

void ChangeFnt::Option1_Click()
{
    state_.PrtFontChoice = 0;
}

void ChangeFnt::Option2_Click()
{
    state_.PrtFontChoice = 1;
}

void ChangeFnt::ExitFonts_Click()
{
    // A box that still has the focus has not been left yet: take its text too.
    if (InCurrency->hasFocus())
        InCurrency_LostFocus();
    if (InMyName->hasFocus())
        InMyName_LostFocus();
    std::string symbol = InCurrency->text().toStdString();
    while (!symbol.empty() && symbol.back() == ' ')
        symbol.pop_back();
    // An emptied box (a click empties it) would leave amounts with no symbol
    // for the rest of the run, while the next start reads "$": use "$" now.
    state_.CurrencySymbol = symbol.empty() ? "$" : symbol;
    // An unwritable file is not reported: the settings still hold for this run.
    store_.save(state_);
    accept();
}

} // namespace tv
