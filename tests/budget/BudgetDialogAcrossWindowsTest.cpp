#include "AppState.h"
#include "BudgetFile.h"
#include "BudgetFileDialog.h"
#include "BudgetWindow.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace tv {
namespace {

using test::Find;

// What the user saw in the file dialog a budget window opened.
struct DialogSeen {
    bool shown = false;
    QString folder; // its directory line
    QStringList files; // its file list
    bool aboveAsker = false; // it stood above the window that asked
};

// Budget windows of one run, made one after another or side by side, all
// asking the one file dialog of the run. Two folders of budgets: `first`,
// where the run's dialog starts, and `second`.
class DialogAcrossWindows : public ::testing::Test {
public:
    AppState state;
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir first;
    QTemporaryDir second;
    BudgetFolder folder;

    void SetUp() override
    {
        writeBudget(first, "alpha.bgt", "Alpha pay");
        writeBudget(first, "beta.bgt", "Beta pay");
        writeBudget(second, "gamma.bgt", "Gamma pay");
        folder.directory = withSeparator(first.path());
    }
    void TearDown() override { test::CloseWindowsBut(nullptr, messages); }

    static std::string withSeparator(const QString& path) { return QDir::toNativeSeparators(path + "/").toStdString(); }
    static QString shownPath(const QTemporaryDir& dir)
    {
        return QDir::toNativeSeparators(QDir(dir.path()).absolutePath());
    }
    static void writeBudget(const QTemporaryDir& dir, const char* name, const char* income)
    {
        BudgetList incomes;
        BudgetList expenses;
        incomes.add(income, Money::fromWhole(1000), Money::fromWhole(12));
        ASSERT_TRUE(SaveBudgetFile(QDir(dir.path()).filePath(QString::fromLatin1(name)), incomes, expenses));
    }

