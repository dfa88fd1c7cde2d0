#pragma once

#include <QFont>

class QWidget;

namespace tv {

// The windows are laid out in twips for an 8-point design font (Liberation
// Sans): 15 twips to a pixel at 96 dots per inch. Each window scales all its
// twips by one factor, so that the fonts its controls are given fit their
// controls as the design font does, in the same arrangement.
//
// The factor is how much larger than the design font the window's fonts draw
// (their line height and the width of a sample caption, whichever grew more;
// never below 1), times the resolution fonts are drawn at against 96 dots per
// inch. It is taken from the fonts each kind of control would get in the
// window (the application's font, a platform theme's per-class fonts and the
// window's own font) when the window places its first control, and kept for
// the window's life: a window sets its own font before it lays itself out.
double LayoutScale(const QWidget* widget);

// How much larger than the design font the fonts of `widget`'s window draw
// (at least 1), at the same resolution.
double FontGrowth(const QWidget* widget);

// `twips` in the pixels of `widget`'s window.
int Twips(const QWidget* widget, int twips);
void SetTwipsGeometry(QWidget* widget, int left, int top, int width, int height);

// `font`, whose size was chosen for the design font, grown as the window's
// fonts are.
QFont GrownFont(const QWidget* widget, QFont font);

// The design font itself.
QFont DesignFont();

} // namespace tv
