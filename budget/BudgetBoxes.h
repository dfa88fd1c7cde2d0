#pragma once

#include "InputRules.h"

namespace tv {

// The budget window's number boxes: the amount of each payment and the
// payments a year. A text that stands for no money value empties the box.
inline constexpr NumberRule kBudgetAmountRule { .form = { false, "###,,###.00", 10, "" },
    .refusedMessage = "Wrong entry",
    .messageTitle = "Entry error",
    .emptiedWhenRefused = true };
inline constexpr NumberRule kBudgetPaymentsRule { .form = { false, "###", 12, "" },
    .refusedMessage = "Wrong entry",
    .messageTitle = "Entry error",
    .emptiedWhenRefused = true };

} // namespace tv
