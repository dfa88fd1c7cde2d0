// The settings file is read at every start: any bytes give defaults or values, never a fault.
#include "SettingsFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tv::AppState state;
    const bool complete = tv::ReadSettings(std::string_view(reinterpret_cast<const char*>(data), size), state);
    if (state.CurrencySymbol.empty())
        __builtin_trap(); // the symbol is never left empty
    if (!complete && state.LinesPerPage != 53)
        __builtin_trap();
    // What was read writes back and reads again to the same values, unless the
    // text holds a quote or a line end, which the settings window never lets in.
    if (complete && state.CurrencySymbol.find_first_of("\"\r\n,") == std::string::npos
        && state.UserName.find_first_of("\"\r\n") == std::string::npos
        && state.CurrencySymbol.find_first_not_of(" \t") == 0 && state.CurrencySymbol.back() != ' '
        && state.CurrencySymbol.back() != '\t') {
        tv::AppState again;
        if (!tv::ReadSettings(tv::SettingsLine(state), again) || again.UserName != state.UserName
            || again.PrtFontChoice != state.PrtFontChoice || again.CurrencySymbol != state.CurrencySymbol)
            __builtin_trap();
    }
    return 0;
}
