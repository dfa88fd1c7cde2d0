/*
 * Builds a window's controls at positions given in twips, paints fixed colours with text that
 * stays readable on them, and ties plain functions to a control's keys and mouse. The key and
 * mouse functions share one small event filter, whose return value decides whether Qt still
 * delivers the event. Key handlers get the code by reference and answer by changing it.
 */
#include "Controls.h"

#include "InputRules.h"
#include "Keyboard.h"
#include "Messages.h"
#include "PaintedOnce.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// One filter object per control and event kind, owned by the control.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QObject*, QEvent*)>;
    // The control is the parent, so the hook dies with it and callers keep no pointer. Qt runs the
    // filter installed last first: a later hook that returns true hides the event from earlier
    // ones.
    EventHook(QWidget* control, Handler handler)
        : QObject(control)
        , handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

private:
    Handler handler_;
};

int asciiOf(const QKeyEvent* key)
{
    if (IsKeyCombination(key))
        return 0;
    // Matched before the text is looked at: these keys carry control characters below 32, which
    // the last test would turn into 0.
    switch (key->key()) {
    case Qt::Key_Backspace:
        return KeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyEnter;
    case Qt::Key_Escape:
        return KeyEscape;
    default:
        break;
    }
    const QString text = key->text();
    // Dead keys and arrows give no text, and a character outside the 16-bit range gives two units;
    // neither counts as typed.
    if (text.size() != 1)
        return 0;
    const QChar c = text.at(0);
    // Control characters other than the ones above (Tab, Ctrl+letters) are
    // shortcuts and editing commands, not typed characters, with one exception:
    // 127 is a typed code the filters keep.
    if (c.unicode() < 32)
        return 0;
    // A UTF-16 code, not only ASCII: "é" gives 233.
    return c.unicode();
}

} // namespace

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    return AddControl<QLabel>(parent, name, left, top, width, height, text);
}

void SetUpModalWindow(QDialog* window, const QString& name, const QString& title, int width, int height)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setModal(true);
    SetTwipsGeometry(window, 0, 0, width, height);
}

QLabel* AddWrappedLabel(
    QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    QLabel* label = AddLabel(parent, name, text, left, top, width, height);
    label->setWordWrap(true);
    return label;
}

QPushButton* AddButton(
    QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height)
{
    // Drawn once per look: a window opened again copies its buttons.
    QPushButton* button = AddControl<PaintedOncePushButton>(parent, name, left, top, width, height, caption);
    // Qt sets this by itself only when a dialog is the direct parent; a button inside a group box
    // needs it to answer Enter while focused.
    button->setAutoDefault(true);
    return button;
}

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

// The order of the colours does not matter. Runs from 1 for equal colours to 1.05 / 0.05 = 21 for
// black and white.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void PaintFixed(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette::ColorRole textRole = QPalette::WindowText;
    if (role == QPalette::Base)
        textRole = QPalette::Text;
    else if (role == QPalette::Button)
        textRole = QPalette::ButtonText;
    // Below 4.5 against black the luminance is under 0.175, so white reaches more than 1.05 /
    // 0.225 = 4.67: either choice gives at least 4.5. Pure red has 0.2126, a ratio of 5.25, and
    // gets black.
    const QColor text = ContrastRatio(colour, Qt::black) >= 4.5 ? QColor(Qt::black) : QColor(Qt::white);
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    palette.setColor(textRole, text);
    if (role == QPalette::Window)
        palette.setColor(QPalette::Text, text); // labels drawn in the text role (rich text)
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void MakeInputBox(QLineEdit* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, InputBoxColor());
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

void OnKeyPress(QWidget* control, std::function<void(int&)> handler)
{
    new EventHook(control, [control, handler](QObject*, QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int typed = asciiOf(key);
        // Arrows, Tab and shortcuts go on to the control without the handler seeing them.
        if (typed == 0)
            return false;
        int code = typed;
        handler(code);
        if (code == typed)
            return false;
        // A handler that turns 97 into 65 gets "A" inserted at the cursor, over any selection, in
        // place of "a". On a control that is no line edit, a changed code only swallows the key.
        if (code != 0) {
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->insert(QString(QChar(code)));
        }
        return true;
    });
}

// Unlike OnKeyPress this passes Qt key codes, arrows and function keys included. Only setting the
// code to 0 has an effect; any other change is ignored.
void OnKeyDown(QWidget* control, std::function<void(int&)> handler)
{
    new EventHook(control, [handler](QObject*, QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        int code = static_cast<QKeyEvent*>(event)->key();
        handler(code);
        return code == 0;
    });
}

void OnMousePress(QWidget* control, std::function<void()> handler)
{
    new EventHook(control, [handler](QObject*, QEvent* event) {
        // The wheel counts as a press too. The event always goes on, so the control still reacts
        // after the handler has run.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)
            handler();
        return false;
    });
}

} // namespace tv
