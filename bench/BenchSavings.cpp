#include "SavingsWindow.h"
#include "GrowthEngine.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QKeyEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// The growth table of the longest term, from the engine alone.
void BM_SavingsGrowth(benchmark::State& state)
{
    tv::SavingsInputs inputs {};
    inputs.lumpSum = tv::Money::fromWhole(2'500'000);
    inputs.annualAmount = tv::Money::fromWhole(250'000);
    inputs.rate = tv::Money::fromWhole(12);
    inputs.years = tv::Money::fromWhole(tv::kMaxSavingsYears);
    inputs.increase = tv::Money::fromWhole(4);
    for (auto _ : state) {
        tv::GrowthResult result = tv::CalculateGrowth(inputs);
        benchmark::DoNotOptimize(result);
        if (result.table.years.size() != tv::kMaxSavingsYears) {
            state.SkipWithError("no table");
            break;
        }
    }
}
BENCHMARK(BM_SavingsGrowth);

// A Calculate click on the shown savings window for the longest term, until
// the grid holds every year and the totals row.
void BM_SavingsCalculateShown(benchmark::State& state)
{
    tv::AppState app;
    QWidget menu;
    auto* window = new tv::SavingsWindow(app, &menu);
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    auto* term = window->findChild<QComboBox*>(QStringLiteral("InTerm"));
    term->setFocus();
    for (const char key : { '5', '0' }) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (key - '0'), Qt::NoModifier, QString(QChar(key)));
        QCoreApplication::sendEvent(term, &press);
    }
    auto* calc = window->findChild<QPushButton*>(QStringLiteral("Calc"));
    calc->setFocus(); // leaving the box stores the term
    const QAbstractItemModel* grid = window->findChild<QTableView*>(QStringLiteral("Grid1"))->model();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        calc->click();
        QCoreApplication::processEvents();
        // Grid row 52 (model row 51) is the totals row of a 50-year term.
        if (grid->rowCount() != 53 || grid->index(51, 0).data().toString() != QLatin1String("Total:")
            || grid->index(49, 0).data().toString() != QLatin1String("50")) {
            state.SkipWithError("grid not filled");
            break;
        }
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SavingsCalculateShown)->Unit(benchmark::kMillisecond);

} // namespace
