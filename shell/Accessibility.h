#pragma once

class QApplication;
class QWidget;

namespace tv {

// Gives every control of every window an accessible name when it has none:
// its caption without the accelerator mark, else its objectName (the control's
// name in the program, such as "InPrincipal"). Screen readers and test tools
// find each control by that name.
void InstallAccessibleNames(QApplication& app);
// The same for one window and its controls, at once.
void NameForAccessibility(QWidget* window);

// The windows are laid out in twips for a small sans-serif font of 8 points;
// the program uses Liberation Sans (Arial's metric twin) at that size where
// it is installed, so every caption fits its control as laid out.
void UseProgramFont(QApplication& app);

} // namespace tv
