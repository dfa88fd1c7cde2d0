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

// The windows are laid out in twips for a small sans-serif font of 8 points
// and grow with the fonts they are given (WindowScale.h). The desktop's font
// is kept; where the platform gives none of its own, the program uses
// Liberation Sans (Arial's metric twin) at 8 points where it is installed.
void UseProgramFont(QApplication& app);

} // namespace tv
