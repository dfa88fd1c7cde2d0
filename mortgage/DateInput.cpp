/*
 * Asks for one date in a small modal window and returns it to the caller. The static ask builds
 * the dialog on the stack, blocks in exec and reads the answer once the window has closed. Leaving
 * the date box does the real work: a valid entry becomes both the answer and the date to fall back
 * on, while the OK button merely closes the window.
 */
#include "DateInput.h"

#include "Controls.h"
#include "InputBox.h"
#include "WindowConventions.h"
#include "Messages.h"
#include "PayDate.h"

#include <QLabel>
#include <QPushButton>

namespace tv {

std::optional<QDate> DateInput::ask(QWidget* parent, const QDate& current)
{
    DateInput dialog(current, parent);
    dialog.exec();
    return dialog.answer();
}

DateInput::DateInput(const QDate& current, QWidget* parent)
    : QDialog(parent)
    , shown_(current)
{
    setObjectName(QStringLiteral("DateInput"));
    setWindowTitle(QStringLiteral("Date Input"));
    setModal(true);
    SetTwipsGeometry(this, 0, 0, 3600, 2200);

    Label1 = new QLabel(QStringLiteral(" Type in the date of   the first payment"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    SetTwipsGeometry(Label1, 240, 120, 3100, 480);
    InDate = AddControl<InputBox>(this, QStringLiteral("InDate"), 240, 720, 3100, 360);
    OkExit = new QPushButton(QStringLiteral("&OK"), this);
    OkExit->setObjectName(QStringLiteral("OkExit"));
    SetTwipsGeometry(OkExit, 900, 1320, 1800, 420);

    InDate->setText(ShortDateText(shown_));

    // The first key of an entry replaces the shown date.
    InDate->setTypeOver(true);
    InDate->onEditing([this] { return firstKeyTaken_; });
    // The flag marks an entry in progress; InDate_LostFocus clears it, so the next entry starts by
    // replacing the date again.
    InDate->onStartEdit([this] { firstKeyTaken_ = true; });
    InDate->setNext(OkExit);
    InDate->onLeave([this] { InDate_LostFocus(); });
    connect(OkExit, &QPushButton::clicked, this, &DateInput::OkExit_Click);
    Label1->setBuddy(InDate);
    SetCancelButton(this, OkExit);
}

void DateInput::InDate_LostFocus()
{
    const QDate date = ReadDateText(InDate->text());
    firstKeyTaken_ = false;
    if (date.isValid()) {
        shown_ = date;
        answer_ = date;
        InDate->setText(ShortDateText(date));
        return;
    }
    ShowMessage(this, QStringLiteral("Not a valid date, try again. "), QStringLiteral("Entry error"));
    // The box goes back to the last good date, and answer_ is left alone, so a valid date taken
    // earlier still stands.
    InDate->setText(ShortDateText(shown_));
    InDate->setFocus();
}

void DateInput::OkExit_Click()
{
    accept();
}

} // namespace tv
