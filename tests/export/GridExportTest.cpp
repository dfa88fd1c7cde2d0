/*
 * Checks what leaves each grid, by clipboard and by CSV, against tables built apart from the grid.
 * An opener for each kind of grid shows its window, fills the grid and returns the expected rows,
 * taken from the engine's results, the saved budget file or the amounts given to the dialog. The
 * GridExport tests then run on each opener's result, with the World it was opened in kept alive
 * around it. Headings are row 0 of the expected table, so row n of the grid is row n + 1 there.
 */
#include "BudgetWindow.h"
#include "BudgetFileFormat.h"
#include "SavingsWindow.h"
#include "MortgageWindow.h"
#include "FileChoice.h"
#include "GridCommands.h"
#include "ExtraPaymentsDialog.h"
#include "MortgagePlan.h"
#include "SavingsPlan.h"
#include "PlanCommands.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tv {
namespace {

using test::Find;
using test::TextRows;

// Cents as a spreadsheet reads them, worked out from the ten-thousandths
// here rather than through the program's masks.
std::string Cents(Money value)
{
    // Rounds to the nearest cent with halves away from zero: raw 1234567 gives (1234567 + 50) /
    // 100 = 12346 and so "123.46". Working on the magnitude makes negative amounts round the same
    // way.
    const std::int64_t raw = value.raw();
    const std::int64_t magnitude = raw < 0 ? -raw : raw;
    const std::int64_t cents = (magnitude + 50) / 100;
    // The sign depends on the rounded cents, so raw -49 gives "0.00" and not "-0.00", while raw
    // -50 gives "-0.01".
    const std::string sign = raw < 0 && cents > 0 ? "-" : "";
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", sign.c_str(), static_cast<long long>(cents / 100),
        static_cast<long long>(cents % 100));
    return text;
}
std::string Whole(Money value)
{
    // The division drops any fraction; it is used for payment numbers and years.
    return std::to_string(value.raw() / Money::kScale);
}

// An opened window with a filled grid, and what that grid must give.
struct Opened {
    // Turns null if the window deletes itself, so TearDown can delete it either way.
    QPointer<QWidget> window;
    QTableView* grid = nullptr;
    TextRows expected;
};

struct World {
    AppState state;
    QWidget menu;
    QTemporaryDir budgetDir; // where the budget's file dialog opens
    // Built from budgetDir, so it has to be declared after it: members are initialised in the
    // order of declaration.
    BudgetFolder budgetFolder { QDir::toNativeSeparators(budgetDir.path() + "/").toStdString() };
    test::MessageRecorder messages;
    ExtraPayments extras;
    // The same first payment date, January 31, 2027, that MortgageWithAPaymentNeverApplied writes
    // into its plan.
    World() { state.firstPayDate = "1/31/27"; }
};

using Opener = std::function<Opened(World&)>;

// The schedule of the plan a mortgage window holds (as a save writes it), as the engine works it out.
MortgageResult ScheduleOf(QWidget* window)
{
    const std::optional<MortgagePlan> plan = ReadMortgagePlan(test::PlanText(window));
    EXPECT_TRUE(plan.has_value());
    // ASSERT cannot be used in a function that returns a value. An unreadable plan is therefore
    // recorded as a failure and a default plan takes its place, so the test can go on.
    return CalculateMortgage(RequestOf(plan.value_or(MortgagePlan {})));
}

