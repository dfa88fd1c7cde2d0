// Every typed text reads as a number; a finite reading shows and reads back.
#include "Format.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = tv::LeadingNumber(text);
    if (std::isnan(value))
        __builtin_trap();
    if (std::isfinite(value) && std::fabs(value) < 1e15) {
        const double back = tv::LeadingNumber(tv::Format(value, "0.00"));
        if (std::fabs(back - value) > 0.005 + std::fabs(value) * 1e-14)
            __builtin_trap();
    }
    (void)tv::RightAlign(text, 12);
    return 0;
}
