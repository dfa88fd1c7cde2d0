// Whatever reaches the record-number prompt's box (typed digits or a paste)
// reads as a record number 0..32767: the leading digits when they fit, the
// largest number (above any list) when they do not, 0 for no number.
#include "RecordNumber.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    const std::int16_t number = tv::RecordNumberFromText(typed);
    if (number < 0)
        __builtin_trap();
    // Leading blanks, then digits: that whole number, or 32767 when larger.
    std::size_t i = 0;
    while (i < typed.size() && typed[i] == ' ')
        ++i;
    long long digits = 0;
    bool any = false;
    for (; i < typed.size() && typed[i] >= '0' && typed[i] <= '9'; ++i) {
        any = true;
        digits = std::min(digits * 10 + (typed[i] - '0'), 1'000'000LL);
    }
    if (any && number != std::min(digits, 32767LL))
        __builtin_trap();
    return 0;
}
