/*
 * Splits text into comma-separated fields with a cursor that runs forward over a view of the data,
 * and reads whole numbers out of single fields. A line is read by calling next() until it gives
 * nullopt, and it goes on giving nullopt until nextLine() steps over the line end and reopens the
 * reader. The reader holds only a view, so the text must outlive it.
 */
#include "Fields.h"

#include <charconv>

namespace tv {

namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

std::string_view TrimBlanks(std::string_view text, std::string_view blanks)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::string> FieldReader::next()
{
    dropped_ = false;
    if (lineDone_)
        return std::nullopt;
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t'))
        ++pos_;
    if (pos_ >= data_.size()) {
        lineDone_ = true;
        return std::nullopt;
    }
    // The cursor stays on the line end, because nextLine() is what consumes it.
    if (isLineEnd(data_[pos_])) {
        lineDone_ = true;
        return std::nullopt;
    }
    std::string field;
    if (data_[pos_] == '"') {
        const auto close = data_.find('"', pos_ + 1);
        // An unclosed quote uses up the rest of the data, so nextLine() finds nothing more and
        // atEnd() turns true.
        if (close == std::string_view::npos) {
            pos_ = data_.size();
            lineDone_ = true;
            return std::nullopt;
        }
        field = std::string(data_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) {
            dropped_ = dropped_ || (data_[pos_] != ' ' && data_[pos_] != '\t');
            ++pos_;
        }
    } else {
        const std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_]))
            ++pos_;
        field = std::string(TrimBlanks(data_.substr(start, pos_ - start)));
    }
    // Taking the comma leaves the line open: "a,,b" gives "a", "" and "b". After "a," the next
    // call meets the line end, so a trailing comma adds no empty field.
    if (pos_ < data_.size() && data_[pos_] == ',')
        ++pos_;
    else
        lineDone_ = true; // a line end or the end of the data closes the line
    return field;
}

void FieldReader::nextLine()
{
    while (pos_ < data_.size() && !isLineEnd(data_[pos_]))
        ++pos_;
    // CR and LF are each optional but taken in this order, so CR LF counts as one line end and an
    // empty line is still a line of its own.
    if (pos_ < data_.size() && data_[pos_] == '\r')
        ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n')
        ++pos_;
    lineDone_ = false;
}

bool FieldReader::atEnd() const
{
    for (std::size_t i = pos_; i < data_.size(); ++i)
        if (data_[i] != ' ' && data_[i] != '\t' && !isLineEnd(data_[i]))
            return false;
    return true;
}

bool FieldReader::atLineEnd() const
{
    if (lineDone_)
        return true;
    for (std::size_t i = pos_; i < data_.size() && !isLineEnd(data_[i]); ++i)
        if (data_[i] != ' ' && data_[i] != '\t')
            return false;
    return true;
}

std::optional<long long> ParsePlainInteger(std::string_view text)
{
    text = TrimBlanks(text);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer must reach the end
    // of the text: "12x" is refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace tv
