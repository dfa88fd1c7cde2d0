#pragma once

#include "AppState.h"

#include <string>
#include <string_view>

namespace tv {

// The settings file "Personal.qmp": one line, the currency symbol and the
// user's name in double quotes (no escaping, which is why the settings window
// refuses the double quote) and the font choice in digits, comma-separated
// with no blanks, ended by CR LF:  "$",1,""
std::string SettingsLine(const AppState& state);

// Reads the three fields in order into state. On the first field that is
// missing or not of its kind it stops, keeps what was read before, sets
// LinesPerPage to 53 and returns false. Anything after the third field is
// ignored. In every case an empty CurrencySymbol becomes "$" at the end.
bool ReadSettings(std::string_view contents, AppState& state);

} // namespace tv
