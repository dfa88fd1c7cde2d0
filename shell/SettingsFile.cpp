#include "SettingsFile.h"

#include "Fields.h"

#include <limits>
#include <string>

namespace tv {

namespace {

// The boxes refuse the typed double quote, but one can still be pasted in; in
// the file it would end the field early and cut the text on the next start.
std::string withoutQuotes(std::string text)
{
    std::erase(text, '"');
    return text;
}

} // namespace

std::string SettingsLine(const AppState& state)
{
    return '"' + withoutQuotes(state.CurrencySymbol) + "\"," + std::to_string(state.PrtFontChoice) + ",\""
        + withoutQuotes(state.UserName) + "\"\r\n";
}

bool ReadSettings(std::string_view contents, AppState& state)
{
    FieldReader reader(contents);
    bool complete = false;
    if (const auto symbol = reader.next()) {
        state.CurrencySymbol = *symbol;
        const auto font = reader.next();
        const auto choice = font ? ParsePlainInteger(*font) : std::nullopt;
        if (choice && *choice >= std::numeric_limits<std::int16_t>::min()
            && *choice <= std::numeric_limits<std::int16_t>::max()) {
            state.PrtFontChoice = static_cast<std::int16_t>(*choice);
            if (const auto name = reader.next()) {
                state.UserName = *name;
                complete = true;
            }
        }
    }
    if (!complete)
        state.LinesPerPage = 53;
    if (state.CurrencySymbol.empty())
        state.CurrencySymbol = "$";
    return complete;
}

} // namespace tv
