/*
 * Runs a modal question for a record number and hands the result back as an optional. Callers need
 * only the static ask(), which owns the dialog for the length of the call. The two button handlers
 * set answer_ and then close the dialog, so the value is in place when exec() returns. Every way
 * of cancelling passes through onCancel, which leaves the optional empty.
 */
#include "RecordNumberPrompt.h"

#include "Controls.h"
#include "WindowConventions.h"
#include "InputBox.h"
#include "Keyboard.h"
#include "RecordNumber.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

namespace {

// Place of the prompt on the screen, in twips.
constexpr int kLeft = 1260;
constexpr int kTop = 5325;

} // namespace

std::optional<int> RecordNumberPrompt::ask(QWidget* parent, RecordAction action, std::optional<int> leftTwips)
{
    RecordNumberPrompt prompt(action, parent);
    // Moves the window sideways only, after the constructor has given it its default place and
    // size.
    if (leftTwips)
        prompt.setGeometry(QRect(QPoint(Twips(&prompt, *leftTwips), prompt.geometry().y()), prompt.size()));
    prompt.exec();
    return prompt.answer_;
}

RecordNumberPrompt::RecordNumberPrompt(RecordAction action, QWidget* parent)
    : QDialog(parent)
    , action_(action)
{
    // The object names set here and below differ from the members' names, so a lookup or style
    // rule by name must use these strings.
    setObjectName(QStringLiteral("InRecNum"));
    setWindowTitle(QStringLiteral("Input "));
    setModal(true);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    PaintFixed(this, QPalette::Window, QColor(192, 192, 192));
    SetTwipsGeometry(this, kLeft, kTop, 2160, 1245);

    promptLabel = AddWrappedLabel(this, QStringLiteral("Label1"), QString(), 240, 30, 1695, 465);
    promptLabel->setFrameShape(QFrame::Box);
    PaintFixed(promptLabel, QPalette::Window, QColor(0, 255, 255));

    numberBox = AddControl<InputBox>(this, QStringLiteral("CurVal"), 720, 540, 735, 300);
    numberBox->setFilter(KeyFilter::Digit);

    cancelButton
        = AddControl<QPushButton>(this, QStringLiteral("NoAccept"), 90, 900, 975, 300, QStringLiteral("&Cancel"));

    acceptButton = AddControl<QPushButton>(this, QStringLiteral("Accept"), 1140, 900, 915, 300, QStringLiteral("&OK"));

    // Enter in the box moves to OK; on a button it presses that button.
    acceptButton->setAutoDefault(true);
    cancelButton->setAutoDefault(true);
    connect(acceptButton, &QPushButton::clicked, this, &RecordNumberPrompt::onAccept);
    connect(cancelButton, &QPushButton::clicked, this, &RecordNumberPrompt::onCancel);
    SetPromptKeys(this, promptLabel, numberBox, acceptButton, cancelButton);
    // Its place is over the frame of the budget window it concerns.
    SetPlacedInOpener(this);

    // The label was created with empty text; the question is filled in here, once action_ and the
    // label are both set.
    load();
}

void RecordNumberPrompt::load()
{
    promptLabel->setText(action_ == RecordAction::Delete ? QStringLiteral(" Type in record        number to delete")
                                                         : QStringLiteral(" Type in record        number to change"));
}

void RecordNumberPrompt::onAccept()
{
    // The result is 0 for an empty box and at most 32767, so the caller still has to compare it
    // with its number of records.
    answer_ = RecordNumberFromText(numberBox->text().toStdString());
    accept();
}

void RecordNumberPrompt::onCancel()
{
    answer_.reset();
    // Calls the base version directly, because this class's reject() leads back here and would
    // recurse for ever.
    QDialog::reject();
}

void RecordNumberPrompt::reject()
{
    onCancel();
}

} // namespace tv
