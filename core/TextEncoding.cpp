/*
 * Converts text between UTF-8, code points, Windows-1252 and UTF-16 in either byte order. UTF-8 is
 * read through decodeAt and written through appendUtf8, so the functions agree on what is well
 * formed. CodePoints and Utf8ToUtf16 put U+FFFD for a byte they cannot decode and go on, while
 * IsValidUtf8 and Utf8ToCp1252 stop there. DisplayText uses the validity check to choose how to
 * read bytes of unknown encoding.
 */
#include "TextEncoding.h"

#include <array>
#include <cstdint>

namespace tv {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Code points of the bytes 0x80..0x9F; the rest of 1252 equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// The size of the code point sets the length, and each byte after the first carries six bits:
// 0x20AC becomes E2 82 AC. Surrogates and values above 0x10FFFF are not checked for here; that is
// left to the caller.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The unit 0x20AC goes out as 20 AC in big-endian order and as AC 20 otherwise.
void appendUnit(std::string& out, char16_t unit, bool bigEndian)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// The code point starting at bytes[i] and its length, or nullopt when the
// sequence there is not well-formed UTF-8.
std::optional<std::pair<char32_t, std::size_t>> decodeAt(std::string_view bytes, std::size_t i)
{
    const auto b0 = static_cast<std::uint8_t>(bytes[i]);
    if (b0 < 0x80)
        return std::pair<char32_t, std::size_t>(b0, 1);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        least = 0x10000;
    } else {
        // Reached by 0x80 to 0xBF, which only continue a sequence, by 0xC0 and 0xC1, which could
        // only begin an overlong form, and by 0xF5 and up, which lie beyond 0x10FFFF.
        return std::nullopt;
    }
    // Tested before the loop so that bytes[i + k] stays inside the text; a sequence cut off at the
    // end is malformed.
    if (i + length > bytes.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<std::uint8_t>(bytes[i + k]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    // Catches what the lead byte alone cannot: E0 80 AF gives 0x2F, below the least value for
    // three bytes, and F4 90 80 80 gives 0x110000, above the highest code point.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    return std::pair<char32_t, std::size_t>(c, length);
}

} // namespace

std::u32string CodePoints(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto decoded = decodeAt(utf8, i);
        out.push_back(decoded ? decoded->first : kReplacement);
        // Only one byte is skipped after a failure, so a good character behind it is not lost: E2
        // 41 gives U+FFFD and "A".
        i += decoded ? decoded->second : 1;
    }
    return out;
}

std::string Utf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        appendUtf8(out, c);
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto decoded = decodeAt(bytes, i);
        if (!decoded)
            return false;
        i += decoded->second;
    }
    return true;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto b = static_cast<std::uint8_t>(byte);
        // Every byte has an entry or maps to itself, so this direction cannot fail: 0x80 becomes
        // U+20AC and 0xE9 becomes U+00E9.
        appendUtf8(out, b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char32_t(b));
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto decoded = decodeAt(text, i);
        if (!decoded)
            return std::nullopt;
        const char32_t c = decoded->first;
        i += decoded->second;
        // Code points 0x80 to 0x9F must go through the table as well: U+0081 is found there, but
        // U+0080 is not and gives nullopt.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        bool found = false;
        for (std::size_t k = 0; k < kHigh.size(); ++k) {
            if (kHigh[k] == c) {
                out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    // Halving leaves out an odd last byte, which gets its own U+FFFD after the loop.
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [&](std::size_t i) -> char16_t {
        const auto a = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto b = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char16_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(next) - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate without its partner becomes U+FFFD, and the unit after it is still read on
        // its own.
        appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : char32_t(unit));
    }
    if (bytes.size() % 2 != 0)
        appendUtf8(out, kReplacement);
    return out;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const auto decoded = decodeAt(text, i);
        const char32_t c = decoded ? decoded->first : 0xFFFD;
        i += decoded ? decoded->second : 1;
        if (c >= 0x10000) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D
            // and lower ten bits 0x200 give DE00.
            appendUnit(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), bigEndian);
            appendUnit(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), bigEndian);
        } else {
            appendUnit(out, static_cast<char16_t>(c), bigEndian);
        }
    }
    return out;
}

std::string WithoutControlCharacters(std::string text)
{
    // The cast is needed where char is signed: bytes from 0x80 up would be negative, count as
    // below 0x20 and be erased, breaking UTF-8 characters. Tabs and line breaks are removed too.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return text;
}

std::string DisplayText(std::string_view bytes)
{
    // UTF-8 has to be tried first, because 1252 accepts any bytes. A lone E9 is not valid UTF-8
    // and is read as U+00E9.
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

} // namespace tv
