#include "DateInput.h"

#include "Controls.h"
#include "InputBox.h"
#include "WindowConventions.h"
#include "Messages.h"
#include "PayDate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

DateInput::DateInput(AppState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state)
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

    firstKey_ = 0;
    InDate->setText(shownDate());

    // The first key of an entry replaces the shown date.
    InDate->setTypeOver(true);
    InDate->onEditing([this] { return firstKey_ == 1; });
    InDate->onStartEdit([this] { firstKey_ = 1; });
    InDate->setNext(OkExit);
    InDate->onLeave([this] { InDate_LostFocus(); });
    connect(OkExit, &QPushButton::clicked, this, &DateInput::OkExit_Click);
    Label1->setBuddy(InDate);
    SetCancelButton(this, OkExit);
}

QString DateInput::shownDate() const
{
    const QString stored = QString::fromStdString(state_.FirstPayDate);
    const QDate date = ReadDateText(stored);
    return date.isValid() ? ShortDateText(date) : stored;
}

void DateInput::InDate_LostFocus()
{
    const QDate date = ReadDateText(InDate->text());
    firstKey_ = 0;
    if (date.isValid()) {
        state_.FirstPayDate = ShortDateText(date).toStdString();
        InDate->setText(ShortDateText(date));
        return;
    }
    ShowMessage(this, QStringLiteral("Not a valid date, try again. "), QStringLiteral("Entry error"));
    InDate->setText(shownDate());
    InDate->setFocus();
}

void DateInput::OkExit_Click()
{
    accept();
}

} // namespace tv
