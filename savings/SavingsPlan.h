#pragma once

#include "GrowthEngine.h"

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// A saved savings plan (.svp): the six inputs of the savings window, written
// and read as plan text (PlanText.h):
//
//   Tallyvane savings plan 1
//   lump sum = 0
//   annual amount = 1000
//   increase = 0
//   rate = 20
//   inflation = 0
//   years = 25
//
// Amounts and rates are plain decimals with up to four places; the increase
// and the inflation may be negative, the others not; years are whole, 0 to
// 50. Each name appears exactly once; anything else refuses the whole file.
inline constexpr char kSavingsPlanFirstLine[] = "Tallyvane savings plan 1";
inline constexpr char kSavingsPlanSuffix[] = "svp";

struct SavingsPlan {
    SavingsInputs inputs {};
    friend bool operator==(const SavingsPlan&, const SavingsPlan&) = default;
};

std::string WriteSavingsPlan(const SavingsPlan& plan);
std::optional<SavingsPlan> ReadSavingsPlan(std::string_view text);

} // namespace tv