    // A budget window as the menu opens one, on the screen (so it has been
    // painted and has had its idle time).
    BudgetWindow* openWindow()
    {
        auto* window = new BudgetWindow(state, &menu, folder);
        test::Activate(window);
        QTest::qWait(20);
        return window;
    }
    // The budget in `window` may be left unsaved: the question that asks is answered No.
    void mayDrop(BudgetWindow* window)
    {
        if (window->isWindowModified())
            messages.answers.push_back(MsgResult::No);
    }
    // Closes `window` as its exit command does.
    void closeWindow(BudgetWindow* window)
    {
        mayDrop(window);
        QPointer<BudgetWindow> closing(window);
        QTest::mouseClick(Find<QPushButton>(window, "ExitBudget"), Qt::LeftButton);
        QTest::qWait(20);
        ASSERT_TRUE(closing.isNull()) << "the window did not close";
    }
    // `command` of `window` through the dialog: what it showed, then `typed`
    // and OK (Cancel when `typed` is empty).
    DialogSeen useDialog(BudgetWindow* window, const char* command, const QString& typed,
        const std::function<void(QWidget* dialog)>& look = {})
    {
        if (QLatin1String(command) == QLatin1String("FilOpen"))
            mayDrop(window);
        DialogSeen seen;
        QWindow* asker = window->windowHandle();
        test::WhenModal([&](QWidget* dialog) {
            seen.shown = dialog->objectName() == QLatin1String("FileInfo");
            seen.folder = Find<QLabel>(dialog, "PathSpec")->text();
            const QAbstractItemModel* files = Find<QListView>(dialog, "FileListBox")->model();
            for (int row = 0; row < files->rowCount(); ++row)
                seen.files << files->index(row, 0).data().toString();
            seen.aboveAsker = dialog->windowHandle() && dialog->windowHandle()->transientParent() == asker;
            if (look)
                look(dialog);
            if (typed.isEmpty()) {
                QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(1)"), Qt::LeftButton);
                return;
            }
            Find<QLineEdit>(dialog, "TextBox")->setText(typed);
            QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
        });
        QTest::mouseClick(Find<QPushButton>(window, QString::fromLatin1(command)), Qt::LeftButton);
        return seen;
    }
};

enum class Place { First, Second };

// A run up to the window that asks last; it returns that window.
struct Story {
    const char* name;
    std::function<BudgetWindow*(DialogAcrossWindows&)> before;
    const char* command; // of the window returned
    Place folder; // the dialog should show this folder…
    QStringList files; // …listing exactly these files
    const char* typed; // then this name is chosen, and the window holds it
};

void PrintTo(const Story& story, std::ostream* out)
{
    *out << story.name;
}

class DialogStories : public DialogAcrossWindows, public ::testing::WithParamInterface<Story> { };

TEST_P(DialogStories, TheAskingWindowSeesItsFolderAndGetsItsFile)
{
    const Story& story = GetParam();
    BudgetWindow* window = story.before(*this);
    ASSERT_NE(window, nullptr);
    const DialogSeen seen = useDialog(window, story.command, QString::fromLatin1(story.typed));
    ASSERT_TRUE(seen.shown) << "no file dialog came up";
    EXPECT_EQ(seen.folder, shownPath(story.folder == Place::First ? first : second));
    EXPECT_EQ(seen.files, story.files);
    EXPECT_TRUE(seen.aboveAsker) << "the dialog does not stand above the window that asked";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Budget Calculations - %1[*]").arg(story.typed));
    for (const MessageRequest& message : messages.requests)
        EXPECT_EQ(message.title, QStringLiteral("Changed File in Memory")) << message.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, DialogStories,
    ::testing::Values(
        // The dialog came up in one window, which was closed; the next window
        // saves its own budget beside its file, in another folder.
        Story { "NextWindowSavesBesideItsOwnFile",
            [](DialogAcrossWindows& run) {
                BudgetWindow* earlier = run.openWindow();
                run.useDialog(earlier, "FilOpen", "alpha.bgt");
                run.closeWindow(earlier);
                BudgetWindow* later = run.openWindow();
                later->openFile(DialogAcrossWindows::withSeparator(run.second.path()), "gamma.bgt");
                return later;
            },
            "FilSave", Place::Second, { "gamma.bgt" }, "gamma.bgt" },
        // The next window opens where the closed window's dialog ended.
        Story { "NextWindowOpensWhereTheLastDialogEnded",
            [](DialogAcrossWindows& run) {
                BudgetWindow* earlier = run.openWindow();
                run.useDialog(earlier, "FilOpen", "alpha.bgt");
                earlier->openFile(DialogAcrossWindows::withSeparator(run.second.path()), "gamma.bgt");
                run.useDialog(earlier, "FilSave", "gamma.bgt");
                run.closeWindow(earlier);
                return run.openWindow();
            },
            "FilOpen", Place::Second, { "gamma.bgt" }, "gamma.bgt" },
        // Two windows open; the one that used the dialog closes; the other's works.
        Story { "WindowClosedWhileAnotherStaysOpen",
            [](DialogAcrossWindows& run) {
                BudgetWindow* staying = run.openWindow();
                BudgetWindow* leaving = run.openWindow();
                run.useDialog(leaving, "FilOpen", "beta.bgt");
                run.closeWindow(leaving);
                test::Activate(staying);
                return staying;
            },
            "FilOpen", Place::First, { "alpha.bgt", "beta.bgt" }, "beta.bgt" },
        // A window that never asked for the dialog was closed.
        Story { "WindowThatNeverAskedClosed",
            [](DialogAcrossWindows& run) {
                run.closeWindow(run.openWindow());
                return run.openWindow();
            },
            "FilOpen", Place::First, { "alpha.bgt", "beta.bgt" }, "alpha.bgt" },
        // A budget written into the folder while the dialog was hidden is listed
        // at its next opening, in the same window and in the next one.
        Story { "FileMadeWhileHiddenSameWindow",
            [](DialogAcrossWindows& run) {
                BudgetWindow* window = run.openWindow();
                run.useDialog(window, "FilOpen", "alpha.bgt");
                DialogAcrossWindows::writeBudget(run.first, "delta.bgt", "Delta pay");
                return window;
            },
            "FilOpen", Place::First, { "alpha.bgt", "beta.bgt", "delta.bgt" }, "delta.bgt" },
        Story { "FileMadeWhileHiddenNextWindow",
            [](DialogAcrossWindows& run) {
                BudgetWindow* earlier = run.openWindow();
                run.useDialog(earlier, "FilOpen", "beta.bgt");
                run.closeWindow(earlier);
                DialogAcrossWindows::writeBudget(run.first, "delta.bgt", "Delta pay");
                return run.openWindow();
            },
            "FilOpen", Place::First, { "alpha.bgt", "beta.bgt", "delta.bgt" }, "delta.bgt" }),
    [](const ::testing::TestParamInfo<Story>& info) { return std::string(info.param.name); });

// Each opening shows the directory tree as read afresh: only the levels down
// to the directory shown are open, whatever an earlier opening opened.
TEST_F(DialogAcrossWindows, EachOpeningOpensOnlyTheLevelsDownToItsDirectory)
{
    QDir(first.path()).mkpath("sub/inner");
    BudgetWindow* window = openWindow();
    // A level the tree has not read (it was read afresh, the disk having
    // changed meanwhile) is not open either.
    const auto subIsOpen = [](QWidget* dialog) {
        auto* tree = Find<QTreeView>(dialog, "DirsBox");
        const auto* dirs = tree->model();
        const QModelIndex here = tree->currentIndex();
        for (int row = 0; row < dirs->rowCount(here); ++row) {
            const QModelIndex sub = dirs->index(row, 0, here);
            if (sub.data().toString() == QLatin1String("sub"))
                return tree->isExpanded(sub);
        }
        return false;
    };
    bool openedBefore = false;
    bool openAfter = true;
    test::WhenModal([&](QWidget* dialog) {
        auto* tree = Find<QTreeView>(dialog, "DirsBox");
        const QModelIndex here = tree->currentIndex();
        tree->expand(here);
        for (int row = 0; row < tree->model()->rowCount(here); ++row)
            tree->expand(tree->model()->index(row, 0, here));
        openedBefore = subIsOpen(dialog);
        Find<QLineEdit>(dialog, "TextBox")->setText("alpha.bgt");
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(window, "FilOpen"), Qt::LeftButton);
    mayDrop(window);
    const DialogSeen seen
        = useDialog(window, "FilSave", "alpha.bgt", [&](QWidget* dialog) { openAfter = subIsOpen(dialog); });
    ASSERT_TRUE(openedBefore) << "the level could not be opened";
    EXPECT_EQ(seen.folder, shownPath(first));
    EXPECT_FALSE(openAfter) << "a level opened at the last opening is still open";
}

// The run ends (its dialog is taken down with what the planner's opener
// keeps) whether the dialog was never made, made and never shown, or shown
// from a window closed since.
struct Ending {
    const char* name;
    std::function<void(DialogAcrossWindows&)> run;
};

void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.name;
}

class RunEndings : public DialogAcrossWindows, public ::testing::WithParamInterface<Ending> { };

TEST_P(RunEndings, EndsWithNoWindowLeft)
{
    GetParam().run(*this);
    QTest::qWait(20);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->objectName() == QLatin1String("FileInfo")) << "the dialog is still up";
    // Taken down while the application runs: nothing of it may outlive the run.
    QPointer<QWidget> dialog(folder.dialog.get());
    folder.dialog.reset();
    EXPECT_TRUE(dialog.isNull());
    QTest::qWait(20);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunEndings,
    ::testing::Values(Ending { "NoWindowOpened", [](DialogAcrossWindows&) {} },
        Ending { "DialogNeverOpened", [](DialogAcrossWindows& run) { run.closeWindow(run.openWindow()); } },
        Ending { "DialogOpenedInAWindowClosedSince",
            [](DialogAcrossWindows& run) {
                BudgetWindow* window = run.openWindow();
                run.useDialog(window, "FilOpen", "beta.bgt");
                run.closeWindow(window);
            } }),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
