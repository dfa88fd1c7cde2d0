// Whatever the settings window can hold is written so that the next start
// reads it back the same, in every encoding a file may come in: two bytes of
// font choice, then the currency symbol and the user's name, split at the
// first line feed.
#include "Format.h"
#include "SettingsFile.h"
#include "TextEncoding.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// As the boxes hold a text: valid UTF-8, no control characters.
std::string boxText(std::string_view bytes)
{
    return tv::WithoutControlCharacters(tv::DisplayText(bytes));
}

std::string withoutQuotes(std::string text)
{
    std::erase(text, '"');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::int16_t font = 0;
    std::memcpy(&font, data, sizeof font);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto split = rest.find('\n');
    tv::AppState state;
    state.printerFontChoice = font;
    state.currencySymbol = boxText(rest.substr(0, split));
    state.userName = split == std::string_view::npos ? std::string() : boxText(rest.substr(split + 1));
    if (tv::CharCount(state.currencySymbol) > tv::kCurrencyBoxChars)
        state.currencySymbol = tv::LeftChars(state.currencySymbol, tv::kCurrencyBoxChars);
    if (tv::CharCount(state.userName) > tv::kNameBoxChars)
        return 0;
    std::string symbol = withoutQuotes(state.currencySymbol);
    if (symbol.empty())
        symbol = "$";
    const std::string name = withoutQuotes(state.userName);
    const std::string line = tv::SettingsLine(state);
    for (const auto encoding :
        { tv::SettingsEncoding::Utf8, tv::SettingsEncoding::Utf8WithMark, tv::SettingsEncoding::Windows1252,
            tv::SettingsEncoding::Utf16LittleEndian, tv::SettingsEncoding::Utf16BigEndian,
            tv::SettingsEncoding::Utf16LittleEndianUnmarked, tv::SettingsEncoding::Utf16BigEndianUnmarked }) {
        tv::AppState again;
        if (!tv::ReadSettings(tv::EncodeSettings(line, encoding), again) || again.currencySymbol != symbol
            || again.userName != name || again.printerFontChoice != font)
            __builtin_trap();
    }
    return 0;
}
