#include "Planners.h"

#include "BudgetWindow.h"
#include "Documents.h"
#include "SavingsWindow.h"
#include "MortgageWindow.h"

#include <memory>

namespace tv {

Planners AllPlanners()
{
    Planners planners;
    // The budget's file dialog reopens where it last ended, for the whole
    // run, though each visit to the budget is a new window.
    planners.budget = [folder = std::make_shared<BudgetFolder>()](AppState& state, QWidget* menu) -> QWidget* {
        return new BudgetWindow(state, menu, *folder);
    };
    planners.savings = [](AppState& state, QWidget* menu) -> QWidget* { return new SavingsWindow(state, menu); };
    planners.mortgage = [](AppState& state, QWidget* menu) -> QWidget* { return new MortgageWindow(state, menu); };
    planners.openDocument = [](MainMenu& menu, const QString& path) { OpenDocument(menu, path); };
    return planners;
}

} // namespace tv
