#pragma once

class QWidget;

namespace tv {

// A shown window that lays itself out and grows (a dialog showing more of
// itself, as the print dialog's "Options >>" does) is kept inside its
// screen's available area, its frame included: it is moved up and in as far
// as it must, and never grows taller or wider than the area leaves it: where
// its layout needs more height, or more width, than that, its tallest, or
// widest, part (never its row of commands) scrolls that way. A window
// already inside is left where it is. The window conventions call it
// whenever a window is resized.
void KeepGrownWindowOnScreen(QWidget* window);

} // namespace tv
