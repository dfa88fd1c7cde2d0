#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Text files written on Windows (settings, budgets) hold their text in the
// Windows code page 1252 rather than UTF-8. The program works in UTF-8 and
// tells the two apart per text: what is not valid UTF-8 is read as 1252.

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Code page 1252 bytes as UTF-8 ("\xA3" gives "£", "\x80" gives "€"). The five
// bytes the code page leaves unassigned become the control characters of the
// same number, as Windows maps them, so every byte converts back.
std::string Cp1252ToUtf8(std::string_view bytes);

// The UTF-8 text in code page 1252, or nullopt when it holds a character the
// code page has no byte for (or is not valid UTF-8).
std::optional<std::string> Utf8ToCp1252(std::string_view text);

// UTF-16 bytes (without their byte-order mark) as UTF-8. A lone surrogate or
// a trailing odd byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// Valid UTF-8 text as UTF-16 bytes, without a byte-order mark.
std::string Utf8ToUtf16(std::string_view text, bool bigEndian);

// The text without its control characters (below U+0020, and U+007F), which
// no box holds: what a box would keep of it when pasted.
std::string WithoutControlCharacters(std::string text);

// UTF-8 text as code points: a byte that starts no well-formed sequence
// becomes U+FFFD, and reading goes on at the next byte.
std::u32string CodePoints(std::string_view utf8);
// Code points as UTF-8.
std::string Utf8(std::u32string_view text);

// Bytes from a file as text to show: as they are when valid UTF-8, otherwise
// read as code page 1252.
std::string DisplayText(std::string_view bytes);

} // namespace tv
