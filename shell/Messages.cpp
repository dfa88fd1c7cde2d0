/*
 * Puts up the program's message boxes and keeps the hourglass pointer and the beep. ShowMessage
 * first offers the request to an installed answerer and builds a real box only when there is none.
 * The answerer and the beep count are function-local statics, made on first use and shared by the
 * whole program.
 */
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace tv {

namespace {

MessageAnswerer& answerer()
{
    static MessageAnswerer installed;
    return installed;
}

int& beeps()
{
    static int count = 0;
    return count;
}

} // namespace

MsgResult ShowMessage(QWidget* parent, const QString& text, const QString& title, MsgButtons buttons)
{
    // The answerer's result is returned as it stands, and the parent is not passed to it.
    if (answerer())
        return answerer()(MessageRequest { text, title, buttons });

    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(title);
    box.setText(text);
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // The pointer must be usable while the user reads the message.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Override cursors stack in Qt, so popping the arrow after the box brings back the hourglass
    // beneath it.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (pressed) {
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        // Ok lands here too: an OkCancel box gives Ok for that button and Cancel for any other
        // leftover value, while YesNo falls to No.
        return buttons == MsgButtons::YesNo                                 ? MsgResult::No
            : buttons == MsgButtons::OkCancel && pressed != QMessageBox::Ok ? MsgResult::Cancel
                                                                            : MsgResult::Ok;
    }
}

void SetMessageAnswerer(MessageAnswerer a)
{
    answerer() = std::move(a);
}

void Beep()
{
    ++beeps();
    QApplication::beep();
}

int BeepCount()
{
    return beeps();
}

HourGlass::HourGlass()
{
    // Each object pushes one cursor and its destructor pops one, so nested hourglasses keep the
    // pointer until the outermost ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourGlass::~HourGlass()
{
    QApplication::restoreOverrideCursor();
}

} // namespace tv
