#include "AppState.h"
#include "LongestSchedule.h"
#include "MainMenu.h"
#include "MortgagePrintout.h"
#include "MortgageWindow.h"
#include "Planners.h"
#include "Printout.h"
#include "PrinterTextDevice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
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

// The longest jobs a user gives the program, in a window that then closes:
// the mortgage window with the longest table and additional payments
// calculated into its grid, and the 45-page dated table printed to a PDF as
// To Printer does.
bool LongJob(const QString& pdf)
{
    bool printed = false;
    {
        bench::ShownLongestPlan shown;
        bench::EnterExtraPayments(*shown.window, bench::kSmallExtra);
        QApplication::processEvents();
        shown.window->findChild<QPushButton*>(QStringLiteral("Calc4"))->click();
        QApplication::processEvents();
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        tv::PrinterTextDevice device(std::move(printer));
        tv::Printout out(device);
        const tv::MortgageRequest request = bench::LongestRequest(bench::kSmallExtra);
        tv::PrintMortgageTable(out, shown.app, "Benchmark", request, tv::CalculateMortgage(request));
        printed = out.pageNumber() >= 40;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return printed;
}

// What the program keeps once such jobs are done: the resident set before
// the first, after it (`first_job_kept_kB`: it also holds what is made once
// for good, the printer's fonts among them), what each of the next two adds
// (`next_jobs_kept_kB`, the most of the two) and the resident set once the
// program has then been left alone for 4 s (`rss_after_quiet_kB`: the heap
// has given back what it held freed). The time is that of the three jobs.
void BM_MemoryAfterLongJobs(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    double before = 0;
    double afterFirst = 0;
    double nextKept = 0;
    for (auto _ : state) {
        before = ResidentKb();
        if (!LongJob(pdf)) {
            state.SkipWithError("the table was not printed");
            return;
        }
        afterFirst = ResidentKb();
        double last = afterFirst;
        for (int job = 0; job < 2; ++job) {
            LongJob(pdf);
            const double now = ResidentKb();
            nextKept = std::max(nextKept, now - last);
            last = now;
        }
    }
    // Then the program is left alone, as a user leaves it after the jobs.
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 4000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    state.counters["rss_before_kB"] = before;
    state.counters["first_job_kept_kB"] = afterFirst - before;
    state.counters["next_jobs_kept_kB"] = nextKept;
    state.counters["rss_after_quiet_kB"] = ResidentKb();
}
BENCHMARK(BM_MemoryAfterLongJobs)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
