#include "Calcyear.h"

#include "Controls.h"
#include "Keyboard.h"
#include "Format.h"
#include "Messages.h"
#include "WithinYear.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

namespace tv {

namespace {

QLabel* caption(QWidget* parent, const QString& name, const QString& text, int left, int top, int width)
{
    return AddLabel(parent, name, text, left, top, width, 330);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left)
{
    return AddButton(parent, name, text, left, 2760, 1560, 450);
}

} // namespace

Calcyear::Calcyear(AppState& state, SavingsInputs& inputs, int& editPending,
                   std::function<void(Money)> showInserted, QWidget* parent)
    : QDialog(parent), state_(state), inputs_(inputs), EditPending(editPending),
      showInserted_(std::move(showInserted))
{
    setObjectName(QStringLiteral("Calcyear"));
    setWindowTitle(QStringLiteral("Investments made during each Year"));
    setModal(true);
    SetTwipsGeometry(this, 0, 0, 5400, 3480);
    setFixedSize(size());

    // Right-aligned texts padded with blanks line up only in a fixed pitch.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);

    DepositLabel = caption(this, QStringLiteral("DepositLabel"), QStringLiteral(" Amount of each Investment"), 120,
                           180, 2880);
    inDeposit = AddControl<QLineEdit>(this, QStringLiteral("inDeposit"), 3060, 150, 2160, 360);

    RateLabel = caption(this, QStringLiteral("RateLabel"), QStringLiteral(" Annual Interest/Growth (%)"), 120, 660,
                        2880);
    inRate = AddControl<QLineEdit>(this, QStringLiteral("inRate"), 3060, 630, 2160, 360);

    InvestedLabel = caption(this, QStringLiteral("InvestedLabel"), QStringLiteral("      Invested"), 120, 1140, 2880);
    Option1 = AddControl<QRadioButton>(this, QStringLiteral("Option1"), 240, 1500, 1560, 330, QStringLiteral("Monthly"));
    Option2 = AddControl<QRadioButton>(this, QStringLiteral("Option2"), 1860, 1500, 1560, 330, QStringLiteral("Quarterly"));
    Option3 = AddControl<QRadioButton>(this, QStringLiteral("Option3"), 3480, 1500, 1800, 330, QStringLiteral("Semiannually"));
    Option1->setChecked(true);

    ResultLabel = caption(this, QStringLiteral("ResultLabel"), QStringLiteral(" Amount at end of Year"), 120, 2100,
                          2880);
    ResultAnt = new QLabel(this);
    ResultAnt->setObjectName(QStringLiteral("ResultAnt"));
    ResultAnt->setFrameShape(QFrame::Panel);
    ResultAnt->setFrameShadow(QFrame::Sunken);
    ResultAnt->setFont(fixed);
    SetTwipsGeometry(ResultAnt, 3060, 2070, 2160, 360);

    Calc = button(this, QStringLiteral("Calc"), QStringLiteral("&Calculate"), 180);
    Insert = button(this, QStringLiteral("Insert"), QStringLiteral("&Insert"), 1920);
    ExitBut = button(this, QStringLiteral("ExitBut"), QStringLiteral("E&xit"), 3660);

    for (QLineEdit* box : {inDeposit, inRate}) {
        MakeInputBox(box);
        box->setFont(fixed);
    }
    // Keyboard and screen reader: the boxes and the result tied to their
    // labels. Tab goes from the rate to the options, as the savings help
    // tells ("Use Tab and DnArrow to select Option"), then to the commands.
    DepositLabel->setBuddy(inDeposit);
    RateLabel->setBuddy(inRate);
    ResultLabel->setBuddy(ResultAnt);
    SetTabOrder({inDeposit, inRate, Option1, Option2, Option3, Calc, Insert, ExitBut});

    OnKeyPress(inDeposit, [this](int& k) { boxKeyPress(inDeposit, inRate, k); });
    OnKeyPress(inRate, [this](int& k) { boxKeyPress(inRate, Calc, k); });
    OnLostFocus(inDeposit, [this] { inDeposit_LostFocus(); });
    OnLostFocus(inRate, [this] { inRate_LostFocus(); });
    connect(Calc, &QPushButton::clicked, this, &Calcyear::Calc_Click);
    for (QRadioButton* option : {Option1, Option2, Option3})
        connect(option, &QRadioButton::clicked, this, &Calcyear::Calc_Click);
    connect(Insert, &QPushButton::clicked, this, &Calcyear::Insert_Click);
    connect(ExitBut, &QPushButton::clicked, this, &Calcyear::ExitBut_Click);
}

void Calcyear::boxKeyPress(QLineEdit* box, QWidget* next, int& keyAscii)
{
    if (keyAscii == KeyEnter) {
        keyAscii = 0;
        next->setFocus();
        return;
    }
    if (FilterDecimalKey(keyAscii) == 0)
        return;
    // The first key typed replaces what the box showed.
    if (EditPending == 0) {
        box->clear();
        ResultAnt->clear();
        EditPending = 1;
    }
}

void Calcyear::inDeposit_LostFocus()
{
    if (EditPending != 1)
        return;
    try {
        inputs_[CalculatorDepositSlot] = Money::fromDouble(LeadingNumber(inDeposit->text().toStdString()));
    } catch (const std::overflow_error&) {
        ShowMessage(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
    }
    inDeposit->setText(QString::fromStdString(
        RightAlign(state_.CurrencySymbol + Format(inputs_[CalculatorDepositSlot], "####,,###.00"), 13)));
    EditPending = 0;
}

void Calcyear::inRate_LostFocus()
{
    if (EditPending != 1)
        return;
    try {
        inputs_[CalculatorRateSlot] = Money::fromDouble(LeadingNumber(inRate->text().toStdString()));
    } catch (const std::overflow_error&) {
        ShowMessage(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
    }
    inRate->setText(QString::fromStdString(RightAlign(Format(inputs_[CalculatorRateSlot], "###.00"), 15) + "%"));
    EditPending = 0;
}

// A button pressed by its access key leaves the focus where it was; what
// is being typed must count all the same.
void Calcyear::commitPendingEdit()
{
    if (inDeposit->hasFocus())
        inDeposit_LostFocus();
    else if (inRate->hasFocus())
        inRate_LostFocus();
}

void Calcyear::Calc_Click()
{
    commitPendingEdit();
    CalculatorAmount = Money();
    const DepositFrequency frequency = Option1->isChecked()   ? DepositFrequency::Monthly
                                       : Option2->isChecked() ? DepositFrequency::Quarterly
                                                              : DepositFrequency::Semiannually;
    try {
        const auto amount = WithinYearAmount(inputs_[CalculatorDepositSlot], inputs_[CalculatorRateSlot],
                                             DepositsPerYear(frequency));
        if (!amount)
            return;
        CalculatorAmount = *amount;
    } catch (const std::overflow_error&) {
        ShowMessage(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
        return;
    }
    ResultAnt->setText(
        QString::fromStdString(RightAlign(state_.CurrencySymbol + Format(CalculatorAmount, "####,,###.00"), 13)));
}

void Calcyear::Insert_Click()
{
    inputs_[AnnualAmountSlot] = CalculatorAmount;
    if (showInserted_)
        showInserted_(CalculatorAmount);
}

void Calcyear::ExitBut_Click()
{
    inputs_[CalculatorRateSlot] = Money();
    inputs_[CalculatorDepositSlot] = Money();
    QDialog::reject();
}

void Calcyear::reject()
{
    ExitBut_Click();
}

} // namespace tv
