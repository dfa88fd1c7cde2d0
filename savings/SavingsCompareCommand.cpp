#include "SavingsCompareCommand.h"

#include "ComparisonWindow.h"
#include "SavingsComparison.h"

namespace tv {

void AttachSavingsComparison(QWidget* window, AppState& state)
{
    AttachCompareCommand(window, state,
        { QStringLiteral("savings plan"), QString::fromLatin1(kSavingsPlanSuffix), QStringLiteral("savings-comparison"),
            [](std::string_view text) { return ReadSavingsPlan(text).has_value(); },
            [&state](const std::vector<std::string>& texts, const std::vector<std::string>& names) {
                std::vector<SavingsPlan> plans;
                for (const std::string& text : texts)
                    plans.push_back(ReadSavingsPlan(text).value_or(SavingsPlan {}));
                return CompareSavings(plans, names, state.currencySymbol);
            } });
}

} // namespace tv
