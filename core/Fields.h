#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// The text without the blanks (by default spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = " \t");

// Reads comma-separated fields the way the program's text files are written:
// blanks before a field are skipped; a field in double quotes runs to the
// closing quote (it may hold commas) and whatever follows it up to the next
// comma or line end is dropped; an unquoted field runs to the next comma or
// line end, trailing blanks removed. Lines end in CR LF, LF or CR.
class FieldReader {
public:
    explicit FieldReader(std::string_view data)
        : data_(data)
    {
    }

    // The next field of the current line, or nullopt when the line (or the
    // data) has no more fields, or a quote is never closed.
    std::optional<std::string> next();
    // Moves to the start of the next line, ignoring what is left of this one.
    void nextLine();
    // True when nothing but blanks and line ends is left.
    bool atEnd() const;
    // True when the current line has no more fields.
    bool atLineEnd() const;
    // True when the field next() returned last was quoted and something other
    // than blanks stood between its closing quote and the next comma or line
    // end ("Sal""ary" ends after "Sal"): the field is then not the whole text.
    bool droppedText() const { return dropped_; }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    bool lineDone_ = false;
    bool dropped_ = false;
};

// A whole number in decimal digits, optional minus, within int range.
std::optional<long long> ParsePlainInteger(std::string_view text);

} // namespace tv
