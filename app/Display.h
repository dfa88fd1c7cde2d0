#pragma once

namespace tv {

// True when the program can show its windows: one of the platforms it would
// try (the -platform argument, else QT_QPA_PLATFORM, a list separated by
// ";", else an X display, and a Wayland compositor first in a Wayland
// session) needs no display, as offscreen and minimal do, or has one that
// accepts a connection. Looked at before the application is made, which
// would otherwise end the program with an abort.
bool DisplayAvailable(int argc, char** argv);

// Makes a fatal error of the platform while the application is being made
// end the program with the message that no display could be opened and exit
// code 1; `during` false restores the usual handling.
void ReportMissingDisplay(bool during);

// What the program says when it has no display.
constexpr const char* kNoDisplayMessage
    = "tallyvane: no display could be opened; the program needs one to show its windows.";

} // namespace tv
