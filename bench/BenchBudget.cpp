#include "AppState.h"
#include "BudgetFile.h"
#include "BudgetFileDialog.h"
#include "BudgetStatement.h"
#include "BudgetWindow.h"
#include "WindowTiming.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <time.h>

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

// A folder of 500 entries, as a budget folder in use: the full budget and
// 499 small ones.
void writeBudgetFolder(const QTemporaryDir& dir)
{
    writeFullBudget(dir);
    tv::BudgetList income;
    tv::BudgetList expenses;
    income.add("Salary", tv::Money::fromWhole(3000), tv::Money::fromWhole(12));
    expenses.add("Rent", tv::Money::fromWhole(900), tv::Money::fromWhole(12));
    for (int i = 1; i < 500; ++i)
        tv::SaveBudgetFile(QDir(dir.path()).filePath(QStringLiteral("budget-%1.bgt").arg(i, 3, 10, QLatin1Char('0'))),
            income, expenses);
}

// The budget window shown with the full budget.
struct ShownBudget {
    QTemporaryDir dir;
    tv::AppState app;
    QWidget menu;
    tv::BudgetFolder folder;
    tv::BudgetWindow* window = nullptr;

    explicit ShownBudget(bool fullFolder)
    {
        if (fullFolder)
            writeBudgetFolder(dir);
        else
            writeFullBudget(dir);
        window = new tv::BudgetWindow(app, &menu, folder);
        window->show();
        const std::string folderName = QDir::toNativeSeparators(dir.path() + "/").toStdString();
        window->openFile(folderName, "full.bgt");
        // The file dialog opens in the budget's folder, as after an Open File.
        folder.directory = folderName;
        QCoreApplication::processEvents();
    }
    // True when the income grid lists the whole budget.
    bool listsFullBudget() const
    {
        const QAbstractItemModel* grid = window->findChild<QTableView*>(QStringLiteral("Grid2"))->model();
        return grid->index(tv::kBudgetCapacity - 1, 0).data().toString() == QString::number(tv::kBudgetCapacity);
    }
    ~ShownBudget()
    {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window;
    }
};

double ProcessCpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A pick from a drop-down as the user makes it: the list opened from the
// keyboard (F4), its popup on the screen and drawn (on an X server: mapped,
// exposed, painted and drawn by the server, as it is long before a hand
// reaches an entry), then the entry clicked. The time of one pick runs from
// the click to the window painted again with what the pick shows and, on an
// X server, the area the popup covered drawn again by the server
// (SettleOnServer). F4 and the popup's opening are not in it.
class DropDownPick {
public:
    DropDownPick(QComboBox* list, QString window)
        : list_(list)
        , window_(std::move(window))
    {
        list_->view()->window()->setObjectName(QStringLiteral("DropDownPopup"));
    }

    // Milliseconds of one pick: the wait, and the processor time the
    // program (all its threads) spent in it; the rest is spent waiting on
    // the display server.
    struct Timed {
        double wall;
        double cpu;
    };

    // Picks entry `choice`; its times from the click to the painted
    // window, or nullopt (with `failure` said) when the list did not take
    // the pick or a paint did not come.
    std::optional<Timed> pick(int choice, const char*& failure)
    {
        list_->setFocus();
        QTest::keyClick(list_, Qt::Key_F4);
        if (!watch_.waitForPaint(QStringLiteral("DropDownPopup"))) {
            failure = "the popup was not painted";
            return std::nullopt;
        }
        bench::SettleOnServer();
        QAbstractItemView* popup = list_->view();
        const QRect item = popup->visualRect(popup->model()->index(choice, 0));
        const double cpuAtClick = ProcessCpuMilliseconds();
        const bench::Clock::time_point click = bench::Clock::now();
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, item.center());
        if (list_->currentIndex() != choice) {
            failure = "the drop-down did not take the pick";
            return std::nullopt;
        }
        if (!watch_.waitForPaint(window_)) {
            failure = "the window was not painted";
            return std::nullopt;
        }
        bench::SettleOnServer();
        const double wall = bench::MillisecondsBetween(click, bench::Clock::now());
        return Timed { wall, ProcessCpuMilliseconds() - cpuAtClick };
    }

