// A budget file is whatever the user points the dialog at: any bytes are
// refused or read, never a fault; what is read writes back to the same text.
#include "BudgetFileFormat.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto budget = tv::ReadBudgetText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!budget)
        return 0;
    if (budget->income.count() > tv::kBudgetCapacity || budget->expenses.count() > tv::kBudgetCapacity)
        __builtin_trap();
    // Written again, it reads back to the same lists.
    const std::string text = tv::WriteBudgetText(budget->income, budget->expenses);
    const auto again = tv::ReadBudgetText(text);
    if (!again || tv::WriteBudgetText(again->income, again->expenses) != text)
        __builtin_trap();
    return 0;
}
