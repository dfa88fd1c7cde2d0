/*
 * Asks for a single header line in a modal dialog and hands the outcome back as an optional
 * string. The static ask runs the dialog to its end and then reads the answer, which the two
 * button handlers set before closing it. The typed line, a cancel and a plain close thus stay
 * distinct.
 */
#include "NamInput.h"

#include "Controls.h"
#include "InputBox.h"
#include "Keyboard.h"
#include "WindowConventions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

std::optional<std::string> NamInput::ask(QWidget* parent, const std::string& lastHeader)
{
    NamInput prompt(lastHeader, parent);
    // The dialog's result code is not needed, since closing the frame and Cancel differ only in
    // the answer.
    prompt.exec();
    return prompt.answer();
}

NamInput::NamInput(std::string lastHeader, QWidget* parent)
    : QDialog(parent)
    , answer_(std::move(lastHeader))
{
    setObjectName(QStringLiteral("NamInput"));
    setWindowTitle(QStringLiteral("Input"));
    setModal(true);
    PaintFixed(this, QPalette::Window, QColor(192, 192, 192));
    SetTwipsGeometry(this, 0, 0, 5400, 2300);

    FName = AddLabel(
        this, QStringLiteral("FName"), QStringLiteral(" Type in one line header information."), 240, 200, 4900, 300);
    InFName = AddControl<InputBox>(this, QStringLiteral("InFName"), 240, 600, 4900, 360);
    // Enter in the box only moves the focus; a button with the focus takes
    // Enter itself, so no button is the dialog's default.
    Acept = AddButton(this, QStringLiteral("Acept"), QStringLiteral("Continue &Printout"), 240, 1300, 2300, 450);
    NAcept = AddButton(this, QStringLiteral("NAcept"), QStringLiteral("&Cancel"), 2840, 1300, 2300, 450);
    connect(Acept, &QPushButton::clicked, this, &NamInput::Acept_Click);
    connect(NAcept, &QPushButton::clicked, this, &NamInput::NAcept_Click);
    // Enter in the box only moves the focus to the button.
    InFName->setNext(Acept);
    FName->setBuddy(InFName);
    SetTabOrder({ InFName, Acept, NAcept });
    SetCancelButton(this, NAcept);
    InFName->setFocus();
}

void NamInput::Acept_Click()
{
    // An empty box yields an empty string, which still counts as an answer, unlike Cancel's empty
    // optional.
    answer_ = InFName->text().toStdString();
    accept();
}

void NamInput::NAcept_Click()
{
    answer_.reset();
    reject();
}

void NamInput::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own Escape handling would only reject, leaving the last header as the answer.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        NAcept_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tv
