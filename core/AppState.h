#pragma once

#include <cstdint>
#include <string>

namespace tv {

// The values every window shares for the whole run. One instance is owned by
// the application shell and handed by reference to each window; engines that
// need one of them take it as an argument.
struct AppState {
    // Personal settings, read at start-up and written by the settings window.
    std::string CurrencySymbol = "$";
    std::int16_t PrtFontChoice = 0; // 1 = Courier New 11 point, otherwise the printer's standard font
    std::string UserName;

    // The header line of the last printout: the header prompt answers it
    // again when its frame is closed.
    std::string LastReportHeader;

    // Days-in-year choice of the mortgage planner and the periods derived from it.
    // The periods are the eight-decimal literals, not 365/14 computed.
    std::int16_t DaysChoice = 1;
    double DaysInYear = 365.0;
    double BiweeklyPeriods = 26.07142857;
    double WeeklyPeriods = 52.14285714;

    std::string FirstPayDate; // the system's short date form
};

} // namespace tv
