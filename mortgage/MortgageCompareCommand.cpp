/*
 * Connects the mortgage window to the comparison command, handing over the plan file suffix, the
 * reader for plans and a callback that builds the table through CompareMortgages with its default
 * locale.
 */
#include "MortgageCompareCommand.h"

#include "ComparisonWindow.h"
#include "MortgageComparison.h"

namespace tv {

void AttachMortgageComparison(QWidget* window, AppState& state)
{
    AttachCompareCommand(window, state,
        PlansCompared<MortgagePlan>(QStringLiteral("mortgage plan"), QString::fromLatin1(kMortgagePlanSuffix),
            QStringLiteral("mortgage-comparison"), state, ReadMortgagePlan,
            [](const std::vector<MortgagePlan>& plans, const std::vector<std::string>& names,
                const std::string& symbol) { return CompareMortgages(plans, names, symbol); }));
}

} // namespace tv