private:
    QComboBox* list_;
    QString window_;
    bench::PaintWatch watch_;
};

// Picks `choices` in turn from `list` in `window`, each pass timed from the
// click on the entry (manual time); counters (ms): that time's mean as
// pick_to_painted_ms, its longest, and the program's processor time in it
// (pick_cpu_ms).
void TimePicks(benchmark::State& state, QComboBox* list, const QString& window, std::array<int, 2> choices)
{
    DropDownPick dropDown(list, window);
    std::size_t pass = 0;
    double picked = 0, longestPicked = 0, cpu = 0;
    for (auto _ : state) {
        const char* failure = nullptr;
        const auto timed = dropDown.pick(choices[pass++ % 2], failure);
        if (!timed) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(timed->wall / 1000.0);
        picked += timed->wall;
        cpu += timed->cpu;
        longestPicked = std::max(longestPicked, timed->wall);
    }
    const double passes = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["pick_to_painted_ms"] = picked / passes;
    state.counters["pick_to_painted_max_ms"] = longestPicked;
    state.counters["pick_cpu_ms"] = cpu / passes;
}

// A new sort order (argument 0) or period (1) picked from the real drop-down
// of the window, with full lists: the redisplay the pick runs (both lists,
// one paint), until the window is painted. The choice alternates so every
// pass really sorts or changes every figure.
void BM_BudgetSortPick(benchmark::State& state)
{
    ShownBudget shown(false);
    const bool sorting = state.range(0) == 0;
    auto* list = shown.window->findChild<QComboBox*>(sorting ? QStringLiteral("SortBy") : QStringLiteral("FreqPeriod"));
    TimePicks(
        state, list, QStringLiteral("Budget"), sorting ? std::array<int, 2> { 2, 0 } : std::array<int, 2> { 1, 5 });
    if (!shown.listsFullBudget())
        state.SkipWithError("the budget file was not read");
}
BENCHMARK(BM_BudgetSortPick)->Arg(0)->Arg(1)->ArgName("period")->UseManualTime()->Unit(benchmark::kMillisecond);

// The same pick from a drop-down of the same entries in a bare window of the
// budget window's size: what the popup's closing and a repaint of the list
// cost any window (on an X server mostly the server's round trips), the
// floor under BM_BudgetSortPick.
void BM_DropDownPickBare(benchmark::State& state)
{
    QWidget window;
    window.setObjectName(QStringLiteral("BareDropDown"));
    QComboBox* list = new QComboBox(&window);
    {
        ShownBudget shown(false);
        window.resize(shown.window->size());
        const auto* sortList = shown.window->findChild<QComboBox*>(QStringLiteral("SortBy"));
        list->setGeometry(sortList->geometry());
        for (int i = 0; i < sortList->count(); ++i)
            list->addItem(sortList->itemText(i));
    }
    window.show();
    bench::PaintWatch watch;
    watch.waitForPaint(window.objectName());
    TimePicks(state, list, window.objectName(), { 2, 0 });
}
BENCHMARK(BM_DropDownPickBare)->UseManualTime()->Unit(benchmark::kMillisecond);

