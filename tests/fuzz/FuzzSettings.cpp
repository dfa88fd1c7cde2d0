// The settings file is read at every start: any bytes give defaults or values, never a fault.
#include "Format.h"
#include "SettingsFile.h"
#include "TextEncoding.h"

#include <cstdint>
#include <string_view>

namespace {

bool boxText(const std::string& text, int chars)
{
    if (!tv::IsValidUtf8(text) || tv::CharCount(text) > chars)
        return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tv::AppState state;
    tv::SettingsEncoding encoding {};
    const bool complete
        = tv::ReadSettings(std::string_view(reinterpret_cast<const char*>(data), size), state, &encoding);
    if (state.currencySymbol.empty())
        __builtin_trap(); // the symbol is never left empty
    // What was read is what the boxes can show: UTF-8, no control characters, within their lengths.
    if (!boxText(state.currencySymbol, tv::kCurrencyBoxChars) || !boxText(state.userName, tv::kNameBoxChars))
        __builtin_trap();
    // What was read writes back, in every encoding, and reads again to the same
    // values, unless the text holds a quote, which the settings window never
    // lets in, or blanks a field read without quotes loses.
    if (complete && state.currencySymbol.find_first_of("\",") == std::string::npos
        && state.userName.find('"') == std::string::npos && state.currencySymbol.find_first_not_of(' ') == 0
        && state.currencySymbol.back() != ' ') {
        for (const auto written : { encoding, tv::SettingsEncoding::Utf8, tv::SettingsEncoding::Utf8WithMark,
                 tv::SettingsEncoding::Windows1252, tv::SettingsEncoding::Utf16LittleEndian,
                 tv::SettingsEncoding::Utf16BigEndian, tv::SettingsEncoding::Utf16LittleEndianUnmarked,
                 tv::SettingsEncoding::Utf16BigEndianUnmarked }) {
            tv::AppState again;
            if (!tv::ReadSettings(tv::EncodeSettings(tv::SettingsLine(state), written), again)
                || again.userName != state.userName || again.printerFontChoice != state.printerFontChoice
                || again.currencySymbol != state.currencySymbol)
                __builtin_trap();
        }
    }
    return 0;
}
