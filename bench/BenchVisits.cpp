#include "AppState.h"
#include "MainMenu.h"
#include "Planners.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// The resident set of this process, in kB.
double ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

// One visit as the user makes it: the menu's command opens the planner, it is
// shown and painted, its exit button closes it and the menu is back.
bool Visit(tv::MainMenu& menu, tv::PlannerKind kind, const char* exitName)
{
    QWidget* planner = menu.openPlanner(kind);
    if (!planner)
        return false;
    QApplication::processEvents();
    auto* exit = planner->findChild<QPushButton*>(exitName);
    if (!exit)
        return false;
    exit->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return menu.isVisible();
}

// What visits to a planner keep: 100 open-and-leave visits through the menu,
// with the resident set after the first and after the hundredth as counters
// (kB); `kept_kB` is their difference (target: under 1,000). The time is that
// of the 100 visits.
void BM_PlannerVisitsMemory(benchmark::State& state)
{
    const auto kind = static_cast<tv::PlannerKind>(state.range(0));
    static const char* const exitNames[] = { "ExitBudget", "ExitButton", "ExitButt" };
    static const char* const names[] = { "budget", "savings", "mortgage" };
    QTemporaryDir dir;
    tv::AppState app;
    tv::MainMenu menu(app, tv::AllPlanners(), dir.path());
    menu.show();
    QApplication::processEvents();
    double afterFirst = 0;
    double afterLast = 0;
    for (auto _ : state) {
        for (int visit = 1; visit <= 100; ++visit) {
            if (!Visit(menu, kind, exitNames[state.range(0)])) {
                state.SkipWithError("the planner did not open and close");
                return;
            }
            if (visit == 1)
                afterFirst = ResidentKb();
        }
        afterLast = ResidentKb();
    }
    state.counters["rss_after_1_kB"] = afterFirst;
    state.counters["rss_after_100_kB"] = afterLast;
    state.counters["kept_kB"] = afterLast - afterFirst;
    state.SetLabel(names[state.range(0)]);
}
static_assert(static_cast<int>(tv::PlannerKind::Budget) == 0 && static_cast<int>(tv::PlannerKind::Savings) == 1
    && static_cast<int>(tv::PlannerKind::Mortgage) == 2);
BENCHMARK(BM_PlannerVisitsMemory)
    ->Arg(static_cast<int>(tv::PlannerKind::Budget))
    ->Arg(static_cast<int>(tv::PlannerKind::Savings))
    ->Arg(static_cast<int>(tv::PlannerKind::Mortgage))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
