/*
 * Connects the savings window to the shared compare command, supplying the savings plan's reader,
 * file suffix and CompareSavings as the calculation.
 */
#include "SavingsCompareCommand.h"

#include "ComparisonWindow.h"
#include "SavingsComparison.h"

namespace tv {

void AttachSavingsComparison(QWidget* window, AppState& state)
{
    AttachCompareCommand(window, state,
        PlansCompared<SavingsPlan>(QStringLiteral("savings plan"), QString::fromLatin1(kSavingsPlanSuffix),
            QStringLiteral("savings-comparison"), state, ReadSavingsPlan, CompareSavings));
}

} // namespace tv
