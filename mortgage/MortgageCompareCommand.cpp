#include "MortgageCompareCommand.h"

#include "ComparisonWindow.h"
#include "MortgageComparison.h"

namespace tv {

void AttachMortgageComparison(QWidget* window, AppState& state)
{
    AttachCompareCommand(window, state,
        { QStringLiteral("mortgage plan"), QString::fromLatin1(kMortgagePlanSuffix),
            QStringLiteral("mortgage-comparison"),
            [](std::string_view text) { return ReadMortgagePlan(text).has_value(); },
            [&state](const std::vector<std::string>& texts, const std::vector<std::string>& names) {
                std::vector<MortgagePlan> plans;
                for (const std::string& text : texts)
                    plans.push_back(ReadMortgagePlan(text).value_or(MortgagePlan {}));
                return CompareMortgages(plans, names, state.currencySymbol);
            } });
}

} // namespace tv
