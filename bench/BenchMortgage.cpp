#include "AppState.h"
#include "LongestSchedule.h"
#include "MortgageWindow.h"
#include "MortgageEngine.h"
#include "MortgagePrintout.h"
#include "Printout.h"
#include "WindowTiming.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

// The engine alone: the longest plan with additional payments, the two
// amounts taking turns (two table lengths; counters: the rows of each).
void BM_MortgageScheduleWithExtras(benchmark::State& state)
{
    const tv::MortgageRequest requests[]
        = { bench::LongestRequest(bench::kSmallExtra), bench::LongestRequest(bench::kLargeExtra) };
    int rows[2] = {};
    int pass = 0;
    for (auto _ : state) {
        const int which = pass++ % 2;
        tv::MortgageResult result = tv::CalculateMortgage(requests[which]);
        benchmark::DoNotOptimize(result.rows.data());
        rows[which] = result.lastRow;
    }
    if (rows[0] == rows[1] || rows[0] < 1000)
        state.SkipWithError("the two plans do not give two long tables");
    state.counters["rows_small_extra"] = rows[0];
    state.counters["rows_large_extra"] = rows[1];
}
BENCHMARK(BM_MortgageScheduleWithExtras)->Unit(benchmark::kMicrosecond);

// Calculate clicked in the shown window on the longest plan with additional
// payments, until the window is painted again. Between passes (not timed)
// the other amount is typed into the additional-payments window, so each
// Calculate puts a table of another length in place of the last.
void BM_MortgageCalculateShown(benchmark::State& state)
{
    bench::ShownLongestPlan shown;
    tv::MortgageWindow* window = shown.window;
    auto* calc = window->findChild<QPushButton*>("Calc4");
    const QAbstractItemModel* model = window->findChild<QTableView*>("Grid4")->model();
    // A cell by the grid's numbering: row 1 is the first below the heading.
    const auto cellText = [model](int row, int column) { return model->index(row - 1, column).data().toString(); };
    bench::PaintWatch watch;
    int rows[2] = {};
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int which = pass++ % 2;
        bench::EnterExtraPayments(*window, which == 0 ? bench::kSmallExtra : bench::kLargeExtra);
        QApplication::processEvents();
        state.ResumeTiming();
        calc->click();
        if (!watch.waitForPaint(QStringLiteral("CdnMort"))) {
            state.SkipWithError("the window was not painted");
            break;
        }
        int total = model->rowCount() - 1;
        while (total > 0 && cellText(total, 0) != QLatin1String("Total:"))
            --total;
        rows[which] = total;
        if (cellText(1, 0) != "1/31/27" || total < 1000)
            state.SkipWithError("grid not filled");
    }
    if (state.iterations() > 1 && rows[0] == rows[1])
        state.SkipWithError("the row count did not change");
    state.counters["grid_rows_small_extra"] = rows[0];
    state.counters["grid_rows_large_extra"] = rows[1];
}
BENCHMARK(BM_MortgageCalculateShown)->Unit(benchmark::kMillisecond);

// The printout's layout alone, into a recording device: no fonts, no PDF.
void BM_MortgageTableLayout(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tv::AppState app = bench::LongestState();
    const tv::MortgageRequest request = bench::LongestRequest(bench::kSmallExtra);
    const tv::MortgageResult result = tv::CalculateMortgage(request);
    for (auto _ : state) {
        tv::RecordingDevice device;
        tv::Printout out(device);
        tv::PrintMortgageTable(out, app, "Benchmark", request, result);
        benchmark::DoNotOptimize(device.pages().size());
    }
}
BENCHMARK(BM_MortgageTableLayout)->Unit(benchmark::kMillisecond);

} // namespace
