#include "AppState.h"
#include "BudgetWindow.h"
#include "BudgetFile.h"
#include "BudgetStatement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A budget file of full lists: 500 income and 500 expense records.
QString writeFullBudget(const QTemporaryDir& dir)
{
    tv::BudgetList income;
    tv::BudgetList expenses;
    for (int i = 0; i < tv::kBudgetCapacity; ++i) {
        const int key = (i * 7919) % 1000;
        income.add("Income source " + std::to_string(key), tv::Money::fromRaw(1'000'000 + key * 1234),
            tv::Money::fromWhole(12));
        expenses.add(
            "Expense, item " + std::to_string(key), tv::Money::fromRaw(250'000 + key * 777), tv::Money::fromWhole(52));
    }
    const QString path = QDir(dir.path()).filePath("full.bgt");
    tv::SaveBudgetFile(path, income, expenses);
    return path;
}

// A new sort order picked from the list in the real window, offscreen, with
// full lists: the handler the pick runs (which redisplays both frames once
// for each list that holds records), until the frame is painted. The order
// alternates so every pass really sorts.
void BM_BudgetRedisplay(benchmark::State& state)
{
    QTemporaryDir dir;
    writeFullBudget(dir);
    tv::AppState app;
    QWidget menu;
    tv::BudgetFolder folder;
    auto* window = new tv::BudgetWindow(app, &menu, folder);
    window->show();
    window->openFile(QDir::toNativeSeparators(dir.path() + "/").toStdString(), "full.bgt");
    QCoreApplication::processEvents();
    auto* sortBy = window->findChild<QComboBox*>(QStringLiteral("SortBy"));
    int pass = 0;
    for (auto _ : state) {
        const int choice = pass++ % 2 == 0 ? 2 : 0;
        // What the list does when the user picks an entry.
        sortBy->setCurrentIndex(choice);
        emit sortBy->activated(choice);
        QCoreApplication::processEvents();
    }
    if (window->incomeList().count() != tv::kBudgetCapacity)
        state.SkipWithError("the budget file was not read");
    delete window;
}
BENCHMARK(BM_BudgetRedisplay)->Unit(benchmark::kMillisecond);

void BM_BudgetOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeFullBudget(dir);
    for (auto _ : state) {
        auto data = tv::LoadBudgetFile(path);
        if (!data)
            state.SkipWithError("the budget file was not read");
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_BudgetOpen)->Unit(benchmark::kMillisecond);

void BM_BudgetPrintLayout(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto data = tv::LoadBudgetFile(writeFullBudget(dir));
    tv::AppState app;
    app.printerFontChoice = 1;
    const std::string header = "Household budget";
    for (auto _ : state) {
        tv::RecordingDevice device;
        tv::PrintBudgetStatement(device, app, header,
            { data->income, data->expenses, 12, " Total monthly income", " Total monthly expense" });
        benchmark::DoNotOptimize(device.pages().size());
    }
}
BENCHMARK(BM_BudgetPrintLayout)->Unit(benchmark::kMillisecond);

} // namespace
