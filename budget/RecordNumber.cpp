#include "RecordNumber.h"

#include "Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv {

std::int16_t RecordNumberFromText(std::string_view typed)
{
    const double number = LeadingNumber(typed);
    const double limit = std::numeric_limits<std::int16_t>::max();
    const double whole = std::isfinite(number) ? std::clamp(std::floor(number), 0.0, limit) : limit;
    return static_cast<std::int16_t>(whole);
}

} // namespace tv