// Builds headings, one line for each table row, a blank line and the totals. With `split` the
// first column becomes two, payment number and year, which makes seven columns instead of six.
TextRows MortgageRows(const MortgageResult& result, bool split)
{
    TextRows rows;
    if (split)
        rows.push_back({ "Payment No.", "Year" });
    else
        rows.push_back({ "Payment Year" });
    for (const char* h :
        { "Interest Payment", "Principal Payment", "Remaining Balance", "Cumulative Interest", "Cumulative Principal" })
        rows[0].push_back(h);
    // The schedule's rows count from 1, so the loop runs up to and including tableRows.
    for (int r = 1; r <= result.tableRows; ++r) {
        const AmortRow& row = result.rows[static_cast<std::size_t>(r)];
        std::vector<std::string> line { Whole(row.number) };
        if (split)
            line.push_back(Whole(row.year));
        for (Money m : { row.interest, row.principal, row.balance, row.cumInterest, row.cumPrincipal })
            line.push_back(Cents(m));
        rows.push_back(line);
    }
    const std::size_t width = rows[0].size();
    // A row of `width` empty cells, not an empty row, because the blank line in the grid has all
    // its columns.
    rows.emplace_back(width);
    // The balance and the cumulative columns already hold their final values in the last row, so
    // nothing is added up here.
    const AmortRow& last = result.rows[static_cast<std::size_t>(result.lastRow)];
    std::vector<std::string> totals(width);
    totals[0] = "Total:";
    // Counted from the right so that both layouts work: columns 3, 4 and 5 of six, or 4, 5 and 6
    // of seven.
    totals[width - 3] = Cents(last.balance);
    totals[width - 2] = Cents(last.cumInterest);
    totals[width - 1] = Cents(last.cumPrincipal);
    rows.push_back(totals);
    return rows;
}

Opened Mortgage(World& world, bool everyPayment)
{
    auto* window = new MortgageWindow(world.state, &world.menu);
    test::Activate(window);
    if (everyPayment)
        QTest::mouseClick(window->findChild<QRadioButton*>("Option1"), Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseClick(window->findChild<QPushButton*>("Calc4"), Qt::LeftButton);
    const MortgageResult schedule = ScheduleOf(window);
    // 25 years give 25 yearly rows, or 25 × 12 = 300 rows when every payment is listed.
    EXPECT_EQ(schedule.tableRows, everyPayment ? 300 : 25);
    return { window, window->findChild<QTableView*>("Grid4"), MortgageRows(schedule, everyPayment) };
}

// A plan whose additional payment is larger than the balance: it is never
// applied, so neither the grid nor what leaves it lists it.
Opened MortgageWithAPaymentNeverApplied(World& world, const QString& folder)
{
    auto* window = new MortgageWindow(world.state, &world.menu);
    test::Activate(window);
    MortgagePlan plan;
    plan.firstPayDate = QDate(2027, 1, 31);
    // 900,000 in year 3. The empty `applied` list checked below confirms that it was not used.
    plan.extras.amount[3] = Money::fromWhole(900000);
    const QString path = QDir(folder).filePath("never.mtg");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(WriteMortgagePlan(plan)));
    // Closed before the planner opens the same path, so the whole text has reached the file.
    file.close();
    EXPECT_TRUE(PlanCommands::Of(window)->Open(path));
    QTest::mouseClick(window->findChild<QPushButton*>("Calc4"), Qt::LeftButton);
    const MortgageResult schedule = ScheduleOf(window);
    EXPECT_TRUE(schedule.applied.empty());
    EXPECT_EQ(window->findChild<QLabel*>("TotSavd")->text().trimmed(), "$.00") << "nothing applied, nothing saved";
    return { window, window->findChild<QTableView*>("Grid4"), MortgageRows(schedule, false) };
}

Opened Savings(World& world)
{
    auto* window = new SavingsWindow(world.state, &world.menu);
    test::Activate(window);
    QTest::mouseClick(window->findChild<QPushButton*>("Calc"), Qt::LeftButton);
    // The table of the plan the window holds, as the engine works it out.
    const std::optional<SavingsPlan> plan = ReadSavingsPlan(test::PlanText(window));
    EXPECT_TRUE(plan.has_value());
    const GrowthTable table = CalculateGrowth(plan.value_or(SavingsPlan {}).inputs).table;
    TextRows rows { { "Year Number", "Annual Investment", "Interest/Growth Compounded", "Current Value" } };
    EXPECT_EQ(table.years.size(), 25u);
    for (const GrowthRow& v : table.years)
        rows.push_back({ std::to_string(v.year), Cents(v.invested), Cents(v.growth), Cents(v.value) });
    // Four empty cells: the number is the length of the row, not its contents.
    rows.emplace_back(4);
    const GrowthRow& t = table.totals;
    rows.push_back({ "Total:", Cents(t.invested), Cents(t.growth), Cents(t.value) });
    return { window, window->findChild<QTableView*>("Grid1"), rows };
}

