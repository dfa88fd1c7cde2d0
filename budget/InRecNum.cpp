/*
 * Asks in a small modal window for the number of a record to change or delete. The static ask()
 * builds the prompt on the stack, runs it and returns its answer; the constructor creates the
 * controls and wires the buttons, and Form_Load sets the question. OK stores a number and accepts,
 * while Cancel, Escape and closing the frame all end in the one handler that clears the answer.
 */
#include "InRecNum.h"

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

std::optional<int> InRecNum::ask(QWidget* parent, RecordAction action, std::optional<int> leftTwips)
{
    InRecNum prompt(action, parent);
    // Only the horizontal place is replaced; the height on the screen and the size stay as the
    // constructor set them.
    if (leftTwips)
        prompt.setGeometry(QRect(QPoint(Twips(*leftTwips), prompt.geometry().y()), prompt.size()));
    prompt.exec();
    return prompt.answer();
}

InRecNum::InRecNum(RecordAction action, QWidget* parent)
    : QDialog(parent)
    , action_(action)
{
    setObjectName(QStringLiteral("InRecNum"));
    setWindowTitle(QStringLiteral("Input "));
    setModal(true);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    PaintFixed(this, QPalette::Window, QColor(192, 192, 192));
    SetTwipsGeometry(this, kLeft, kTop, 2160, 1245);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setFrameShape(QFrame::Box);
    PaintFixed(Label1, QPalette::Window, QColor(0, 255, 255));
    SetTwipsGeometry(Label1, 240, 30, 1695, 465);

    CurVal = AddControl<InputBox>(this, QStringLiteral("CurVal"), 720, 540, 735, 300);
    CurVal->setFilter(KeyFilter::Digit);

    NoAccept = AddControl<QPushButton>(this, QStringLiteral("NoAccept"), 90, 900, 975, 300, QStringLiteral("&Cancel"));

    Accept = AddControl<QPushButton>(this, QStringLiteral("Accept"), 1140, 900, 915, 300, QStringLiteral("&OK"));

    // Enter in the box moves to OK; on a button it presses that button.
    Accept->setAutoDefault(true);
    NoAccept->setAutoDefault(true);
    connect(Accept, &QPushButton::clicked, this, &InRecNum::Accept_Click);
    connect(NoAccept, &QPushButton::clicked, this, &InRecNum::NoAccept_Click);
    CurVal->setNext(Accept);
    // Tab follows the Enter chain, then the other button.
    Label1->setBuddy(CurVal);
    SetTabOrder({ CurVal, Accept, NoAccept });
    SetCancelButton(this, NoAccept);
    // Its place is over the frame of the budget window it concerns.
    SetPlacedInOpener(this);
    CurVal->setFocus();

    // Comes last because it writes to Label1, which must exist by then.
    Form_Load();
}

void InRecNum::Form_Load()
{
    Label1->setText(action_ == RecordAction::Delete ? QStringLiteral(" Type in record        number to delete")
                                                    : QStringLiteral(" Type in record        number to change"));
}

void InRecNum::Accept_Click()
{
    // An empty box gives 0, which is still an answer and differs from the empty optional of a
    // cancelled prompt. A number past 16 bits, such as 70000, arrives as 32767.
    answer_ = RecordNumberFromText(CurVal->text().toStdString());
    accept();
}

void InRecNum::NoAccept_Click()
{
    answer_.reset();
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this handler again without end.
    QDialog::reject();
}

void InRecNum::reject()
{
    NoAccept_Click();
}

} // namespace tv
