#include "RecordNumber.h"

#include <algorithm>
#include <limits>

namespace tv {

std::int16_t RecordNumberFromText(std::string_view typed)
{
    // The whole part is read from the digits themselves: through a double,
    // "999.99999999999999999" would round up to record 1000.
    std::size_t i = 0;
    while (i < typed.size() && typed[i] == ' ')
        ++i;
    const bool negative = i < typed.size() && typed[i] == '-';
    if (negative)
        ++i;
    constexpr long long limit = std::numeric_limits<std::int16_t>::max();
    long long number = 0;
    for (; i < typed.size() && typed[i] >= '0' && typed[i] <= '9'; ++i)
        number = std::min(number * 10 + (typed[i] - '0'), limit);
    return static_cast<std::int16_t>(negative ? 0 : number);
}

} // namespace tv
