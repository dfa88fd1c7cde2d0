/*
 * Runs a modal window that collects one extra payment per year. The user types a year and then an
 * amount; leaving the year box stores the year in selectedYear_, and leaving the amount box checks
 * both and writes the amount to the grid and to answer_.extras together. The two buttons only
 * settle answer_.count and close the window, so the amounts are already in the answer before
 * either is pressed.
 */
#include "PrePay.h"

#include "Controls.h"
#include "WindowConventions.h"
#include "Format.h"
#include "GridCommands.h"
#include "InputBox.h"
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

// The table takes ownership of an item when it is set as a cell or heading, so nothing here
// deletes it.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    // Selectable, so that Ctrl+C can copy a part of the grid; never edited in place.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

PrePayAnswer PrePay::ask(QWidget* parent, int years, const ExtraPayments& extras)
{
    // exec blocks until the window closes, and its result is not needed: answer_.count tells
    // whether a button settled the answer. The answer is copied out before the dialog is
    // destroyed.
    PrePay dialog(years, extras, parent);
    dialog.exec();
    return dialog.answer();
}

// Years index the amounts directly, from 1, so the period is held to at most kYearRows - 1; the
// answer starts as a copy of the caller's amounts with no count.
PrePay::PrePay(int years, const ExtraPayments& extras, QWidget* parent)
    : QDialog(parent)
    , years_(std::clamp(years, 0, kYearRows - 1))
    , answer_ { extras, std::nullopt }
{
    setObjectName(QStringLiteral("PrePay"));
    setWindowTitle(QStringLiteral("Additional Payments"));
    setModal(true);
    SetTwipsGeometry(this, 0, 0, 5400, 5600);

    Label1 = new QLabel(QStringLiteral(" Year number, then the amount of the payment."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    SetTwipsGeometry(Label1, 120, 120, 5100, 420);

    InYear = AddControl<InputBox>(this, QStringLiteral("InYear"), 120, 600, 1800, 360);
    InPayment = AddControl<InputBox>(this, QStringLiteral("InPayment"), 2100, 600, 2400, 360);
    InPayment->setAlignment(Qt::AlignRight);
    SetTwipsGeometry(InPayment, 2100, 600, 2400, 360);

    // At least 19 rows are made: a period of 5 years gives 19, one of 25 gives 25. Rows beyond the
    // period get no items.
    Grid5 = new QTableWidget(std::max(20, years_ + 1) - 1, 2, this);
    Grid5->setObjectName(QStringLiteral("Grid5"));
    Grid5->verticalHeader()->hide();
    Grid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid5->horizontalHeader()->setFixedHeight(Twips(480));
    // The grid's own column width, grown as the headings need it.
    constexpr int kDefaultColumn = 1100;
    Grid5->setColumnWidth(0, Twips(kDefaultColumn + 200));
    Grid5->setColumnWidth(1, Twips(kDefaultColumn + 490));
    Grid5->setHorizontalHeaderItem(0, cell(QStringLiteral("Year Number"), Qt::AlignCenter));
    Grid5->setHorizontalHeaderItem(1, cell(QStringLiteral("Amount of Payment"), Qt::AlignCenter));
    SetTwipsGeometry(Grid5, 120, 1080, 3300, 4200);
    // The table is built from answer_ when it is asked for, so it holds the amounts entered up to
    // that moment.
    GridCommands::Attach(
        Grid5, [this] { return ExtraPaymentsTable(answer_.extras, years_); },
        QStringLiteral("additional-payments.csv"));
    // Year y sits in row y - 1. InPayment_LostFocus relies on these items existing for each year
    // from 1 to years_.
    for (int y = 1; y <= years_; ++y) {
        Grid5->setItem(y - 1, 0, cell(QString::number(y), Qt::AlignCenter));
        Grid5->setItem(y - 1, 1,
            cell(QString::fromStdString(Format(answer_.extras.amount[static_cast<std::size_t>(y)], "###,###.00")),
                Qt::AlignRight | Qt::AlignVCenter));
    }

    UsePrePay
        = AddControl<QPushButton>(this, QStringLiteral("UsePrePay"), 3600, 1080, 1600, 420, QStringLiteral("&OK"));
    DoNotUse = AddControl<QPushButton>(
        this, QStringLiteral("DoNotUse"), 3600, 1620, 1600, 420, QStringLiteral("&Erase all"));
    // The window has no cancel: Escape leaves it as OK does.
    SetCancelButton(this, UsePrePay);

    // Both boxes are emptied once an amount is taken, so they type in place.
    InYear->setFilter(KeyFilter::Digit);
    InYear->setNext(InPayment);
    InYear->onLeave([this] { InYear_LostFocus(); });
    InPayment->setFilter(KeyFilter::Decimal);
    InPayment->setNext(InYear);
    InPayment->onLeave([this] { InPayment_LostFocus(); });
    connect(UsePrePay, &QPushButton::clicked, this, &PrePay::UsePrePay_Click);
    connect(DoNotUse, &QPushButton::clicked, this, &PrePay::DoNotUse_Click);

    // Keyboard and screen reader: the one label names the year box; the
    // amount box is named as the grid column it fills.
    Label1->setBuddy(InYear);
    InPayment->setAccessibleName(Grid5->horizontalHeaderItem(1)->text());
    Grid5->setAccessibleName(QStringLiteral("Additional payments"));
    TabLeaves(Grid5);
    SetTabOrder({ InYear, InPayment, UsePrePay, DoNotUse, Grid5 });
}

void PrePay::InYear_LostFocus()
{
    const double year = LeadingNumber(InYear->text().toStdString());
    // The range is tested before the conversion to int, so a very large entry never reaches the
    // cast. With years_ at 25, 26 is refused and 25 is stored.
    if (year > years_) {
        ShowMessage(this, QStringLiteral(" Year number does not exist."), QStringLiteral("Help"));
        InYear->setFocus();
        return;
    }
    selectedYear_ = static_cast<int>(year);
}

void PrePay::InPayment_LostFocus()
{
    // An empty amount means nothing to store. Since the box is cleared after an entry is taken or
    // refused, leaving it again does nothing.
    if (InPayment->text().isEmpty())
        return;
    // The year box is read again because selectedYear_ keeps its value after the box is cleared.
    // The range test also guards the grid row and the array index used below.
    const double year = LeadingNumber(InYear->text().toStdString());
    if (!(year > 0) || selectedYear_ < 1 || selectedYear_ > years_) {
        ShowMessage(this, QStringLiteral(" Must have a valid year number."), QStringLiteral("Help"));
        InPayment->clear();
        InYear->setFocus();
        return;
    }
    // An unreadable amount leaves the year's earlier amount in place, both in the grid and in the
    // answer.
    const auto captured = CaptureNumber(InPayment->text().toStdString(), "");
    if (!captured) {
        ShowMessage(this, QStringLiteral("Wrong entry, try again"), QStringLiteral("Help"));
        InPayment->clear();
        InPayment->setFocus();
        return;
    }
    const Money amount = *captured;
    // Grid and answer change together, so what is shown matches what the caller receives.
    Grid5->item(selectedYear_ - 1, 1)->setText(QString::fromStdString(Format(amount, "##,,###.00")));
    answer_.extras.amount[static_cast<std::size_t>(selectedYear_)] = amount;
    InYear->clear();
    InPayment->clear();
}

void PrePay::UsePrePay_Click()
{
    answer_.count = answer_.extras.nonZeroYears(years_);
    accept();
}

void PrePay::DoNotUse_Click()
{
    // Only years inside the current period are zeroed; amounts stored for later years stay in the
    // answer.
    for (int y = 1; y <= years_; ++y)
        answer_.extras.amount[static_cast<std::size_t>(y)] = Money();
    answer_.count = 0;
    accept();
}

} // namespace tv
