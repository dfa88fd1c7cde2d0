/*
 * Shows the first payment date in a modal window and returns the date typed over it, or nothing if
 * none was accepted. Two dates are kept apart: shown_ starts as the caller's date and is what the
 * box falls back to, while answer_ is filled only by takeDate. ask does not look at the result of
 * exec, so the outcome depends on whether a date was taken and not on how the window was closed.
 */
#include "FirstPaymentDateDialog.h"

#include "Controls.h"
#include "InputBox.h"
#include "WindowConventions.h"
#include "Messages.h"
#include "PayDate.h"

#include <QLabel>
#include <QPushButton>

namespace tv {

std::optional<QDate> FirstPaymentDateDialog::ask(QWidget* parent, const QDate& current)
{
    FirstPaymentDateDialog dialog(current, parent);
    dialog.exec();
    return dialog.answer_;
}

FirstPaymentDateDialog::FirstPaymentDateDialog(const QDate& current, QWidget* parent)
    : QDialog(parent)
    , shown_(current)
{
    SetUpModalWindow(this, QStringLiteral("DateInput"), QStringLiteral("Date Input"), 3600, 2200);

    promptLabel = AddWrappedLabel(this, QStringLiteral("Label1"),
        QStringLiteral(" Type in the date of   the first payment"), 240, 120, 3100, 480);
    dateBox = AddControl<InputBox>(this, QStringLiteral("InDate"), 240, 720, 3100, 360);
    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("OkExit"));
    SetTwipsGeometry(okButton, 900, 1320, 1800, 420);

    dateBox->setText(ShortDateText(shown_));

    // The first key of an entry replaces the shown date.
    dateBox->setTypeOver(true);
    dateBox->setNext(okButton);
    dateBox->onCapture([this] { return takeDate(); });
    connect(okButton, &QPushButton::clicked, this, &FirstPaymentDateDialog::onOk);
    promptLabel->setBuddy(dateBox);
    SetCancelButton(this, okButton);
}

// Returns true once the entry is stored. The accepted date is written back in the short form, so
// the box shows how the typed text was understood.
bool FirstPaymentDateDialog::takeDate()
{
    const QDate date = ReadDateText(dateBox->text());
    if (date.isValid()) {
        shown_ = date;
        answer_ = date;
        dateBox->setText(ShortDateText(date));
        return true;
    }
    ShowMessage(this, QStringLiteral("Not a valid date, try again. "), QStringLiteral("Entry error"));
    // The fallback is the last accepted date, or the caller's if there is none yet; answer_ keeps
    // its value.
    dateBox->setText(ShortDateText(shown_));
    dateBox->setFocus();
    return false;
}

void FirstPaymentDateDialog::onOk()
{
    accept();
}

} // namespace tv
