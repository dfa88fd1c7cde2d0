#pragma once

namespace tv {

// While the application is being made (`during` true), Qt's messages are
// held back: when the platform cannot open a display (its fatal error, which
// would otherwise abort the program) the program says so, with the held
// messages that tell why, and ends with exit code 1. `during` false restores
// the usual handling and passes the held messages on to it. The platform's
// own attempt is the test (an X server that accepts the connection, a
// Wayland compositor, or a platform such as offscreen that needs none): no
// second connection is made to find out.
void ReportMissingDisplay(bool during);

// What the program says when it has no display.
constexpr const char* kNoDisplayMessage
    = "tallyvane: no display could be opened; the program needs one to show its windows.";

} // namespace tv
