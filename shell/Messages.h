#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tv {

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgResult { Ok, Cancel, Yes, No };

// Every message box of the program goes through here, shown as a modal
// QMessageBox with exactly the given text and title.
MsgResult ShowMessage(QWidget* parent, const QString& text, const QString& title, MsgButtons buttons = MsgButtons::Ok);

// What a message request looked like, for an installed answerer.
struct MessageRequest {
    QString text;
    QString title;
    MsgButtons buttons;
};
using MessageAnswerer = std::function<MsgResult(const MessageRequest&)>;
// Replaces the real box (tests); an empty function restores it.
void SetMessageAnswerer(MessageAnswerer answerer);

// The one beep of the program; the count lets tests observe it.
void Beep();
int BeepCount();

// The hourglass pointer for the lifetime of the object, restored on every
// path out of the scope, an exception included.
class HourGlass {
public:
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

} // namespace tv
