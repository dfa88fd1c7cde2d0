#pragma once

#include <cstdint>
#include <string>

namespace tv {

// The values every window shares for the whole run. One instance is owned by
// the application shell and handed by reference to each window; engines that
// need one of them take it as an argument.
struct AppState {
    // Personal settings, read at start-up and written by the settings window.
    std::string currencySymbol = "$";
    std::int16_t printerFontChoice = 0; // 1 = Courier New 11 point, otherwise the printer's standard font
    std::string userName;

    // The header line of the last printout: the header prompt answers it
    // again when its frame is closed.
    std::string lastReportHeader;

    // The mortgage planner's days-in-year choice and first payment date, kept
    // for the run: its window is made afresh each time it opens. Only that
    // window reads them (when it opens) and writes them (when a new value is taken).
    std::int16_t daysChoice = 1; // index of the days-in-year options, 1 = 365 days
    std::string firstPayDate; // the system's short date form
};

} // namespace tv
