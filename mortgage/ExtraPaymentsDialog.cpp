/*
 * Edits a copy of the yearly extra payments in a modal window and hands that copy back. The year
 * box and the amount box work as a pair: takeYear remembers the year, then takePayment checks the
 * amount and writes it to both the grid and answer_.extras. The two must stay in step, because the
 * grid shows the amounts while copying and CSV read them from the answer. Closing through OK or
 * Erase all also sets the count.
 */
#include "ExtraPaymentsDialog.h"

#include "Controls.h"
#include "WindowConventions.h"
#include "Format.h"
#include "GridCommands.h"
#include "InputBox.h"
#include "MortgageBoxes.h"
#include "Keyboard.h"
#include "Messages.h"
#include "MortgageExport.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <stdexcept>

namespace tv {

namespace {

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    // Selectable, so that Ctrl+C can copy a part of the grid; never edited in place.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ExtraPaymentsAnswer ExtraPaymentsDialog::ask(QWidget* parent, int years, const ExtraPayments& extras)
{
    ExtraPaymentsDialog dialog(years, extras, parent);
    dialog.exec();
    return dialog.answer_;
}

// The clamp keeps years_ within 0 to kYearRows - 1, which bounds every loop and check here that
// uses a year as an index into the amounts. With 0 years the grid has only blank rows and
// takePayment refuses every amount.
ExtraPaymentsDialog::ExtraPaymentsDialog(int years, const ExtraPayments& extras, QWidget* parent)
    : QDialog(parent)
    , years_(std::clamp(years, 0, kYearRows - 1))
    , answer_ { extras, std::nullopt }
{
    SetUpModalWindow(this, QStringLiteral("PrePay"), QStringLiteral("Additional Payments"), 5400, 5600);

    promptLabel = AddWrappedLabel(this, QStringLiteral("Label1"),
        QStringLiteral(" Year number, then the amount of the payment."), 120, 120, 5100, 420);

    yearBox = AddControl<InputBox>(this, QStringLiteral("InYear"), 120, 600, 1800, 360);
    paymentBox = AddControl<InputBox>(this, QStringLiteral("InPayment"), 2100, 600, 2400, 360);
    paymentBox->setAlignment(Qt::AlignRight);
    SetTwipsGeometry(paymentBox, 2100, 600, 2400, 360);

    // At least 19 rows are made, so a short period still fills the grid: 10 years give max(20, 11)
    // - 1 = 19 rows, and 25 years give 26 - 1 = 25.
    paymentsGrid = new QTableWidget(std::max(20, years_ + 1) - 1, 2, this);
    paymentsGrid->setObjectName(QStringLiteral("Grid5"));
    paymentsGrid->verticalHeader()->hide();
    paymentsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    paymentsGrid->horizontalHeader()->setFixedHeight(Twips(this, 480));
    // The grid's own column width, grown as the headings need it.
    constexpr int kDefaultColumn = 1100;
    paymentsGrid->setColumnWidth(0, Twips(this, kDefaultColumn + 200));
    paymentsGrid->setColumnWidth(1, Twips(this, kDefaultColumn + 490));
    paymentsGrid->setHorizontalHeaderItem(0, cell(QStringLiteral("Year Number"), Qt::AlignCenter));
    paymentsGrid->setHorizontalHeaderItem(1, cell(QStringLiteral("Amount of Payment"), Qt::AlignCenter));
    SetTwipsGeometry(paymentsGrid, 120, 1080, 3300, 4200);
    // The table is built when the callback runs, from answer_ as it is then, so it includes
    // amounts typed since the window opened.
    GridCommands::Attach(
        paymentsGrid, [this] { return ExtraPaymentsTable(answer_.extras, years_); },
        QStringLiteral("additional-payments.csv"));
    // Year y sits in grid row y - 1 but at index y of the amounts. Rows past years_ get no items,
    // so code that calls item() must stay within 1 to years_.
    for (int y = 1; y <= years_; ++y) {
        paymentsGrid->setItem(y - 1, 0, cell(QString::number(y), Qt::AlignCenter));
        paymentsGrid->setItem(y - 1, 1,
            cell(QString::fromStdString(Format(answer_.extras.amount[static_cast<std::size_t>(y)], "###,###.00")),
                Qt::AlignRight | Qt::AlignVCenter));
    }

    okButton = AddControl<QPushButton>(this, QStringLiteral("UsePrePay"), 3600, 1080, 1600, 420, QStringLiteral("&OK"));
    eraseAllButton = AddControl<QPushButton>(
        this, QStringLiteral("DoNotUse"), 3600, 1620, 1600, 420, QStringLiteral("&Erase all"));
    // The window has no cancel: Escape leaves it as OK does.
    SetCancelButton(this, okButton);

    // Both boxes are emptied once an amount is taken, so they type in place.
    yearBox->setFilter(KeyFilter::Digit);
    yearBox->setNext(paymentBox);
    yearBox->onCapture([this] { return takeYear(); });
    paymentBox->setFilter(KeyFilter::Decimal);
    paymentBox->setNext(yearBox);
    paymentBox->onCapture([this] { return takePayment(); });
    connect(okButton, &QPushButton::clicked, this, &ExtraPaymentsDialog::onOk);
    connect(eraseAllButton, &QPushButton::clicked, this, &ExtraPaymentsDialog::onEraseAll);

    // Keyboard and screen reader: the one label names the year box; the
    // amount box is named as the grid column it fills.
    promptLabel->setBuddy(yearBox);
    // The name is read from the heading item, so this has to come after the headings are set.
    paymentBox->setAccessibleName(paymentsGrid->horizontalHeaderItem(1)->text());
    paymentsGrid->setAccessibleName(QStringLiteral("Additional payments"));
    TabLeaves(paymentsGrid);
    SetTabOrder({ yearBox, paymentBox, okButton, eraseAllButton, paymentsGrid });
}

// Checks only the upper limit: with 25 years, 26 is refused and the focus returns to the box. A
// year of 0 passes and is stored in selectedYear_; takePayment turns it down once an amount is
// entered.
bool ExtraPaymentsDialog::takeYear()
{
    const double year = LeadingNumber(yearBox->text().toStdString());
    if (year > years_) {
        ShowMessage(this, QStringLiteral(" Year number does not exist."), QStringLiteral("Help"));
        yearBox->setFocus();
        return false;
    }
    selectedYear_ = static_cast<int>(year);
    return true;
}

bool ExtraPaymentsDialog::takePayment()
{
    // An empty amount is no entry, so the user can move through the box without having given a
    // year.
    if (paymentBox->text().isEmpty())
        return true;
    // The year box is read again because selectedYear_ keeps its value after a payment is stored
    // and the boxes are cleared. Checking selectedYear_ alone would let an amount typed without a
    // new year overwrite the previous year's.
    const double year = LeadingNumber(yearBox->text().toStdString());
    if (!(year > 0) || selectedYear_ < 1 || selectedYear_ > years_) {
        ShowMessage(this, QStringLiteral(" Must have a valid year number."), QStringLiteral("Help"));
        paymentBox->clear();
        yearBox->setFocus();
        return false;
    }
    // The amount stored is the one its grid cell shows.
    const Capture capture = CaptureBoxText(paymentBox->text().toStdString(), kExtraPaymentRule, "");
    if (capture.outcome != CaptureOutcome::Stored) {
        ShowMessage(this, QString::fromStdString(capture.message), QStringLiteral("Help"));
        paymentBox->clear();
        paymentBox->setFocus();
        return false;
    }
    // The range check above guarantees that this item exists, since the constructor filled rows 0
    // to years_ - 1. An amount entered twice for the same year replaces the earlier one.
    paymentsGrid->item(selectedYear_ - 1, 1)
        ->setText(QString::fromStdString(ShowNumber(capture.value, kExtraPaymentRule.form, "")));
    answer_.extras.amount[static_cast<std::size_t>(selectedYear_)] = capture.value;
    yearBox->clear();
    paymentBox->clear();
    return true;
}

void ExtraPaymentsDialog::onOk()
{
    answer_.count = answer_.extras.nonZeroYears(years_);
    accept();
}

void ExtraPaymentsDialog::onEraseAll()
{
    // Only the years of the current period are zeroed. The grid is not refreshed because the
    // window closes right after.
    for (int y = 1; y <= years_; ++y)
        answer_.extras.amount[static_cast<std::size_t>(y)] = Money();
    answer_.count = 0;
    accept();
}

} // namespace tv
