/*
 * Runs a small modal dialog and hands back its outcome through answer_, not through the dialog's
 * result code. answer_ starts as the last header, Continue overwrites it and Cancel empties it, so
 * closing the window without either leaves the last header as the answer.
 */
#include "ReportHeaderPrompt.h"

#include "Controls.h"
#include "InputBox.h"
#include "Keyboard.h"
#include "WindowConventions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

std::optional<std::string> ReportHeaderPrompt::ask(QWidget* parent, const std::string& lastHeader)
{
    ReportHeaderPrompt prompt(lastHeader, parent);
    prompt.exec();
    return prompt.answer_;
}

ReportHeaderPrompt::ReportHeaderPrompt(std::string lastHeader, QWidget* parent)
    : QDialog(parent)
    , answer_(std::move(lastHeader))
{
    SetUpModalWindow(this, QStringLiteral("NamInput"), QStringLiteral("Input"), 5400, 2300);
    PaintFixed(this, QPalette::Window, QColor(192, 192, 192));

    promptLabel = AddLabel(
        this, QStringLiteral("FName"), QStringLiteral(" Type in one line header information."), 240, 200, 4900, 300);
    headerBox = AddControl<InputBox>(this, QStringLiteral("InFName"), 240, 600, 4900, 360);
    // Enter in the box only moves the focus; a button with the focus takes
    // Enter itself, so no button is the dialog's default.
    acceptButton = AddButton(this, QStringLiteral("Acept"), QStringLiteral("Continue &Printout"), 240, 1300, 2300, 450);
    cancelButton = AddButton(this, QStringLiteral("NAcept"), QStringLiteral("&Cancel"), 2840, 1300, 2300, 450);
    connect(acceptButton, &QPushButton::clicked, this, &ReportHeaderPrompt::onAccept);
    connect(cancelButton, &QPushButton::clicked, this, &ReportHeaderPrompt::onCancel);
    // Enter in the box only moves the focus to the button.
    SetPromptKeys(this, promptLabel, headerBox, acceptButton, cancelButton);
}

// An empty box gives an empty string, which still counts as an answer and lets the printout go on;
// nullopt alone stops it.
void ReportHeaderPrompt::onAccept()
{
    answer_ = headerBox->text().toStdString();
    accept();
}

void ReportHeaderPrompt::onCancel()
{
    answer_.reset();
    reject();
}

void ReportHeaderPrompt::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own Escape calls reject() directly, which would leave the last header in answer_
    // and so print instead of cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tv
