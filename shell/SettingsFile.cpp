#include "SettingsFile.h"

#include "Fields.h"

#include <limits>

namespace tv {

std::string SettingsLine(const AppState& state)
{
    return '"' + state.CurrencySymbol + "\"," + std::to_string(state.PrtFontChoice) + ",\"" + state.UserName
        + "\"\r\n";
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