// One command through the file dialog as the user gives it, in a folder of
// 500 budgets: the command's button is clicked, the dialog comes up, the
// name is typed and OK pressed, the file is read or written and the budget
// window painted again. Two waits are timed (their sum is the time shown):
// from the click to the painted dialog, and from OK to the repainted budget
// (counters in ms: the mean and the longest of each, and those of the first
// pass). Each run starts as the program's first budget window does: a new
// window and no dialog made yet, so the first pass is the dialog's first
// opening in the run and the longest includes it. The first click comes as
// a user's does, once the window has been on the screen a moment.
void RunThroughDialog(benchmark::State& state, const char* button)
{
    ShownBudget shown(true);
    auto* command = shown.window->findChild<QPushButton*>(QString::fromLatin1(button));
    QElapsedTimer onScreen;
    onScreen.start();
    while (onScreen.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    bench::PaintWatch watch;
    double painted = 0, repainted = 0, longestPainted = 0, longestRepainted = 0;
    double firstPainted = -1, firstRepainted = -1;
    for (auto _ : state) {
        bool answered = false;
        bool budgetPainted = false;
        bench::Clock::time_point ok;
        bench::Clock::time_point back;
        const bench::Clock::time_point click = bench::Clock::now();
        double toPainted = 0;
        watch.onNextPaint(QStringLiteral("FileInfo"), [&] {
            toPainted = bench::MillisecondsBetween(click, bench::Clock::now());
            auto* dialog = dynamic_cast<tv::BudgetFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->findChild<QLineEdit*>(QStringLiteral("TextBox"))->setText(QStringLiteral("full.bgt"));
            answered = true;
            watch.onNextPaint(QStringLiteral("Budget"), [&] {
                back = bench::Clock::now();
                budgetPainted = true;
            });
            ok = bench::Clock::now();
            dialog->findChild<QPushButton*>(QStringLiteral("DlgButton(0)"))->click();
        });
        // Whatever else comes up (a question, a message) ends the pass.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard.start(10'000);
        command->click();
        // Waits for the window system (not for a count of event batches: an
        // exposure that comes late is waited for, and the wait does not spin).
        QElapsedTimer waited;
        waited.start();
        while (answered && !budgetPainted && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!answered || !budgetPainted) {
            state.SkipWithError("the dialog did not answer or the budget was not painted again");
            break;
        }
        const double toRepainted = bench::MillisecondsBetween(ok, back);
        state.SetIterationTime((toPainted + toRepainted) / 1000.0);
        painted += toPainted;
        repainted += toRepainted;
        longestPainted = std::max(longestPainted, toPainted);
        longestRepainted = std::max(longestRepainted, toRepainted);
        if (firstPainted < 0) {
            firstPainted = toPainted;
            firstRepainted = toRepainted;
        }
    }
    const double passes = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["click_to_painted_ms"] = painted / passes;
    state.counters["click_to_painted_max_ms"] = longestPainted;
    state.counters["ok_to_repainted_ms"] = repainted / passes;
    state.counters["ok_to_repainted_max_ms"] = longestRepainted;
    state.counters["first_click_to_painted_ms"] = firstPainted;
    state.counters["first_ok_to_repainted_ms"] = firstRepainted;
    if (!shown.listsFullBudget())
        state.SkipWithError("the budget is not the full one");
    if (shown.folder.directory != QDir::toNativeSeparators(shown.dir.path() + "/").toStdString())
        state.SkipWithError("the dialog answered another folder");
}

// Open File, the dialog, full.bgt and OK: the file read into the window.
void BM_BudgetOpenThroughDialog(benchmark::State& state)
{
    RunThroughDialog(state, "FilOpen");
}
BENCHMARK(BM_BudgetOpenThroughDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

// Save File, the dialog, its own name and OK: the budget written over itself.
void BM_BudgetSaveThroughDialog(benchmark::State& state)
{
    RunThroughDialog(state, "FilSave");
}
BENCHMARK(BM_BudgetSaveThroughDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

// The file reader alone: the full budget read from disk (no window).
void BM_BudgetFileRead(benchmark::State& state)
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
BENCHMARK(BM_BudgetFileRead)->Unit(benchmark::kMillisecond);

// The statement's layout alone, into a recording device: no fonts, no PDF.
void BM_BudgetStatementLayout(benchmark::State& state)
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
BENCHMARK(BM_BudgetStatementLayout)->Unit(benchmark::kMillisecond);

} // namespace
