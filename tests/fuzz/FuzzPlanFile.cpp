// A plan file is whatever the user opens: any bytes are refused or read by
// both plan readers, never a fault; what is read writes back to a text that
// reads to the same plan and writes to the same text.
#include "MortgagePlan.h"
#include "SavingsPlan.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto plan = tv::ReadMortgagePlan(text)) {
        const std::string written = tv::WriteMortgagePlan(*plan);
        const auto again = tv::ReadMortgagePlan(written);
        if (!again || !(*again == *plan) || tv::WriteMortgagePlan(*again) != written)
            __builtin_trap();
    }
    if (const auto plan = tv::ReadSavingsPlan(text)) {
        const std::string written = tv::WriteSavingsPlan(*plan);
        const auto again = tv::ReadSavingsPlan(written);
        if (!again || !(*again == *plan) || tv::WriteSavingsPlan(*again) != written)
            __builtin_trap();
    }
    return 0;
}
