/*
 * Runs a modal calculator for the value at year end of equal investments made during the year.
 * Leaving a box parses its text into Deposit or Rate, and Calc_Click works from those stored
 * values and the chosen option, not from the box texts. The outcome is kept in CalculatorAmount,
 * which Insert_Click hands to the caller. EditPending, shared by both boxes, marks an entry that
 * has begun and is not yet taken.
 */
#include "Calcyear.h"

#include "Controls.h"
#include "Keyboard.h"
#include "WindowConventions.h"
#include "Format.h"
#include "InputBox.h"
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

// The caller can get an amount in two ways: through showInserted while the calculator is still
// open, and as the return value once it has closed.
std::optional<Money> Calcyear::ask(
    QWidget* parent, const std::string& currencySymbol, std::function<void(Money)> showInserted)
{
    Calcyear calculator(currencySymbol, std::move(showInserted), parent);
    calculator.exec();
    return calculator.inserted();
}

Calcyear::Calcyear(std::string currencySymbol, std::function<void(Money)> showInserted, QWidget* parent)
    : QDialog(parent)
    , symbol_(std::move(currencySymbol))
    , showInserted_(std::move(showInserted))
{
    setObjectName(QStringLiteral("Calcyear"));
    setWindowTitle(QStringLiteral("Investments made during each Year"));
    setModal(true);
    SetTwipsGeometry(this, 0, 0, 5400, 3480);
    // Freezes the size, so it has to come after the geometry is set.
    setFixedSize(size());

    // Right-aligned texts padded with blanks line up only in a fixed pitch.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);

    DepositLabel
        = caption(this, QStringLiteral("DepositLabel"), QStringLiteral(" Amount of each Investment"), 120, 180, 2880);
    inDeposit = AddControl<InputBox>(this, QStringLiteral("inDeposit"), 3060, 150, 2160, 360);

    RateLabel
        = caption(this, QStringLiteral("RateLabel"), QStringLiteral(" Annual Interest/Growth (%)"), 120, 660, 2880);
    inRate = AddControl<InputBox>(this, QStringLiteral("inRate"), 3060, 630, 2160, 360);

    InvestedLabel = caption(this, QStringLiteral("InvestedLabel"), QStringLiteral("      Invested"), 120, 1140, 2880);
    Option1
        = AddControl<QRadioButton>(this, QStringLiteral("Option1"), 240, 1500, 1560, 330, QStringLiteral("Monthly"));
    Option2
        = AddControl<QRadioButton>(this, QStringLiteral("Option2"), 1860, 1500, 1560, 330, QStringLiteral("Quarterly"));
    Option3 = AddControl<QRadioButton>(
        this, QStringLiteral("Option3"), 3480, 1500, 1800, 330, QStringLiteral("Semiannually"));
    // Checking an option in code does not emit clicked, so opening the window starts no
    // calculation. The three buttons share a parent and exclude one another, which leaves one of
    // them checked.
    Option1->setChecked(true);

    ResultLabel
        = caption(this, QStringLiteral("ResultLabel"), QStringLiteral(" Amount at end of Year"), 120, 2100, 2880);
    ResultAnt = new QLabel(this);
    ResultAnt->setObjectName(QStringLiteral("ResultAnt"));
    ResultAnt->setFrameShape(QFrame::Panel);
    ResultAnt->setFrameShadow(QFrame::Sunken);
    ResultAnt->setFont(fixed);
    SetTwipsGeometry(ResultAnt, 3060, 2070, 2160, 360);

    Calc = button(this, QStringLiteral("Calc"), QStringLiteral("&Calculate"), 180);
    Insert = button(this, QStringLiteral("Insert"), QStringLiteral("&Insert"), 1920);
    ExitBut = button(this, QStringLiteral("ExitBut"), QStringLiteral("E&xit"), 3660);

    // Both boxes use the same flag: the first key sets it, and the leave handlers clear it once
    // the entry has been dealt with.
    for (InputBox* box : { inDeposit, inRate }) {
        box->setFont(fixed);
        box->setFilter(KeyFilter::Decimal);
        box->setTypeOver(true);
        // The first key of an entry empties the result too.
        box->onEditing([this] { return EditPending; });
        box->onStartEdit([this] {
            ResultAnt->clear();
            EditPending = true;
        });
    }
    // Keyboard and screen reader: the boxes and the result tied to their
    // labels. Tab goes from the rate to the options, as the savings help
    // tells ("Use Tab and DnArrow to select Option"), then to the commands.
    DepositLabel->setBuddy(inDeposit);
    RateLabel->setBuddy(inRate);
    ResultLabel->setBuddy(ResultAnt);
    inDeposit->setNext(inRate);
    // The rate's next control is Calc, while the tab order set below visits the three options
    // first.
    inRate->setNext(Calc);
    inDeposit->onLeave([this] { inDeposit_LostFocus(); });
    inRate->onLeave([this] { inRate_LostFocus(); });
    SetTabOrder({ inDeposit, inRate, Option1, Option2, Option3, Calc, Insert, ExitBut });

    connect(Calc, &QPushButton::clicked, this, &Calcyear::Calc_Click);
    for (QRadioButton* option : { Option1, Option2, Option3 })
        connect(option, &QRadioButton::clicked, this, &Calcyear::Calc_Click);
    connect(Insert, &QPushButton::clicked, this, &Calcyear::Insert_Click);
    connect(ExitBut, &QPushButton::clicked, this, &Calcyear::ExitBut_Click);
    SetCancelButton(this, ExitBut);
}

