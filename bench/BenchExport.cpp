#include "AppState.h"
#include "MortgageWindow.h"
#include "GridCommands.h"
#include "LongestSchedule.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The mortgage window showing its longest table: 40 years of weekly payments
// at 360 days a year, every one of the 2,080 lines with its date.
struct LongestSchedule {
    tv::AppState app = bench::LongestState();
    QWidget menu;
    tv::MortgageWindow* window = nullptr;
    QTableView* grid = nullptr;

    LongestSchedule()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        window = new tv::MortgageWindow(app, &menu);
        window->show();
        bench::EnterLongestSchedule(*window);
        window->findChild<QPushButton*>("Calc4")->click();
        QApplication::processEvents();
        grid = window->findChild<QTableView*>("Grid4");
    }
    ~LongestSchedule()
    {
        window->close();
        QApplication::processEvents();
    }
    bool full() const
    {
        // Rows 2,080 and 2,082 below the heading.
        const QAbstractItemModel* model = grid->model();
        return !model->index(2079, 0).data().toString().isEmpty()
            && model->index(2081, 0).data().toString() == "Total:";
    }
};

// Ctrl+C with nothing selected: the whole table as tab-separated text on the clipboard.
void BM_ExportCopySchedule(benchmark::State& state)
{
    LongestSchedule shown;
    if (!shown.full())
        state.SkipWithError("not the full table");
    tv::GridCommands* commands = tv::GridCommands::Of(shown.grid);
    for (auto _ : state) {
        commands->Copy();
        benchmark::DoNotOptimize(QApplication::clipboard()->text().size());
    }
    // Headings, 2,080 lines, a blank line and the totals.
    if (QApplication::clipboard()->text().count(QLatin1Char('\n')) != 2083)
        state.SkipWithError("not every line copied");
}
BENCHMARK(BM_ExportCopySchedule)->Unit(benchmark::kMillisecond);

// "Save as CSV…" after the dialog: the whole table written safely to a file.
void BM_ExportScheduleCsv(benchmark::State& state)
{
    LongestSchedule shown;
    if (!shown.full())
        state.SkipWithError("not the full table");
    QTemporaryDir dir;
    const QString path = dir.filePath("schedule.csv");
    tv::GridCommands* commands = tv::GridCommands::Of(shown.grid);
    for (auto _ : state)
        if (!commands->SaveCsv(path))
            state.SkipWithError("not written");
}
BENCHMARK(BM_ExportScheduleCsv)->Unit(benchmark::kMillisecond);

} // namespace
