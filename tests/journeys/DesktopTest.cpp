// The program as a desktop program: the command line, opening a file, help
// without a viewer, the keyboard conventions of the small windows and
// readable colours under a dark theme.
#include "AppState.h"
#include "BudgetWindow.h"
#include "SavingsWindow.h"
#include "WithinYearCalculator.h"
#include "MortgageWindow.h"
#include "SettingsWindow.h"
#include "CommandLine.h"
#include "Controls.h"
#include "FirstPaymentDateDialog.h"
#include "Documents.h"
#include "Help.h"
#include "RecordNumberPrompt.h"
#include "DaysInYearDialog.h"
#include "MainMenu.h"
#include "ReportHeaderPrompt.h"
#include "Planners.h"
#include "ExtraPaymentsDialog.h"
#include "SafeFile.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace tv {
namespace {

using test::Find;

// ---- The command line ------------------------------------------------------

struct CommandRow {
    // Doubles as the test's name in gtest, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    QStringList arguments;
    // std::nullopt means the arguments call for no early exit and the program goes on to start. In
    // the rows, 0 goes with a printed answer and 2 with a refused command line.
    std::optional<int> exitCode;
    // A prefix, so the version row can check the whole line while the help rows check how the text
    // begins. "" is a check too: the output must then be empty, which shows that a refusal does
    // not write to the standard output.
    const char* out; // what the output starts with
    const char* fileName; // the file to open ("" for none)
};

class CommandLineRows : public ::testing::TestWithParam<CommandRow> { };

// Reads a row's arguments with both streams caught in strings, so no program starts. A printed
// answer shows in the exit code and `out`, a refusal in `err`, and a file to open in
// `command.file`.
TEST_P(CommandLineRows, AnswerOrOpen)
{
    const CommandRow& row = GetParam();
    // The current directory belongs to the whole process and stays changed after this test. The
    // tests below reach their files by absolute paths, so it makes no difference to them.
    QDir::setCurrent(QDir::tempPath()); // a file named alone is taken from here
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The program's own name goes first, as in argv. Without it the row's first argument would
    // stand in the name's place.
    const CommandLine command = ReadCommandLine(QStringList { "tallyvane" } + row.arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    EXPECT_EQ(command.exitCode, row.exitCode);
    if (*row.out) {
        EXPECT_TRUE(out.startsWith(QString::fromUtf8(row.out))) << out.toStdString();
    } else {
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
    // The error text is checked for the refused rows alone. It must begin with the program's name,
    // as command-line tools do, so that its source is clear in a terminal.
    if (row.exitCode == 2) {
        EXPECT_TRUE(err.startsWith("tallyvane: ")) << err.toStdString();
    }
    if (*row.fileName) {
        // "plan.bgt" must come back as a full path: the name is resolved while the directory it
        // was given in is still current. The next check compares the last part alone, so
        // "dir/PLAN.BGT" is expected as PLAN.BGT with its capitals kept.
        EXPECT_TRUE(QFileInfo(command.file).isAbsolute());
        EXPECT_EQ(QFileInfo(command.file).fileName(), row.fileName);
    } else {
        EXPECT_TRUE(command.file.isEmpty());
    }
}

// The extension decides what may be opened, in either case: PLAN.BGT and Pension.SVP pass while
// notes.txt is refused. "-platform offscreen" is an option of Qt itself, so it must neither be
// refused as unknown nor leave "offscreen" behind as a file to open.
INSTANTIATE_TEST_SUITE_P(Rows, CommandLineRows,
    ::testing::Values(CommandRow { "version", { "--version" }, 0, "tallyvane " TALLYVANE_VERSION "\n", "" },
        CommandRow { "short_version", { "-v" }, 0, "tallyvane ", "" },
        CommandRow { "help", { "--help" }, 0, "Usage: tallyvane [options] [file]", "" },
        CommandRow { "help_all", { "--help-all" }, 0, "Usage: tallyvane", "" },
        CommandRow { "nothing", {}, std::nullopt, "", "" },
        CommandRow { "budget", { "plan.bgt" }, std::nullopt, "", "plan.bgt" },
        CommandRow { "budget_in_capitals", { "dir/PLAN.BGT" }, std::nullopt, "", "PLAN.BGT" },
        CommandRow { "mortgage_plan", { "house.mtg" }, std::nullopt, "", "house.mtg" },
        CommandRow { "savings_plan", { "dir/Pension.SVP" }, std::nullopt, "", "Pension.SVP" },
        CommandRow { "window_system_option", { "-platform", "offscreen" }, std::nullopt, "", "" },
        CommandRow { "another_kind_of_file", { "notes.txt" }, 2, "", "" },
        CommandRow { "two_files", { "a.bgt", "b.bgt" }, 2, "", "" },
        CommandRow { "unknown_option", { "--frobnicate" }, 2, "", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Opening a file from the command line ----------------------------------

class OpenFromCommandLine : public ::testing::Test {
protected:
    // Members are destroyed in reverse order after TearDown, so the folder is removed last, once
    // the menu and the state are gone.
    QTemporaryDir dir;
    AppState state;
    std::unique_ptr<MainMenu> menu;

    // The menu gets the full set of planners because OpenDocument opens its window through it. It
    // is shown first so that a test can see it give way to the planner.
    void SetUp() override
    {
        menu = std::make_unique<MainMenu>(state, AllPlanners(), dir.path());
        menu->show();
    }
    void TearDown() override
    {
        // A planner takes its own windows with it: look each one up again.
        std::vector<QPointer<QWidget>> planners;
        // The planners are collected before the first one is deleted, because deleting a window
        // changes the list of top-level widgets. The casts leave the menu out, which is released
        // separately below.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<BudgetWindow*>(top) || dynamic_cast<MortgageWindow*>(top)
                || dynamic_cast<SavingsWindow*>(top))
                planners.emplace_back(top);
        // If deleting one planner also destroyed a later one in the list, its QPointer has become
        // null by now, and deleting null does nothing.
        for (const QPointer<QWidget>& planner : planners)
            delete planner.data();
        // The menu goes after the planners that were opened from it, and while `state`, which it
        // was given, still exists.
        menu.reset();
    }
    // Puts a file into the test's folder and returns its full path. The QFile closes when the
    // function returns, so the bytes are on disk before the caller opens the file. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

// The copy has a blank in its name and an extension in capitals, so the way from the path to the
// planner is tested with both.
TEST_F(OpenFromCommandLine, ABudgetOpensInTheBudgetPlanner)
{
    // The sample has to lie beside the test program. If it does not, the ASSERT below ends the
    // test here rather than with a misleading failure about the grid.
    QFile sample(QDir(QCoreApplication::applicationDirPath()).filePath("Sample.BGT"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QString path = write("My plan.BGT", sample.readAll());
    // Created before the document is opened, so that a message raised during loading is counted.
    test::MessageRecorder messages;
    ASSERT_TRUE(OpenDocument(*menu, path));
    auto* budget = test::VisibleWindow<BudgetWindow>();
    ASSERT_NE(budget, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(messages.requests.empty());
    // A cell of an empty grid gives blank text, so text in the second column of the first row
    // shows that records were loaded, and not just that the window opened.
    auto* grid = Find<QAbstractItemView>(budget, "Grid2");
    EXPECT_FALSE(grid->model()->index(0, 1).data().toString().trimmed().isEmpty()) << "the income records are shown";
}

// The bytes 0xff and 0xfe cannot occur in UTF-8. The name therefore survives only if
// FileNameFromSystem and SystemFileName undo each other exactly; one plain UTF-8 conversion on the
// way would lead to a different file name.
TEST_F(OpenFromCommandLine, ABudgetWhoseNameIsNotUtf8Opens)
{
    QFile sample(QDir(QCoreApplication::applicationDirPath()).filePath("Sample.BGT"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QString path = FileNameFromSystem(SystemFileName(dir.path()) + "/plan\xff\xfe.bgt");
    ASSERT_TRUE(WriteFileSafely(path, sample.readAll().toStdString()));
    test::MessageRecorder messages;
    ASSERT_TRUE(OpenDocument(*menu, path));
    auto* budget = test::VisibleWindow<BudgetWindow>();
    ASSERT_NE(budget, nullptr);
    EXPECT_TRUE(messages.requests.empty());
    auto* grid = Find<QAbstractItemView>(budget, "Grid2");
    EXPECT_FALSE(grid->model()->index(0, 1).data().toString().trimmed().isEmpty()) << "the income records are shown";
}

// OpenDocument returns true here although the file cannot be read: the result tells that a planner
// took the document, not that its contents were accepted. The planner still opens, with one
// message and no records.
TEST_F(OpenFromCommandLine, AFileThatCannotBeReadGivesTheMessageAndAnEmptyBudget)
{
    const QString path = write("broken.bgt", "not a budget\n");
    test::MessageRecorder messages;
    ASSERT_TRUE(OpenDocument(*menu, path));
    auto* budget = test::VisibleWindow<BudgetWindow>();
    ASSERT_NE(budget, nullptr);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().title, "Load File");
    EXPECT_EQ(messages.last().text,
        "File not found or wrong format. Check Filename and/or Directory\n" + QDir::toNativeSeparators(path));
    auto* grid = Find<QAbstractItemView>(budget, "Grid2");
    EXPECT_TRUE(grid->model()->index(0, 1).data().toString().trimmed().isEmpty());
}

// A path that does not exist is handled like a damaged file. The name's extension is enough to
// choose the planner, and the planner reports the failure.
TEST_F(OpenFromCommandLine, AMissingFileGivesTheSameMessage)
{
    test::MessageRecorder messages;
    ASSERT_TRUE(OpenDocument(*menu, QDir(dir.path()).filePath("nowhere.bgt")));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().title, "Load File");
}

struct PlanFileRow {
    const char* name;
    const char* fileName;
    // The whole plan file. The damaged-plan test keeps its first 30 characters, so the text must
    // be longer than that.
    std::string text;
    const char* box; // an input box of the planner
    // Compared without the blanks that pad the value in its box.
    const char* boxValue; // what it shows once the plan is in
};

// Takes WithParamInterface rather than TestWithParam because the fixture is already a
// ::testing::Test; TestWithParam would bring in that base a second time.
class OpenPlanFromCommandLine : public OpenFromCommandLine, public ::testing::WithParamInterface<PlanFileRow> { };

// Checks that the extension leads to the right planner and that a value from the file arrives in
// its box, in the form the box shows: "annual amount = 2500" becomes "$2,500.00".
TEST_P(OpenPlanFromCommandLine, OpensInItsPlannerReadyToCalculate)
{
    const PlanFileRow& row = GetParam();
    const QString path = write(row.fileName, QByteArray::fromStdString(row.text));
    test::MessageRecorder messages;
    ASSERT_TRUE(OpenDocument(*menu, path));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(messages.requests.empty());
    // A fallback for the search below. A visible mortgage or savings window replaces it, since the
    // active window might be something else.
    QWidget* planner = QApplication::activeWindow();
    for (QWidget* top : QApplication::topLevelWidgets())
        if ((dynamic_cast<MortgageWindow*>(top) || dynamic_cast<SavingsWindow*>(top)) && top->isVisible())
            planner = top;
    ASSERT_NE(planner, nullptr);
    QWidget* box = planner->findChild<QWidget*>(row.box);
    ASSERT_NE(box, nullptr);
    // The box may be an editable list or a plain line, and the two give their text by different
    // calls. The cast to QComboBox tells which one it is.
    const QString shown = qobject_cast<QComboBox*>(box) ? qobject_cast<QComboBox*>(box)->currentText()
                                                        : qobject_cast<QLineEdit*>(box)->text();
    EXPECT_EQ(shown.trimmed(), row.boxValue);
}

// The extension alone picks the planner, so a plan that is cut short still reaches the right one.
// That planner's message then names the file.
TEST_P(OpenPlanFromCommandLine, ADamagedPlanGivesThePlannersMessage)
{
    const PlanFileRow& row = GetParam();
    // Thirty characters keep the heading whole and cut the first entry short: the mortgage plan
    // ends in "prin" and the savings plan in "lump ". The file is thus recognisable as a plan but
    // incomplete.
    const QString path = write(row.fileName, QByteArray::fromStdString(row.text.substr(0, 30)));
    test::MessageRecorder messages;
    ASSERT_TRUE(OpenDocument(*menu, path));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().title, "Open Plan");
    EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(row.fileName) + " is not a "))
        << messages.last().text.toStdString();
}

// A name that is not UTF-8 reaches the file, through the command line as the
// program reads it.
TEST_P(OpenPlanFromCommandLine, ANameThatIsNotUtf8Opens)
{
    const PlanFileRow& row = GetParam();
    // The two bytes are joined to the name at run time. Written in one literal, a hex escape would
    // also swallow any hex digits that follow it.
    const QByteArray name = QByteArray("bad\xff\xfe") + QByteArray(row.fileName);
    const QByteArray path = SystemFileName(dir.path()) + "/" + name;
    ASSERT_TRUE(WriteFileSafely(FileNameFromSystem(path), row.text));
    struct stat info { };
    // Asks the system for the raw bytes without going through Qt, so a conversion that changed the
    // name in both directions alike would still be noticed.
    ASSERT_EQ(::stat(path.constData(), &info), 0) << "the file has the name's very bytes";
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The path takes the same way as a real argument: system bytes to QString, through
    // ReadCommandLine, and then as `command.file` to OpenDocument. Each of these steps must leave
    // the two odd bytes intact.
    const CommandLine command = ReadCommandLine({ "tallyvane", FileNameFromSystem(path) }, outStream, errStream);
    ASSERT_FALSE(command.exitCode) << err.toStdString();
    test::MessageRecorder messages;
    ASSERT_TRUE(OpenDocument(*menu, command.file));
    EXPECT_TRUE(messages.requests.empty()) << messages.last().text.toStdString();
}

// A FIFO named like a plan is refused at once; opening it would wait for ever.
TEST_P(OpenPlanFromCommandLine, AFifoIsRefusedWithoutWaiting)
{
    const PlanFileRow& row = GetParam();
    const QString path = QDir(dir.path()).filePath(row.fileName);
    // Nobody writes to this FIFO, so a plain open for reading would block. That would hang the
    // whole run instead of failing this test, which is why the planner must look at the kind of
    // file first.
    ASSERT_EQ(::mkfifo(SystemFileName(path).constData(), 0600), 0);
    test::MessageRecorder messages;
    ASSERT_TRUE(OpenDocument(*menu, path));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().title, "Open Plan");
    EXPECT_EQ(messages.last().text, path + " could not be read: it is not a regular file.");
}

// Each plan goes through the four tests above, which makes eight. The expected boxes follow from
// the text: "principal = 250000" is shown as $250,000.00 in InPrincipal, and "annual amount =
// 2500" as $2,500.00 in InInvest.
INSTANTIATE_TEST_SUITE_P(Plans, OpenPlanFromCommandLine,
    ::testing::Values(PlanFileRow { "Mortgage", "house.MTG",
                          "Tallyvane mortgage plan 1\nprincipal = 250000\nrate = 5.125\nyears = 25\n"
                          "compounding = Semiannual\npayment frequency = Biweekly(Acc)\ndays in year = 365\n"
                          "table = yearly\nfirst payment = 2027-01-31\nshow = payment numbers\n",
                          "InPrincipal", "$250,000.00" },
        PlanFileRow { "Savings", "pension.svp",
            "Tallyvane savings plan 1\nlump sum = 0\nannual amount = 2500\nincrease = 0\nrate = 6\n"
            "inflation = 0\nyears = 30\n",
            "InInvest", "$2,500.00" }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Help without a viewer -------------------------------------------------

// An installed copy's layout in `dir`: the program's folder, and the guide
// where the program looks for it. Returns the guide's path.
QString InstallGuide(const QTemporaryDir& dir)
{
    const QDir data(dir.path());
    data.mkpath("bin");
    data.mkpath("share/tallyvane");
    QFile guide(data.filePath("share/tallyvane/qmruse.html"));
    // An empty result tells the caller that the guide could not be written; both callers assert on
    // it before they go on.
    if (!guide.open(QIODevice::WriteOnly))
        return {};
    guide.write("<html><body><h1>How to use</h1></body></html>");
    // Cleaned so that it can be compared as text with the path HelpFilePath works out from the bin
    // folder.
    return QDir::cleanPath(guide.fileName());
}

// Follows the help from the path lookup to the window: the guide is found from the program's
// folder, the click on HowTo opens it in a window of the program, and the menu stays usable
// because that window is not modal.
TEST(HelpWithoutAViewer, OpensInTheProgramsOwnWindowMaximisedBesideTheMenu)
{
    QTemporaryDir dir;
    const QString guide = InstallGuide(dir);
    ASSERT_FALSE(guide.isEmpty());
    const QString bin = QDir(dir.path()).filePath("bin");

    AppState state;
    // No planners are needed for help, so the list is empty. The third argument is the folder the
    // guide is looked up from, here the bin folder of the made-up installation.
    MainMenu menu(state, {}, bin);
    menu.show();
    EXPECT_EQ(HelpFilePath(bin), guide);
    test::MessageRecorder messages;
    // The offscreen platform has no viewer to start, as a minimal install.
    QTest::mouseClick(Find<QPushButton>(&menu, "HowTo"), Qt::LeftButton);
    QWidget* help = test::VisibleWindow("HelpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), HelpWindowTitle());
    EXPECT_TRUE(help->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(help->isModal());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(messages.requests.empty());
    // A second request shows the same window again.
    help->close();
    // The window was closed just before, so finding the same pointer again shows that closing
    // hides it and does not delete it.
    QTest::mouseClick(Find<QPushButton>(&menu, "HowTo"), Qt::LeftButton);
    EXPECT_EQ(test::VisibleWindow("HelpWindow"), help);
}

// The help window, filling the screen, closes from the keyboard as a viewer
// does, back to the menu.
struct HelpKeyRow {
    const char* name;
    QKeyCombination keys;
};

class HelpWindowKeys : public ::testing::TestWithParam<HelpKeyRow> { };

// Opens the help as the menu does and sends one closing key. The menu must still be visible
// afterwards, so that the key has closed the help and nothing else.
TEST_P(HelpWindowKeys, CloseTheWindow)
{
    QTemporaryDir dir;
    ASSERT_FALSE(InstallGuide(dir).isEmpty());
    AppState state;
    MainMenu menu(state, {}, QDir(dir.path()).filePath("bin"));
    test::Activate(&menu);
    QTest::mouseClick(Find<QPushButton>(&menu, "HowTo"), Qt::LeftButton);
    QWidget* help = test::VisibleWindow("HelpWindow");
    ASSERT_NE(help, nullptr);
    // Qt gives shortcuts to the active window, so the help has to be active before the key is
    // sent. Otherwise Ctrl+W might miss a shortcut that is there.
    test::Activate(help);
    QTest::keyClick(help, GetParam().keys.key(), GetParam().keys.keyboardModifiers());
    EXPECT_FALSE(help->isVisible()) << GetParam().name;
    EXPECT_TRUE(menu.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpWindowKeys,
    ::testing::Values(HelpKeyRow { "Escape", QKeyCombination(Qt::Key_Escape) },
        HelpKeyRow { "CtrlW", QKeyCombination(Qt::ControlModifier, Qt::Key_W) }),
    [](const auto& info) { return std::string(info.param.name); });

// Shift+F10 opens a control's context menu as the menu key does (Qt answers
// that key itself), as it does everywhere on the desktop: the grids' copy and
// export commands, a box's edit commands.
struct ContextKeyRow {
    const char* name;
    const char* command; // the menu's button that opens the planner
    const char* planner;
    const char* control;
    QKeyCombination keys;
};

class ContextMenuKeys : public ::testing::TestWithParam<ContextKeyRow> { };

// Goes from the menu's button to the planner, focuses the row's control and presses the key. What
// counts is that a menu with at least one real entry appears; the entries themselves are not
// compared.
TEST_P(ContextMenuKeys, OpenTheFocusedControlsMenu)
{
    const ContextKeyRow& row = GetParam();
    QTemporaryDir dir;
    AppState state;
    MainMenu menu(state, AllPlanners(), dir.path());
    test::Activate(&menu);
    QTest::mouseClick(Find<QPushButton>(&menu, row.command), Qt::LeftButton);
    QPointer<QWidget> planner = test::VisibleWindow(QString::fromLatin1(row.planner));
    ASSERT_NE(planner, nullptr) << row.planner;
    auto* control = Find<QWidget>(planner, row.control);
    ASSERT_NE(control, nullptr) << row.control;
    control->setFocus(Qt::TabFocusReason);
    QStringList entries;
    // Queued before the key is pressed: an open menu can run its own event loop and hold keyClick
    // until it closes. The queued call then runs inside that loop, notes the entries and closes
    // the menu so that the test can go on.
    QTimer::singleShot(0, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : popup->actions())
                if (!action->isSeparator())
                    entries << action->text();
            popup->close();
        }
    });
    // Focus may have landed on a part of the control and not on the control itself. The key goes
    // where a real key press would, with the control as fallback.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    QTest::keyClick(focus, row.keys.key(), row.keys.keyboardModifiers());
    EXPECT_FALSE(entries.isEmpty()) << row.name << ": no menu opened";
    // The planner is deleted while the menu and the state, both locals of this test, are still
    // there. The QPointer makes this harmless if the window has already gone.
    delete planner.data();
}

INSTANTIATE_TEST_SUITE_P(Keys, ContextMenuKeys,
    ::testing::Values(ContextKeyRow { "BudgetGridShiftF10", "ToBudget", "Budget", "Grid2",
                          QKeyCombination(Qt::ShiftModifier, Qt::Key_F10) },
        ContextKeyRow {
            "MortgageGridShiftF10", "Canadian", "CdnMort", "Grid4", QKeyCombination(Qt::ShiftModifier, Qt::Key_F10) },
        ContextKeyRow {
            "SavingsBoxShiftF10", "Savings", "CalcInpt", "InLumpInv", QKeyCombination(Qt::ShiftModifier, Qt::Key_F10) },
        ContextKeyRow {
            "BudgetBoxShiftF10", "ToBudget", "Budget", "InIncDesc", QKeyCombination(Qt::ShiftModifier, Qt::Key_F10) }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The keyboard in the small windows --------------------------------------

// The small windows, each made and shown on its own (as its opener shows it).
struct SmallWindows {
    AppState state;
    ExtraPayments extras;
    // What each window answered its opener, when it was opened by its ask().
    ExtraPaymentsAnswer extrasAnswer;
    std::optional<int> daysAnswer;
    // Starts as -1, which is neither a number from the prompt nor std::nullopt. A test that
    // expects std::nullopt for Escape thus fails if the prompt did not answer. `headerAnswer`
    // starts as "none yet" for the same reason.
    std::optional<int> recordAnswer = -1;
    std::optional<std::string> headerAnswer = "none yet";

    // Returns a window the caller owns, already shown and active, so several actions can be tried
    // on it in turn. The name must be one of the six below, because the dialog is used right after
    // the chain.
    std::unique_ptr<QDialog> make(const std::string& name)
    {
        std::unique_ptr<QDialog> dialog;
        if (name == "IrfTable")
            dialog = std::make_unique<DaysInYearDialog>(kDefaultDaysChoice, nullptr);
        else if (name == "DateInput")
            dialog = std::make_unique<FirstPaymentDateDialog>(QDate(2027, 1, 31), nullptr);
        else if (name == "PrePay")
            dialog = std::make_unique<ExtraPaymentsDialog>(25, extras, nullptr);
        else if (name == "Calcyear")
            dialog = std::make_unique<WithinYearCalculator>(
                state.currencySymbol, [](Money) {}, nullptr);
        else if (name == "InRecNum")
            dialog = std::make_unique<RecordNumberPrompt>(RecordAction::Change, nullptr);
        else if (name == "NamInput")
            dialog = std::make_unique<ReportHeaderPrompt>(state.lastReportHeader, nullptr);
        // A modal dialog would block input to other windows of the program. Here the test drives
        // the window from outside, without an ask() waiting for it.
        dialog->setModal(false);
        test::Activate(dialog.get());
        return dialog;
    }
    // Opens the window as its opener does (modal, through its ask()), runs
    // `drive` in it and keeps what it answered.
    void run(const std::string& name, const std::function<void(QWidget*)>& drive)
    {
        // Each branch returns once the window has answered, so the stored answers can be read
        // straight after run(). Dates and the within-year calculator keep nothing; their rows
        // check the window and the focus alone.
        if (name == "IrfTable")
            daysAnswer = test::AnswerOf([] { return DaysInYearDialog::ask(nullptr, kDefaultDaysChoice); }, drive);
        else if (name == "DateInput")
            test::AnswerOf([] { return FirstPaymentDateDialog::ask(nullptr, QDate(2027, 1, 31)); }, drive);
        else if (name == "PrePay")
            extrasAnswer = test::AnswerOf([this] { return ExtraPaymentsDialog::ask(nullptr, 25, extras); }, drive);
        else if (name == "Calcyear")
            test::AnswerOf([this] { return WithinYearCalculator::ask(nullptr, state.currencySymbol, {}); }, drive);
        else if (name == "InRecNum")
            recordAnswer = test::AnswerOf([] { return RecordNumberPrompt::ask(nullptr, RecordAction::Change); }, drive);
        else if (name == "NamInput")
            headerAnswer
                = test::AnswerOf([this] { return ReportHeaderPrompt::ask(nullptr, state.lastReportHeader); }, drive);
    }
};

struct KeyRow {
    const char* name;
    const char* window;
    const char* focus; // the control that has the focus first
    const char* typed; // typed into it first ("" for nothing)
    Qt::Key key;
    // Read right after the key and before ask() returns, so it tells what the key itself did to
    // the window.
    bool stillOpen;
    const char* focusAfter; // the control with the focus afterwards ("" = any)
    // Runs after the window has answered. It may be empty, and the test then skips it.
    std::function<void(SmallWindows&)> check; // what the window handed back
};

class KeyboardRows : public ::testing::TestWithParam<KeyRow> { };

// Opens the window as its opener does, sets the focus, types if the row says so, and presses one
// key. Visibility and focus are checked while the window still exists, and the answer after run()
// has returned.
TEST_P(KeyboardRows, KeyDoesWhatItsCommandDoes)
{
    const KeyRow& row = GetParam();
    SmallWindows windows;
    // A header is already stored, so Escape in the header prompt must give std::nullopt and not
    // hand back this text as if it had been accepted.
    windows.state.lastReportHeader = "kept";
    test::MessageRecorder messages;
    windows.run(row.window, [&row](QWidget* dialog) {
        auto* start = Find<QWidget>(dialog, row.focus);
        // Inside a lambda an ASSERT leaves the lambda alone. The window is then answered as usual
        // and the test goes on to `check`.
        ASSERT_NE(start, nullptr) << row.focus;
        start->setFocus();
        if (*row.typed)
            QTest::keyClicks(start, row.typed);
        // Sent to the widget that has the focus now, which need not be `start` if that passes its
        // focus on.
        QTest::keyClick(QApplication::focusWidget(), row.key);
        EXPECT_EQ(dialog->isVisible(), row.stillOpen);
        if (*row.focusAfter) {
            EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(dialog, row.focusAfter));
        }
    });
    if (row.check)
        row.check(windows);
}

const auto kNoCheck = std::function<void(SmallWindows&)>();

// In the option groups the arrows choose as well as move: Down from IRFactor(1) gives the answer
// 2, Up gives 0, and Up from Option1 wraps round to Option3. In the payments window Escape counts
// as OK, so the year 99, beyond the 25-year term, keeps the window open.
INSTANTIATE_TEST_SUITE_P(Rows, KeyboardRows,
    ::testing::Values(
        // Enter on a focused command button presses it.
        KeyRow { "date_enter_on_ok", "DateInput", "OkExit", "", Qt::Key_Return, false, "", kNoCheck },
        KeyRow { "days_enter_on_exit", "IrfTable", "ExitMort", "", Qt::Key_Return, false, "", kNoCheck },
        KeyRow { "payments_enter_on_ok", "PrePay", "UsePrePay", "", Qt::Key_Return, false, "", kNoCheck },
        KeyRow { "payments_enter_on_erase", "PrePay", "DoNotUse", "", Qt::Key_Enter, false, "",
            [](SmallWindows& w) { EXPECT_EQ(w.extrasAnswer.count, 0); } },
        KeyRow { "record_enter_on_ok", "InRecNum", "Accept", "", Qt::Key_Return, false, "", kNoCheck },
        // The arrow keys move between the options of a group both ways, and select.
        KeyRow { "days_down", "IrfTable", "IRFactor(1)", "", Qt::Key_Down, true, "IRFactor(2)",
            [](SmallWindows& w) { EXPECT_EQ(w.daysAnswer, 2); } },
        KeyRow { "days_up", "IrfTable", "IRFactor(1)", "", Qt::Key_Up, true, "IRFactor(0)",
            [](SmallWindows& w) { EXPECT_EQ(w.daysAnswer, 0); } },
        KeyRow { "calculator_down_to_quarterly", "Calcyear", "Option1", "", Qt::Key_Down, true, "Option2", kNoCheck },
        KeyRow { "calculator_right_to_quarterly", "Calcyear", "Option1", "", Qt::Key_Right, true, "Option2", kNoCheck },
        KeyRow { "calculator_up_wraps", "Calcyear", "Option1", "", Qt::Key_Up, true, "Option3", kNoCheck },
        KeyRow {
            "calculator_left_from_semiannually", "Calcyear", "Option3", "", Qt::Key_Left, true, "Option2", kNoCheck },
        // Escape cancels the way the window's cancel or exit command does.
        KeyRow { "record_escape_in_box", "InRecNum", "CurVal", "12", Qt::Key_Escape, false, "",
            [](SmallWindows& w) { EXPECT_EQ(w.recordAnswer, std::nullopt); } },
        KeyRow { "header_escape", "NamInput", "InFName", "Title", Qt::Key_Escape, false, "",
            [](SmallWindows& w) { EXPECT_EQ(w.headerAnswer, std::nullopt); } },
        KeyRow { "payments_escape_is_ok", "PrePay", "InPayment", "", Qt::Key_Escape, false, "", kNoCheck },
        KeyRow { "date_escape", "DateInput", "InDate", "", Qt::Key_Escape, false, "", kNoCheck },
        KeyRow { "days_escape", "IrfTable", "IRFactor(1)", "", Qt::Key_Escape, false, "", kNoCheck },
        KeyRow { "calculator_escape", "Calcyear", "inDeposit", "", Qt::Key_Escape, false, "", kNoCheck },
        // A bad entry keeps the window open with the focus back in the box.
        KeyRow { "payments_bad_year_then_escape", "PrePay", "InYear", "99", Qt::Key_Escape, true, "InYear", kNoCheck },
        KeyRow { "date_bad_date_then_enter", "DateInput", "InDate", "xyz", Qt::Key_Return, true, "InDate", kNoCheck }),
    [](const auto& info) { return std::string(info.param.name); });

struct BadEntryRow {
    const char* name;
    const char* window;
    const char* box;
    const char* typed;
    const char* button;
    const char* message;
    // Used for the second click, to show that the refusal is not permanent: year 3 lies within the
    // 25-year term, and 2/1/2027 is a date.
    const char* mended; // an entry the window takes
};

class BadEntryThenOk : public ::testing::TestWithParam<BadEntryRow> { };

// Uses make() and not run(), because the same window has to be clicked twice, first with the bad
// entry and then with the mended one.
TEST_P(BadEntryThenOk, ShowsTheMessageAndKeepsTheWindowWithTheFocusInTheBox)
{
    const BadEntryRow& row = GetParam();
    SmallWindows windows;
    test::MessageRecorder messages;
    std::unique_ptr<QDialog> dialog = windows.make(row.window);
    auto* box = Find<QLineEdit>(dialog.get(), row.box);
    box->setFocus();
    QTest::keyClicks(box, row.typed);
    QTest::mouseClick(Find<QPushButton>(dialog.get(), row.button), Qt::LeftButton);
    // Exactly one message. Clicking the button takes the focus from the box and also starts the
    // command, and the two together must not complain twice.
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, row.message);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    // The mended entry lets the command through.
    box->setText(row.mended);
    QTest::mouseClick(Find<QPushButton>(dialog.get(), row.button), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, BadEntryThenOk,
    ::testing::Values(BadEntryRow { "year_beyond_the_term", "PrePay", "InYear", "99", "UsePrePay",
                          " Year number does not exist.", "3" },
        BadEntryRow {
            "not_a_date", "DateInput", "InDate", "xyz", "OkExit", "Not a valid date, try again. ", "2/1/2027" }),
    [](const auto& info) { return std::string(info.param.name); });

// Opens the three planners one after another from the same menu and sends Ctrl+Q to each. The menu
// has to be visible after every round, which shows that the key left the planner and not the
// program.
TEST(QuitKey, LeavesAPlannerByItsExitCommandAndTheProgramFromTheMenu)
{
    QTemporaryDir dir;
    AppState state;
    MainMenu menu(state, AllPlanners(), dir.path());
    menu.show();
    for (PlannerKind kind : { PlannerKind::Budget, PlannerKind::Mortgage, PlannerKind::Savings }) {
        QPointer<QWidget> planner = menu.openPlanner(kind);
        ASSERT_NE(planner, nullptr);
        test::Activate(planner);
        // A window in which no child has had the focus yet has no focus widget; the key then goes
        // to the window itself.
        QTest::keyClick(
            planner->focusWidget() ? planner->focusWidget() : planner.data(), Qt::Key_Q, Qt::ControlModifier);
        // Deletion asked for with deleteLater waits for the event loop, which does not run between
        // these steps. Sending the events here lets the old planner go before the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(planner.isNull() || !planner->isVisible());
        EXPECT_TRUE(menu.isVisible());
    }
}

// ---- Readable under a dark theme --------------------------------------------

// The colour a control's text stands on: the nearest painted background.
QColor backgroundOf(const QWidget* widget)
{
    // A widget that does not fill its background lets its parent's colour through, so the search
    // climbs until it finds one that fills or a window. A label in an unfilled frame is thus
    // measured against the window behind both.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Window);
    }
    return widget->palette().color(QPalette::Window);
}

// Knows three kinds of widget whose text is drawn in the WindowText colour. For other kinds it
// returns an empty string, and the contrast test passes over them.
QString textOf(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* option = qobject_cast<const QRadioButton*>(widget))
        return option->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    return {};
}

// Replaces the application's palette for the length of one test. The parameter is the name of the
// window to check.
class DarkTheme : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The palette belongs to the whole application, so the old one is kept and put back in
        // TearDown. Without that, later tests in the same run would inherit the dark colours.
        saved_ = QApplication::palette();
        QPalette dark;
        // These two colours have a contrast of about 11 to 1 by the WCAG formula, far above the
        // required 4.5. A failure therefore points to a window that mixes a fixed colour of its
        // own with one from the theme.
        const QColor window(45, 45, 48), text(230, 230, 230);
        for (auto role : { QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase })
            dark.setColor(role, window);
        for (auto role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText })
            dark.setColor(role, text);
        QApplication::setPalette(dark);
    }
    void TearDown() override { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

// Builds one window under the dark palette and measures each visible label, option and frame title
// against the ground it stands on. 4.5 to 1 is the WCAG minimum for text of normal size.
TEST_P(DarkTheme, EveryTextKeepsAContrastOfFourAndAHalf)
{
    const std::string name = GetParam();
    QTemporaryDir dir;
    AppState state;
    MainMenu menu(state, {}, dir.path());
    BudgetFolder budgetFolder;
    SmallWindows small;
    // Declared after the state, the menu and the folder it may refer to, so it is destroyed before
    // them.
    std::unique_ptr<QWidget> window;
    if (name == "MenuMain") {
        menu.show();
    } else if (name == "Budget") {
        window = std::make_unique<BudgetWindow>(state, &menu, budgetFolder);
    } else if (name == "CdnMort") {
        window = std::make_unique<MortgageWindow>(state, &menu);
    } else if (name == "CalcInpt") {
        window = std::make_unique<SavingsWindow>(state, &menu);
    } else if (name == "ChangeFnt") {
        window = std::make_unique<SettingsWindow>(state, menu.settings());
    } else {
        // The names not handled above belong to the small windows, which make() returns already
        // shown.
        window = small.make(name);
    }
    QWidget* shown = window ? window.get() : &menu;
    // The unique_ptr owns the window. If closing deleted it as well, it would be deleted twice.
    if (window)
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    shown->show();
    int checked = 0;
    for (QWidget* control : shown->findChildren<QWidget*>()) {
        if (!control->isVisible() || textOf(control).trimmed().isEmpty())
            continue;
        const QColor text = control->palette().color(QPalette::WindowText);
        const QColor ground = backgroundOf(control);
        EXPECT_GE(ContrastRatio(text, ground), 4.5)
            << control->objectName().toStdString() << " \"" << textOf(control).toStdString() << "\" "
            << text.name().toStdString() << " on " << ground.name().toStdString();
        ++checked;
    }
    // Without this the test would pass on a window in which the loop found nothing to measure.
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, DarkTheme,
    ::testing::Values("MenuMain", "Budget", "CdnMort", "CalcInpt", "ChangeFnt", "IrfTable", "DateInput", "PrePay",
        "Calcyear", "InRecNum", "NamInput"));

} // namespace
} // namespace tv
