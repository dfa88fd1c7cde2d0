/*
 * Clicks the buttons of a real BudgetWindow to learn in which directory its file dialogs start.
 * SetUp saves a small budget in one temporary folder, records another as the place where the last
 * dialog ended, and opens the budget in the window. The tests then compare the directory a dialog
 * shows with one of the two.
 */
#include "AppState.h"
#include "BudgetFile.h"
#include "BudgetWindow.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

using test::Find;

// A budget opened from its folder (as from the command line or the recent
// list) while the last file dialog ended in another folder.
class BudgetDialogFolders : public ::testing::Test {
protected:
    AppState state;
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir own; // the budget's own folder
    QTemporaryDir last; // where the last dialog ended
    BudgetFolder folder;
    // Becomes null if the window is destroyed earlier, and the delete in TearDown then does
    // nothing.
    QPointer<BudgetWindow> window;

    void SetUp() override
    {
        BudgetList income;
        BudgetList expenses;
        income.add("Salary", Money::fromWhole(3000), Money::fromWhole(12));
        ASSERT_TRUE(SaveBudgetFile(QDir(own.path()).filePath("plan.bgt"), income, expenses));
        folder.directory = withSeparator(last.path());
        window = new BudgetWindow(state, &menu, folder);
        test::Activate(window);
        window->openFile(withSeparator(own.path()), "plan.bgt");
    }
    void TearDown() override { delete window.data(); }

    static std::string withSeparator(const QString& path) { return QDir::toNativeSeparators(path + "/").toStdString(); }
    // The directory the dialog opened by `command` shows above its tree; the dialog is cancelled.
    QString dialogDirectory(const char* command)
    {
        QString shown;
        // Must be set up before the click: the dialog is read and cancelled while the click is
        // still being handled, and only then is the path returned.
        test::WhenModal([&shown](QWidget* dialog) {
            shown = Find<QLabel>(dialog, "PathSpec")->text();
            QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(1)"), Qt::LeftButton);
        });
        QTest::mouseClick(Find<QPushButton>(window, command), Qt::LeftButton);
        return shown;
    }
};

TEST_F(BudgetDialogFolders, SaveAsOpensBesideTheBudgetsOwnFile)
{
    const QString ownFolder = QDir::toNativeSeparators(QDir(own.path()).absolutePath());
    EXPECT_EQ(dialogDirectory("FilSave"), ownFolder);
    EXPECT_EQ(dialogDirectory("FilSave"), ownFolder) << "after a cancel too";
}

TEST_F(BudgetDialogFolders, SaveAsOpensWhereTheLastDialogEndedWhenTheOwnFolderIsReadOnly)
{
    QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Some users, such as root, can write in spite of the permissions, and the case cannot be set
    // up for them.
    if (QFileInfo(own.path()).isWritable()) {
        QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user may write anywhere";
    }
    const QString shown = dialogDirectory("FilSave");
    // Write permission is restored before the result is compared, so that the temporary folder can
    // be removed afterwards.
    QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(shown, QDir::toNativeSeparators(QDir(last.path()).absolutePath()));
}

TEST_F(BudgetDialogFolders, OpenFileStartsWhereTheLastDialogEnded)
{
    EXPECT_EQ(dialogDirectory("FilOpen"), QDir::toNativeSeparators(QDir(last.path()).absolutePath()));
}

} // namespace
} // namespace tv
