/*
 * Shows a modal dialog that turns a repeated deposit into one yearly amount and hands it back to
 * the planner. The boxes store into deposit_ and rate_; a calculation leaves its outcome in
 * lastResult_, which Insert passes on. Insert keeps the dialog open: it notes the amount in
 * inserted_ and tells the caller's function at once, and ask returns inserted_ when the dialog
 * ends, whichever way it was closed.
 */
#include "WithinYearCalculator.h"

#include "Controls.h"
#include "Keyboard.h"
#include "WindowConventions.h"
#include "Format.h"
#include "InputBox.h"
#include "SavingsBoxes.h"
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

// The dialog lives on the stack and exec does not return until it is closed, so the function given
// may use the caller's objects by reference. The return value of exec is not used; inserted_ tells
// whether an amount was taken.
std::optional<Money> WithinYearCalculator::ask(
    QWidget* parent, const std::string& currencySymbol, std::function<void(Money)> showInserted)
{
    WithinYearCalculator calculator(currencySymbol, std::move(showInserted), parent);
    calculator.exec();
    return calculator.inserted_;
}

WithinYearCalculator::WithinYearCalculator(
    std::string currencySymbol, std::function<void(Money)> showInserted, QWidget* parent)
    : QDialog(parent)
    , symbol_(std::move(currencySymbol))
    , showInserted_(std::move(showInserted))
{
    SetUpModalWindow(this, QStringLiteral("Calcyear"), QStringLiteral("Investments made during each Year"), 5400, 3480);
    setFixedSize(size());

    // Right-aligned texts padded with blanks line up only in a fixed pitch.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    fixed = GrownFont(this, fixed);

    depositLabel
        = caption(this, QStringLiteral("DepositLabel"), QStringLiteral(" Amount of each Investment"), 120, 180, 2880);
    depositBox = AddControl<InputBox>(this, QStringLiteral("inDeposit"), 3060, 150, 2160, 360);

    rateLabel
        = caption(this, QStringLiteral("RateLabel"), QStringLiteral(" Annual Interest/Growth (%)"), 120, 660, 2880);
    rateBox = AddControl<InputBox>(this, QStringLiteral("inRate"), 3060, 630, 2160, 360);

    investedLabel = caption(this, QStringLiteral("InvestedLabel"), QStringLiteral("      Invested"), 120, 1140, 2880);
    monthlyOption
        = AddControl<QRadioButton>(this, QStringLiteral("Option1"), 240, 1500, 1560, 330, QStringLiteral("Monthly"));
    quarterlyOption
        = AddControl<QRadioButton>(this, QStringLiteral("Option2"), 1860, 1500, 1560, 330, QStringLiteral("Quarterly"));
    semiannualOption = AddControl<QRadioButton>(
        this, QStringLiteral("Option3"), 3480, 1500, 1800, 330, QStringLiteral("Semiannually"));
    // One option is on from the start, and radio buttons of one parent switch each other off, so
    // onCalculate can take Semiannually as the case that remains.
    monthlyOption->setChecked(true);

    resultLabel
        = caption(this, QStringLiteral("ResultLabel"), QStringLiteral(" Amount at end of Year"), 120, 2100, 2880);
    resultField = new QLabel(this);
    resultField->setObjectName(QStringLiteral("ResultAnt"));
    resultField->setFrameShape(QFrame::Panel);
    resultField->setFrameShadow(QFrame::Sunken);
    resultField->setFont(fixed);
    SetTwipsGeometry(resultField, 3060, 2070, 2160, 360);

    calculateButton = button(this, QStringLiteral("Calc"), QStringLiteral("&Calculate"), 180);
    insertButton = button(this, QStringLiteral("Insert"), QStringLiteral("&Insert"), 1920);
    exitButton = button(this, QStringLiteral("ExitBut"), QStringLiteral("E&xit"), 3660);

    for (InputBox* box : { depositBox, rateBox }) {
        box->setFont(fixed);
        box->setFilter(KeyFilter::Decimal);
        box->setTypeOver(true);
        // The first key of an entry empties the result too.
        box->shareEditing(editPending_);
        box->onStartEdit([this] { resultField->clear(); });
    }
    // Ties each box to the member that onCalculate reads, so the texts are not parsed again there.
    depositBox->holdNumber(kDepositRule, symbol_, deposit_);
    rateBox->holdNumber(kDepositRateRule, symbol_, rate_);
    // Keyboard and screen reader: the boxes and the result tied to their
    // labels. Tab goes from the rate to the options, as the savings help
    // tells ("Use Tab and DnArrow to select Option"), then to the commands.
    depositLabel->setBuddy(depositBox);
    rateLabel->setBuddy(rateBox);
    resultLabel->setBuddy(resultField);
    depositBox->setNext(rateBox);
    rateBox->setNext(calculateButton);
    SetTabOrder({ depositBox, rateBox, monthlyOption, quarterlyOption, semiannualOption, calculateButton, insertButton,
        exitButton });

    connect(calculateButton, &QPushButton::clicked, this, &WithinYearCalculator::onCalculate);
    // Choosing an option calculates at once. clicked is not sent by setChecked, so setting an
    // option in code starts no calculation.
    for (QRadioButton* option : { monthlyOption, quarterlyOption, semiannualOption })
        connect(option, &QRadioButton::clicked, this, &WithinYearCalculator::onCalculate);
    connect(insertButton, &QPushButton::clicked, this, &WithinYearCalculator::onInsert);
    connect(exitButton, &QPushButton::clicked, this, &WithinYearCalculator::onExit);
    SetCancelButton(this, exitButton);
}

void WithinYearCalculator::onCalculate()
{
    // Reset first, so that a run that ends early, by a rate of 0 or an overflow, does not leave
    // the amount of an earlier run for Insert.
    lastResult_ = Money();
    const DepositFrequency frequency = monthlyOption->isChecked() ? DepositFrequency::Monthly
        : quarterlyOption->isChecked()                            ? DepositFrequency::Quarterly
                                                                  : DepositFrequency::Semiannually;
    try {
        const auto amount = WithinYearAmount(deposit_, rate_, DepositsPerYear(frequency));
        // The rate is 0: the run ends without a message.
        if (!amount)
            return;
        lastResult_ = *amount;
    } catch (const std::overflow_error&) {
        // No result of the failed run stays shown.
        resultField->clear();
        ShowMessage(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
        return;
    }
    // The symbol is put before the amount first and both are then padded to 13 places, so the
    // fixed pitch keeps the results right-aligned.
    resultField->setText(QString::fromStdString(RightAlign(symbol_ + Format(lastResult_, "####,,###.00"), 13)));
}

void WithinYearCalculator::onInsert()
{
    inserted_ = lastResult_;
    // The function may be empty, and calling an empty std::function throws.
    if (showInserted_)
        showInserted_(lastResult_);
}

void WithinYearCalculator::onExit()
{
    // Calls the base class by name: a plain reject() would come back here through the override
    // without end.
    QDialog::reject();
}

// Esc and the frame's close button arrive here, so they leave the same way as the exit button.
void WithinYearCalculator::reject()
{
    onExit();
}

} // namespace tv
