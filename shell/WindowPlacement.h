#pragma once

class QWidget;
#ifdef TALLYVANE_HAVE_XCB
struct xcb_connection_t;
#endif

namespace tv {

#ifdef TALLYVANE_HAVE_XCB
// The program's connection to the X server; nullptr on another platform.
xcb_connection_t* X11Connection();
#endif

// Where a window stands on the screen. The window conventions call
// PlaceOnShow whenever a window of the program is shown.

// A window larger than the screen's available area leaves it (its frame
// included) is cut to that area, and its controls, at the size their fonts
// need, scroll inside it, so that every command stays within reach; then the
// window is placed (PlaceWindow) and, once the window manager has framed it,
// its whole frame kept on the screen.
void PlaceOnShow(QWidget* window);

// The same cut, made as a window that places its controls itself is about to
// be shown (when it is polished): its controls then move before they are
// shown, and are shown once, in their place. The window conventions call it.
void FitBeforeShow(QWidget* window);

// The same cut, made by a window that places its controls itself once it has
// placed them all (at the end of its constructor), before the window system
// has a window for it: that window is then made at the size it is shown at,
// not made at the full size and resized on the way to the screen (a change the
// window system answers with notices that cost the opening several round trips).
void FitWhenBuilt(QWidget* window);

// `window` gives its place in twips relative to its opener's client area
// (over the part of the opener it concerns) instead of being centred.
void SetPlacedInOpener(QWidget* window);

// Moves `window` so that it lies centred over `opener` (or, without one, where
// it is) with its whole frame on the screen.
void PlaceWindow(QWidget* window, const QWidget* opener);

// Gives `window` the whole available area of its screen, its frame included
// (as a maximised window fills it where no window manager maximises it).
void FillScreen(QWidget* window);

// Marks `window` as the program's background: below the program's other
// windows, never in the taskbar or pager, never taking the focus.
void MakeBackgroundWindow(QWidget* window);

} // namespace tv
