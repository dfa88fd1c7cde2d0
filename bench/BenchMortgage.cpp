#include "AppState.h"
#include "LongestSchedule.h"
#include "MortgageWindow.h"
#include "MortgageEngine.h"
#include "MortgagePrintout.h"
#include "Printout.h"
#include "TextGridModel.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// The same table as an engine request.
tv::MortgageRequest LongestRequest()
{
    tv::MortgageRequest request;
    request.inputs.years = tv::Money::fromWhole(40);
    request.frequency = tv::PaymentFrequency::OneWeek;
    request.mode = tv::TableMode::EveryPayment;
    request.showDates = true;
    request.firstPayDate = QDate(2027, 1, 31);
    request.days = tv::DaysOptionOf(bench::kLongestDaysChoice);
    return request;
}

void BM_MortgageSchedule(benchmark::State& state)
{
    const tv::AppState app = bench::LongestState();
    const tv::MortgageRequest request = LongestRequest();
    for (auto _ : state) {
        tv::MortgageResult result = tv::CalculateMortgage(request);
        benchmark::DoNotOptimize(result.rows.data());
        if (result.lastRow != 2080)
            state.SkipWithError("not the full table");
    }
}
BENCHMARK(BM_MortgageSchedule)->Unit(benchmark::kMicrosecond);

void BM_MortgageCalculateShown(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tv::AppState app = bench::LongestState();
    QWidget menu;
    auto* window = new tv::MortgageWindow(app, &menu);
    window->show();
    bench::EnterLongestSchedule(*window);
    auto* calc = window->findChild<QPushButton*>("Calc4");
    tv::TextGridModel* model = window->gridModel();
    for (auto _ : state) {
        calc->click();
        QApplication::processEvents();
        if (model->cellText(1, 0) != "1/31/27" || model->cellText(2080, 0).isEmpty()
            || model->cellText(2082, 0) != "Total:")
            state.SkipWithError("grid not filled");
    }
    window->close();
    QApplication::processEvents();
}
BENCHMARK(BM_MortgageCalculateShown)->Unit(benchmark::kMillisecond);

void BM_MortgagePrintLayout(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tv::AppState app = bench::LongestState();
    const tv::MortgageRequest request = LongestRequest();
    const tv::MortgageResult result = tv::CalculateMortgage(request);
    for (auto _ : state) {
        tv::RecordingDevice device;
        tv::Printout out(device);
        tv::PrintMortgageTable(out, app, "Benchmark", request, result);
        benchmark::DoNotOptimize(device.pages().size());
    }
}
BENCHMARK(BM_MortgagePrintLayout)->Unit(benchmark::kMillisecond);

} // namespace
