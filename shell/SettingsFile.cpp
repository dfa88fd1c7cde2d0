#include "SettingsFile.h"

#include "Fields.h"
#include "Format.h"
#include "TextEncoding.h"

#include <limits>
#include <optional>
#include <string>

namespace tv {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// The boxes refuse the typed double quote, but one can still be pasted in; in
// the file it would end the field early and cut the text on the next start.
std::string withoutQuotes(std::string text)
{
    std::erase(text, '"');
    return text;
}

// A value as its box would hold it: no control characters, at most `chars`
// characters.
std::string asTheBoxHoldsIt(std::string text, int chars)
{
    text = WithoutControlCharacters(std::move(text));
    return CharCount(text) > chars ? LeftChars(text, chars) : text;
}

bool printable(char c)
{
    return c >= 0x20 && c < 0x7F;
}

// UTF-16 without a byte-order mark: true for big-endian, false for little,
// nullopt for other bytes. The line starts with a quote or another printable
// ASCII character, whose UTF-16 has a NUL beside it; no text of the file
// holds a NUL, so in other bytes it never stands there.
std::optional<bool> unmarkedUtf16(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    if (printable(bytes[0]) && bytes[1] == '\0')
        return false;
    if (bytes[0] == '\0' && printable(bytes[1]))
        return true;
    return std::nullopt;
}

std::string decode(std::string_view bytes, SettingsEncoding& encoding)
{
    if (bytes.starts_with(kUtf16LittleMark)) {
        encoding = SettingsEncoding::Utf16LittleEndian;
        return Utf16ToUtf8(bytes.substr(2), false);
    }
    if (bytes.starts_with(kUtf16BigMark)) {
        encoding = SettingsEncoding::Utf16BigEndian;
        return Utf16ToUtf8(bytes.substr(2), true);
    }
    if (bytes.starts_with(kUtf8Mark)) {
        encoding = SettingsEncoding::Utf8WithMark;
        return DisplayText(bytes.substr(3));
    }
    if (const auto order = unmarkedUtf16(bytes)) {
        encoding = *order ? SettingsEncoding::Utf16BigEndianUnmarked : SettingsEncoding::Utf16LittleEndianUnmarked;
        return Utf16ToUtf8(bytes, *order);
    }
    if (IsValidUtf8(bytes)) {
        encoding = SettingsEncoding::Utf8;
        return std::string(bytes);
    }
    encoding = SettingsEncoding::Windows1252;
    return Cp1252ToUtf8(bytes);
}

} // namespace

std::string SettingsLine(const AppState& state)
{
    return '"' + withoutQuotes(state.currencySymbol) + "\"," + std::to_string(state.printerFontChoice) + ",\""
        + withoutQuotes(state.userName) + "\"\r\n";
}

bool ReadSettings(std::string_view bytes, AppState& state, SettingsEncoding* encoding)
{
    SettingsEncoding found = SettingsEncoding::Utf8;
    const std::string text = decode(bytes, found);
    if (encoding)
        *encoding = found;
    FieldReader reader(text);
    bool complete = false;
    if (const auto symbol = reader.next()) {
        state.currencySymbol = asTheBoxHoldsIt(*symbol, kCurrencyBoxChars);
        const auto font = reader.next();
        const auto choice = font ? ParsePlainInteger(*font) : std::nullopt;
        if (choice && *choice >= std::numeric_limits<std::int16_t>::min()
            && *choice <= std::numeric_limits<std::int16_t>::max()) {
            state.printerFontChoice = static_cast<std::int16_t>(*choice);
            if (const auto name = reader.next()) {
                state.userName = asTheBoxHoldsIt(*name, kNameBoxChars);
                complete = true;
            }
        }
    }
    if (state.currencySymbol.empty())
        state.currencySymbol = "$";
    return complete;
}

std::string EncodeSettings(std::string_view line, SettingsEncoding encoding)
{
    switch (encoding) {
    case SettingsEncoding::Utf8:
        break;
    case SettingsEncoding::Utf8WithMark:
        return std::string(kUtf8Mark) + std::string(line);
    case SettingsEncoding::Windows1252:
        // Code page bytes that happen to form UTF-8 ("\xC3\xA9" is also "é")
        // would be read back as UTF-8, so such a line is written in UTF-8.
        if (auto bytes = Utf8ToCp1252(line); bytes && (*bytes == line || !IsValidUtf8(*bytes)))
            return *bytes;
        break;
    case SettingsEncoding::Utf16LittleEndian:
        return std::string(kUtf16LittleMark) + Utf8ToUtf16(line, false);
    case SettingsEncoding::Utf16BigEndian:
        return std::string(kUtf16BigMark) + Utf8ToUtf16(line, true);
    case SettingsEncoding::Utf16LittleEndianUnmarked:
        return Utf8ToUtf16(line, false);
    case SettingsEncoding::Utf16BigEndianUnmarked:
        return Utf8ToUtf16(line, true);
    }
    return std::string(line);
}

} // namespace tv
