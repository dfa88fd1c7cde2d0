/*
 * Turns the six planner inputs into named plan text and back, both ways driven by one table that
 * ties each name to its field. Reading fills a new plan and hands it over only when every value
 * has passed, so a caller never sees a half-read one.
 */
#include "SavingsPlan.h"

#include "PlanText.h"
#include "SavingsBoxes.h"

#include <array>
#include <map>

namespace tv {

namespace {

struct Setting {
    const char* name;
    Money SavingsInputs::*field;
    KeyFilter filter; // as the window's box of the same place takes keys
};

// In the order of the window's boxes, and of kSavingsBoxRules.
constexpr std::array<Setting, 6> kSettings { {
    { "lump sum", &SavingsInputs::lumpSum, KeyFilter::Decimal },
    { "annual amount", &SavingsInputs::annualAmount, KeyFilter::Decimal },
    { "increase", &SavingsInputs::increase, KeyFilter::SignedDecimal },
    { "rate", &SavingsInputs::rate, KeyFilter::Decimal },
    { "inflation", &SavingsInputs::inflation, KeyFilter::SignedDecimal },
    { "years", &SavingsInputs::years, KeyFilter::Digit },
} };
// The reader pairs the two tables by index. This catches a differing length, not a differing
// order.
static_assert(std::size(kSavingsBoxRules) == kSettings.size());

} // namespace

std::string WriteSavingsPlan(const SavingsPlan& plan)
{
    PlanEntries entries;
    for (const Setting& setting : kSettings)
        entries.emplace_back(setting.name, (plan.inputs.*setting.field).toPlainString());
    return WritePlanText(kSavingsPlanFirstLine, entries);
}

std::optional<SavingsPlan> ReadSavingsPlan(std::string_view text)
{
    const std::optional<PlanEntries> entries = ReadPlanText(text, kSavingsPlanFirstLine);
    if (!entries || entries->size() != kSettings.size())
        return std::nullopt;
    std::map<std::string, std::string> values(entries->begin(), entries->end());
    // Six entries with six different names, each of which is then looked up, leave no room for an
    // unknown name; the order in the text does not matter.
    if (values.size() != kSettings.size())
        return std::nullopt; // a name twice
    SavingsPlan plan;
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        const Setting& setting = kSettings[i];
        const auto found = values.find(setting.name);
        if (found == values.end())
            return std::nullopt;
        // As typing the text into the box would store it.
        const std::optional<Money> value = PlanNumber(found->second, setting.filter, kSavingsBoxRules[i]);
        if (!value)
            return std::nullopt;
        plan.inputs.*setting.field = *value;
    }
    return plan;
}

} // namespace tv
