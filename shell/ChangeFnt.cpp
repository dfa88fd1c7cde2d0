#include "ChangeFnt.h"

#include "Controls.h"
#include "Format.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tv {

ChangeFnt::ChangeFnt(AppState& state, const SettingsStore& store, QWidget* parent)
    : QDialog(parent), state_(state), store_(store)
{
    setObjectName(QStringLiteral("ChangeFnt"));
    setWindowTitle(QStringLiteral("Personalize"));
    setModal(true);
    SetTwipsGeometry(this, 0, 0, 5700, 4500);
    setFixedSize(size());

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetTwipsGeometry(Label1, 240, 120, 5220, 60);
    Label1->setStyleSheet(QStringLiteral("background: navy;"));

    Label3 = new QLabel(QStringLiteral(" Change Currency Symbol"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    SetTwipsGeometry(Label3, 240, 360, 3600, 360);
    InCurrency = new QLineEdit(this);
    InCurrency->setObjectName(QStringLiteral("InCurrency"));
    SetTwipsGeometry(InCurrency, 3960, 360, 600, 360);

    Label2 = new QLabel(QStringLiteral(" Type in your name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    SetTwipsGeometry(Label2, 240, 900, 3600, 360);
    InMyName = new QLineEdit(this);
    InMyName->setObjectName(QStringLiteral("InMyName"));
    SetTwipsGeometry(InMyName, 240, 1260, 5220, 360);

    Frame1 = new QGroupBox(QStringLiteral("Change Printer Font"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    SetTwipsGeometry(Frame1, 240, 1800, 5220, 1300);
    Option2 = new QRadioButton(QStringLiteral("Courier New 11 Point Font"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    SetTwipsGeometry(Option2, 240, 360, 4700, 360);
    Option1 = new QRadioButton(QStringLiteral("Standard Printer Font"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    SetTwipsGeometry(Option1, 240, 780, 4700, 360);

    ExitFonts = new QPushButton(QStringLiteral("E&xit to Menu"), this);
    ExitFonts->setObjectName(QStringLiteral("ExitFonts"));
    SetTwipsGeometry(ExitFonts, 1500, 3400, 2700, 495);

    for (QLineEdit* box : {InCurrency, InMyName})
        MakeInputBox(box);

    OnClick(InCurrency, [this] { InCurrency_Click(); });
    OnKeyPress(InCurrency, [this](int& k) { InCurrency_KeyPress(k); });
    OnLostFocus(InCurrency, [this] { InCurrency_LostFocus(); });
    OnKeyPress(InMyName, [this](int& k) { InMyName_KeyPress(k); });
    OnLostFocus(InMyName, [this] { InMyName_LostFocus(); });
    connect(Option1, &QRadioButton::clicked, this, &ChangeFnt::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &ChangeFnt::Option2_Click);
    connect(ExitFonts, &QPushButton::clicked, this, &ChangeFnt::ExitFonts_Click);
    ExitFonts->setAutoDefault(false);
    setTabOrder(InCurrency, InMyName);
    setTabOrder(InMyName, Option2);
    setTabOrder(Option2, Option1);
    setTabOrder(Option1, ExitFonts);

    Form_Load();
}

void ChangeFnt::Form_Load()
{
    (state_.PrtFontChoice == 0 ? Option1 : Option2)->setChecked(true);
    // Trimmed first, so a saved " $" is shown as " $" and not cut to "  ".
    InCurrency->setText(QString::fromStdString(RightAlign(QString::fromStdString(state_.CurrencySymbol)
                                                              .trimmed()
                                                              .toStdString(),
                                                          2)));
    InMyName->setText(QString::fromStdString(state_.UserName));
    InCurrency->setFocus();
}

void ChangeFnt::InCurrency_Click()
{
    ClearOnKey = 1;
    InCurrency->clear();
}

void ChangeFnt::InCurrency_KeyPress(int& keyAscii)
{
    if (keyAscii == KeyDoubleQuote) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == KeyEnter) {
        keyAscii = 0;
        InMyName->setFocus();
        return;
    }
    if (ClearOnKey == 0) {
        InCurrency->clear();
        ClearOnKey = 1;
    }
}

void ChangeFnt::InCurrency_LostFocus()
{
    if (ClearOnKey == 1) {
        InCurrency->setText(QString::fromStdString(RightAlign(InCurrency->text().toStdString(), 2)));
        ClearOnKey = 0;
    }
}

void ChangeFnt::InMyName_KeyPress(int& keyAscii)
{
    if (keyAscii == KeyDoubleQuote) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == KeyEnter) {
        keyAscii = 0;
        ExitFonts->setFocus();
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
    state_.CurrencySymbol = symbol;
    // An unwritable file is not reported: the settings still hold for this run.
    store_.save(state_);
    accept();
}

} // namespace tv