void Calcyear::inDeposit_LostFocus()
{
    // Without a started entry there is nothing to parse, so passing through the box leaves Deposit
    // and its text alone.
    if (!EditPending)
        return;
    if (const auto value = CaptureNumber(inDeposit->text().toStdString(), symbol_))
        Deposit = *value;
    else
        ShowMessage(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
    // The text is rewritten from Deposit in both cases, so a refused entry is replaced by the last
    // accepted amount.
    inDeposit->setText(QString::fromStdString(ShowNumber(Deposit, { true, "####,,###.00", 13, "" }, symbol_)));
    EditPending = false;
}

// Works as inDeposit_LostFocus does, for Rate: a refused entry keeps the previous rate and shows
// it again.
void Calcyear::inRate_LostFocus()
{
    if (!EditPending)
        return;
    if (const auto value = CaptureNumber(inRate->text().toStdString(), symbol_))
        Rate = *value;
    else
        ShowMessage(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
    inRate->setText(QString::fromStdString(ShowNumber(Rate, { false, "###.00", 15, "%" }, symbol_)));
    EditPending = false;
}

void Calcyear::Calc_Click()
{
    // Reset before the run, so that after one that yields no amount or overflows, Insert passes on
    // an empty amount and not the result of an earlier run.
    CalculatorAmount = Money();
    // The last case needs no test of its own: with neither of the first two options checked, the
    // third one is.
    const DepositFrequency frequency = Option1->isChecked() ? DepositFrequency::Monthly
        : Option2->isChecked()                              ? DepositFrequency::Quarterly
                                                            : DepositFrequency::Semiannually;
    try {
        const auto amount = WithinYearAmount(Deposit, Rate, DepositsPerYear(frequency));
        if (!amount)
            return;
        CalculatorAmount = *amount;
    } catch (const std::overflow_error&) {
        // No result of the failed run stays shown.
        ResultAnt->clear();
        ShowMessage(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
        return;
    }
    // The symbol is joined on before the padding, so it counts towards the 13 places; together
    // with the fixed-pitch font this keeps results of different lengths aligned on the right.
    ResultAnt->setText(QString::fromStdString(RightAlign(symbol_ + Format(CalculatorAmount, "####,,###.00"), 13)));
}

void Calcyear::Insert_Click()
{
    // The window stays open, so the user may calculate and insert again; inserted_ then holds the
    // latest amount. The callback is tested first because calling an empty std::function throws.
    inserted_ = CalculatorAmount;
    if (showInserted_)
        showInserted_(CalculatorAmount);
}

void Calcyear::ExitBut_Click()
{
    // The base class is named on purpose: the overridden reject calls this method, so an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// Escape and the frame's close button reach a QDialog through reject, so they leave by the same
// path as the Exit button. An amount already inserted is not withdrawn.
void Calcyear::reject()
{
    ExitBut_Click();
}

} // namespace tv
