#pragma once

#include <string>

namespace tv {

// The savings window's quick-help text, lines separated by CR LF, with the
// currency symbol placed in its worked examples.
std::string SavingsQuickHelp(const std::string& currencySymbol);

// The help line that stands level with each input box while the help is
// scrolled to its top: the first worked example's six values, in the order
// lump sum, annual amount, increase, rate, inflation, years.
constexpr int kHelpLineOfInput[6] = { 3, 8, 12, 17, 21, 25 };

} // namespace tv
