#pragma once

#include <cstdint>
#include <string_view>

namespace tv {

// The record number typed into the record-number prompt: the leading number
// of the text (after blanks), whole part only, as a 16-bit integer. Empty or non-numeric
// text (and a negative number, which only a paste can give) is 0, "no
// choice"; a number too large for 16 bits is 32767, above any list's count,
// so the caller answers it with " Record Number does not exist.".
std::int16_t RecordNumberFromText(std::string_view typed);

} // namespace tv
