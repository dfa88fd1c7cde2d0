// Any value under any mask renders without a fault; the masks in use round correctly.
#include "Format.h"
#include "Fields.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double) + sizeof(std::int64_t))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    std::int64_t raw;
    std::memcpy(&raw, data + sizeof value, sizeof raw);
    const std::string mask(
        reinterpret_cast<const char*>(data) + sizeof value + sizeof raw, size - sizeof value - sizeof raw);
    if (mask.size() > 64)
        return 0; // masks are short; a long one only slows the search
    (void)tv::Format(value, mask);
    const tv::Money money = tv::Money::fromRaw(raw);
    (void)tv::Format(money, mask);

    // Exact money shows with four decimals and reads back unchanged.
    const auto back = tv::Money::parse(tv::Format(money, "0.0000"));
    if (!back || *back != money)
        __builtin_trap();
    if (std::isfinite(value) && std::fabs(value) < 1e15) {
        const double shown = tv::LeadingNumber(tv::Format(value, "0.00"));
        if (std::fabs(shown - value) > 0.005 + std::fabs(value) * 1e-14)
            __builtin_trap();
    }
    return 0;
}
