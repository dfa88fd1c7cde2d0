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

// What a settings file's bytes are found in. A file written on Windows holds
// its text in code page 1252, or in UTF-16 after a byte-order mark.
enum class SettingsEncoding {
    Utf8,
    Utf8WithMark,
    Windows1252,
    Utf16LittleEndian,
    Utf16BigEndian,
    // UTF-16 without a byte-order mark, as some editors save it.
    Utf16LittleEndianUnmarked,
    Utf16BigEndianUnmarked,
};

// The most characters each settings box takes: the currency box keeps the
// leftmost two of whatever is typed, the name box stops at its length.
constexpr int kCurrencyBoxChars = 2;
constexpr int kNameBoxChars = 32767;

// Reads the file's bytes: a byte-order mark names UTF-16 or UTF-8; bytes
// that start with a printable ASCII character in UTF-16 (a NUL beside it)
// are UTF-16 in that byte order; other bytes are UTF-8 when valid and code
// page 1252 otherwise. The three fields
// are taken in order into state; on the first one missing or not of its kind
// it stops, keeps what was read before and returns false. Anything after the
// third field is ignored. The texts are cut as their boxes would cut them
// when typed, and lose the control characters no box can hold; in every case
// an empty CurrencySymbol becomes "$" at the end.
// `encoding`, when given, receives what the bytes were in.
bool ReadSettings(std::string_view bytes, AppState& state, SettingsEncoding* encoding = nullptr);

// The settings line as the file's bytes in `encoding` (its byte-order mark
// first), so a file keeps the encoding it came in; in UTF-8 when the line
// holds a character that encoding has no place for, or when its code page
// bytes would read as UTF-8.
std::string EncodeSettings(std::string_view line, SettingsEncoding encoding);

} // namespace tv