Opened BudgetList(World& world, bool income)
{
    auto* window = new BudgetWindow(world.state, &world.menu, world.budgetFolder);
    test::Activate(window);
    // The sample budget lies beside the test program.
    window->openFile(QDir(QCoreApplication::applicationDirPath()).path().toStdString() + "/", "Sample.BGT");
    // The records as Save File writes them: numbered as the grid lists them,
    // each amount as stored.
    // Save As opens beside the sample: the copy goes to the test's folder, named in full.
    const QString copy = QDir(world.budgetDir.path()).filePath("listed.bgt");
    // Registered before the click on FilSave, which opens the dialog it answers.
    test::WhenModal([copy](QWidget* dialog) {
        Find<QLineEdit>(dialog, "TextBox")->setText(copy);
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    QTest::mouseClick(window->findChild<QPushButton*>("FilSave"), Qt::LeftButton);
    test::Activate(window);
    QFile file(QDir(world.budgetDir.path()).filePath("listed.bgt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<BudgetData> saved = ReadBudgetText(file.readAll().toStdString());
    EXPECT_TRUE(saved.has_value());
    // The function's own name hides the type BudgetList here, so the type needs its namespace. The
    // empty list gives `list` something to refer to when the saved file could not be read.
    const tv::BudgetList none;
    const tv::BudgetList& list = !saved ? none : income ? saved->income : saved->expenses;
    EXPECT_GT(list.count(), 5);
    TextRows rows { { "No.", "Description", "Amount" } };
    for (const BudgetRecord& record : list.records())
        rows.push_back({ std::to_string(record.RecordNumber), record.Description, Cents(record.AnnualAmount) });
    return { window, window->findChild<QTableView*>(income ? "Grid2" : "Grid3"), rows };
}

Opened ExtraPaymentsGrid(World& world)
{
    world.extras.amount[3] = Money::fromWhole(5000);
    // Raw ten-thousandths that are not whole cents, so this row also checks the rounding: it must
    // come out as 123.46.
    world.extras.amount[25] = Money::fromRaw(1234567);
    auto* dialog = new ExtraPaymentsDialog(25, world.extras, nullptr);
    // The dialog deletes itself when closed; the QPointer in Opened follows that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    test::Activate(dialog);
    TextRows rows { { "Year Number", "Amount of Payment" } };
    for (int y = 1; y <= 25; ++y)
        rows.push_back({ std::to_string(y), Cents(world.extras.amount[static_cast<std::size_t>(y)]) });
    return { dialog, dialog->findChild<QTableView*>("Grid5"), rows };
}

struct GridRow {
    const char* name;
    // Runs in SetUp with the test's own World, so the cases share no settings or folders through
    // it.
    Opener open;
    bool prints = true; // the grid's window prints a report
};

class GridExport : public ::testing::TestWithParam<GridRow> {
protected:
    World world;
    Opened opened;
    QTemporaryDir dir;

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the grid
        // and its commands without checking them again.
        opened = GetParam().open(world);
        ASSERT_NE(opened.grid, nullptr);
        ASSERT_NE(GridCommands::Of(opened.grid), nullptr);
    }
    void TearDown() override
    {
        // Deleted here, while `world` with its state and menu still exists. The events that remain
        // are then handled before the next test.
        delete opened.window.data();
        QApplication::processEvents();
    }
    std::string copied()
    {
        // Cleared first, so text from an earlier copy cannot pass as the result when the shortcut
        // does nothing.
        QApplication::clipboard()->clear();
        opened.grid->setFocus();
        QTest::keyClick(opened.grid, Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text().toStdString();
    }
};

TEST_P(GridExport, CtrlCWithoutASelectionCopiesTheWholeTable)
{
    EXPECT_EQ(test::ReadTsv(copied()), opened.expected);
}

TEST_P(GridExport, CtrlAThenCtrlCCopiesTheWholeTableToo)
{
    opened.grid->setFocus();
    QTest::keyClick(opened.grid, Qt::Key_A, Qt::ControlModifier);
    // A full selection must give the headings and totals too, the same as no selection at all.
    EXPECT_EQ(test::ReadTsv(copied()), opened.expected);
}

TEST_P(GridExport, ASelectedBlockCopiesThoseCellsUnderTheirHeadings)
{
    // Rows 2 and 3 of the last grid column, chosen with the mouse and Shift.
    const int column = opened.grid->model()->columnCount() - 1;
    // Grid rows 1 and 2 are rows 2 and 3 of `expected`, which has the headings in row 0.
    const QModelIndex from = opened.grid->model()->index(1, column);
    const QModelIndex to = opened.grid->model()->index(2, column);
    // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the table
    // around it.
    QTest::mouseClick(opened.grid->viewport(), Qt::LeftButton, {}, opened.grid->visualRect(from).center());
    QTest::mouseClick(opened.grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, opened.grid->visualRect(to).center());
    const TextRows& all = opened.expected;
    const std::size_t last = all[0].size() - 1;
    EXPECT_EQ(test::ReadTsv(copied()), (TextRows { { all[0][last] }, { all[2][last] }, { all[3][last] } }));
}

TEST_P(GridExport, SaveAsCsvWritesWhatTheGridShowsAndReadsBack)
{
    const QString path = dir.filePath("table.csv");
    // Answers the save dialog and checks the request on the way: it must be a save that suggests a
    // .csv name.
    SetFileAnswerer([&](const FileRequest& request) -> std::optional<QString> {
        EXPECT_EQ(request.action, FileAction::Save);
        EXPECT_TRUE(request.suggestedName.endsWith(".csv"));
        return path;
    });
    GridCommands::Of(opened.grid)->saveCsvAction()->trigger();
    SetFileAnswerer({});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto rows = test::ReadCsv(file.readAll().toStdString());
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, opened.expected);
    EXPECT_TRUE(world.messages.requests.empty());
}

TEST_P(GridExport, AFailedCsvWriteSaysSoAndKeepsTheOldFile)
{
    const QString path = dir.filePath("table.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    {
        // The limit holds only inside this block, so it is gone before the old file is read back.
        test::FileSizeLimit full(1); // the disk is full
        EXPECT_FALSE(GridCommands::Of(opened.grid)->SaveCsv(path));
    }
    ASSERT_FALSE(world.messages.requests.empty());
    EXPECT_EQ(world.messages.last().title, "Saving Error");
    EXPECT_EQ(world.messages.last().text, "The table could not be saved as " + path + ": File too large.");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    // No second file may remain, so a partly written one has to be removed after the failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "table.csv" });
}

TEST_P(GridExport, TheContextMenuOffersTheCommandsWithTheirShortcuts)
{
    QStringList entries;
    // Queued before the signal because an open menu can run its own event loop. The timer then
    // fires inside it, notes the entries and closes the menu, which lets the emit below return.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    entries << action->text() + " " + action->shortcut().toString();
            menu->close();
        }
    });
    emit opened.grid->customContextMenuRequested(QPoint(10, 10));
    QStringList expected { "&Copy Ctrl+C", "Select &All Ctrl+A", "Save as C&SV… Ctrl+E" };
    // Grids whose window prints no report must not offer the print commands.
    if (GetParam().prints)
        expected << "&Print… Ctrl+P"
                 << "Print Pre&view… Ctrl+Shift+P";
    EXPECT_EQ(entries, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryGrid, GridExport,
    ::testing::ValuesIn(std::vector<GridRow> {
        { "MortgageYearly", [](World& w) { return Mortgage(w, false); } },
        { "MortgageEveryPayment", [](World& w) { return Mortgage(w, true); } },
        { "MortgageWithAPaymentNeverApplied",
            [](World& w) {
                // Static, so the folder and the plan file in it outlast this call and are removed
                // when the program ends.
                static QTemporaryDir folder;
                return MortgageWithAPaymentNeverApplied(w, folder.path());
            } },
        { "Savings", Savings },
        { "BudgetIncome", [](World& w) { return BudgetList(w, true); } },
        { "BudgetExpenses", [](World& w) { return BudgetList(w, false); } },
        { "AdditionalPayments", ExtraPaymentsGrid, false },
    }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
