#include "SavingsPlan.h"

#include "Fields.h"
#include "PlanText.h"

#include <array>
#include <map>

namespace tv {

namespace {

struct Setting {
    const char* name;
    Money SavingsInputs::*field;
    bool mayBeNegative;
};

constexpr std::array<Setting, 6> kSettings { {
    { "lump sum", &SavingsInputs::lumpSum, false },
    { "annual amount", &SavingsInputs::annualAmount, false },
    { "increase", &SavingsInputs::increase, true },
    { "rate", &SavingsInputs::rate, false },
    { "inflation", &SavingsInputs::inflation, true },
    { "years", &SavingsInputs::years, false },
} };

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
    if (values.size() != kSettings.size())
        return std::nullopt; // a name twice
    SavingsPlan plan;
    for (const Setting& setting : kSettings) {
        const auto found = values.find(setting.name);
        if (found == values.end())
            return std::nullopt;
        std::optional<Money> value;
        if (setting.field == &SavingsInputs::years) {
            const std::optional<long long> years = ParsePlainInteger(found->second);
            if (years && *years >= 0 && *years <= kMaxSavingsYears)
                value = Money::fromWhole(*years);
        } else {
            value = Money::parse(found->second);
        }
        if (!value || (!setting.mayBeNegative && *value < Money()))
            return std::nullopt;
        plan.inputs.*setting.field = *value;
    }
    return plan;
}

} // namespace tv
