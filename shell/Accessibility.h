#pragma once

class QApplication;
class QWidget;

namespace tv {

// What a screen reader reads comes from what the user sees, live: windows by
// their titles, buttons and labels by their current captions, input boxes and
// drop-down lists by the label tied to them with QLabel::setBuddy (a drop-down
// list's shown entry is its value), result fields by the figure they show.
// This installs the few interfaces where Qt's own would read otherwise: the
// drop-down lists (Qt names them by their entry) and windows holding
// decorative labels, which leave those labels out. Also, Tab and Shift+Tab
// enter an option group on its selected option.
void InstallAccessibility(QApplication& app);

// A label that only paints a colour (a strip, a frame): no reader visits it.
void MarkDecorative(QWidget* label);
bool IsDecorative(const QWidget* widget);

// The windows are laid out in twips for a small sans-serif font of 8 points;
// the program uses Liberation Sans (Arial's metric twin) at that size where
// it is installed, so every caption fits its control as laid out.
void UseProgramFont(QApplication& app);

} // namespace tv
