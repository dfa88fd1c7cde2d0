#pragma once

#include "WindowScale.h"

#include <QColor>
#include <QPalette>
#include <QObject>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {

// A control of `parent` carrying its name, placed in twips. Any further
// arguments go to the control's constructor ahead of the parent (a caption,
// a title).
template <typename Control, typename... Args>
Control* AddControl(QWidget* parent, const QString& name, int left, int top, int width, int height, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    SetTwipsGeometry(control, left, top, width, height);
    return control;
}
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height);
// A label whose text wraps over its lines, as the windows' captions and prompts do.
QLabel* AddWrappedLabel(
    QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height);
// Enter on a button that has the focus presses it, as at the end of every
// Enter chain.
QPushButton* AddButton(
    QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height);

// A small modal window of the program: its name and title, its size in twips.
void SetUpModalWindow(QDialog* window, const QString& name, const QString& title, int width, int height);

// Gives `widget` a fixed colour for `role` (Window, Base or Button) and, with
// it, a fixed text colour on it (black, or white where black would not read),
// so that the text stays readable under any theme, a dark one included.
void PaintFixed(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// The contrast ratio of two colours (1 to 21), as the accessibility
// guidelines reckon it.
double ContrastRatio(const QColor& a, const QColor& b);

// The yellow of every input box.
inline QColor InputBoxColor()
{
    return QColor(255, 255, 0);
}
void MakeInputBox(QLineEdit* box);

// The name of an element of a control array: "IRFactor(3)".
inline QString ArrayName(const QString& name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// Key codes of the key-press event: the typed character's code, with
// Backspace 8, Enter 13 and Escape 27.
constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int KeyDoubleQuote = 34;

// Key-press (a typed character) and key-down (any key, Qt::Key code) events
// of a control, delivered to a handler. A key-press handler may change the
// code: 0 drops the key, another code types that character instead. A
// key-down handler sets the code to 0 to swallow the key.
void OnKeyPress(QWidget* control, std::function<void(int& keyAscii)> handler);
void OnKeyDown(QWidget* control, std::function<void(int& keyCode)> handler);
// Any mouse button pressed on the control (the wheel included).
void OnMousePress(QWidget* control, std::function<void()> handler);

} // namespace tv
