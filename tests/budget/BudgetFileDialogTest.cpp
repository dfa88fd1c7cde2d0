/*
 * Drives BudgetFileDialog as a user would, through its child widgets found by object name, and
 * checks the file name and directory it answers. The fixture fills a temporary directory with two
 * budget files, a text file and a subfolder, and its helpers type names, press buttons and read
 * the lists. Tests that need an answer pass their steps to answer(), which performs them while
 * ask() is running, and look at the result afterwards. Tests about the starting folder change the
 * current directory of the whole process and must put it back.
 */
#include "BudgetFileDialog.h"
#include "DirectoryTreeModel.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

namespace tv {
namespace {

using test::Find;

// One typed file name and whether its extension counts as a budget's.
struct ExtensionRow {
    const char* name;
    const char* typed;
    bool accepted;
};

class BudgetExtension : public ::testing::TestWithParam<ExtensionRow> { };

// The extension runs from the first point to the end, so "my.file.bgt" has the extension
// ".file.bgt" and is refused. The whole of it has to match, which is why "budget.bgtx" fails too,
// while upper-casing makes ".bgt" and ".BGT" equal.
TEST_P(BudgetExtension, IsTakenFromTheFirstPointUpperCased)
{
    EXPECT_EQ(HasBudgetExtension(GetParam().typed), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Names, BudgetExtension,
    ::testing::Values(ExtensionRow { "LowerCaseAccepted", "budget.bgt", true },
        ExtensionRow { "UpperCaseAccepted", "MYFILE.BGT", true },
        ExtensionRow { "SecondPointRefused", "my.file.bgt", false }, ExtensionRow { "NoPointRefused", "budget", false },
        ExtensionRow { "OtherExtensionRefused", "budget.txt", false },
        ExtensionRow { "LongerExtensionRefused", "budget.bgtx", false }),
    [](const auto& info) { return std::string(info.param.name); });

class FileDialog : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string start; // the directory a dialog opens in
    // Collects the messages the dialog asks to show, so that a test can count them and read the
    // last one's text and title.
    test::MessageRecorder messages;

    // The two budget files differ in the case of their extension, and notes.txt is there to be
    // left out of the lists. The checks are EXPECT and not ASSERT because a fatal check returns
    // from its function, which GoogleTest does not allow in a constructor.
    FileDialog()
    {
        for (const char* name : { "MYPLAN.BGT", "other.bgt", "notes.txt" }) {
            QFile file(QDir(dir.path()).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QDir(dir.path()).mkdir("sub");
        start = dirWithSeparator();
    }
    // The form in which the dialog answers a directory: native separators with one at the end.
    // Tests compare it as a plain string, so the trailing separator matters.
    std::string dirWithSeparator() const { return QDir::toNativeSeparators(dir.path() + "/").toStdString(); }
    static QLineEdit* nameBox(BudgetFileDialog& dialog) { return Find<QLineEdit>(&dialog, "TextBox"); }
    // Button 0 ("&Open" or "&Save") and 1 ("&Cancel").
    static QPushButton* button(BudgetFileDialog& dialog, int index)
    {
        // The index is part of the object name: index 0 looks for "DlgButton(0)".
        return Find<QPushButton>(&dialog, QStringLiteral("DlgButton(%1)").arg(index));
    }
    // Replaces the whole text of the name box and then clicks button 0, so nothing of an earlier
    // pattern or proposal is left in what the dialog reads.
    static void press(BudgetFileDialog& dialog, const QString& typed)
    {
        nameBox(dialog)->setText(typed);
        QTest::mouseClick(button(dialog, 0), Qt::LeftButton);
    }
    // The directory the dialog shows over its lists, and how it shows `path`.
    static QString shownDirectory(BudgetFileDialog& dialog) { return Find<QLabel>(&dialog, "PathSpec")->text(); }
    static QString shown(const QString& path) { return QDir::toNativeSeparators(QDir(path).absolutePath()); }
    // The dialog opened as the budget window opens it, `drive` done in it: what it answers.
    static std::optional<ChosenFile> answer(BudgetFileDialog& dialog, const std::function<void()>& drive)
    {
        // The widget handed to the callback is ignored, since each drive already holds the dialog
        // it works on. A failed ASSERT inside drive leaves only that lambda; the test itself goes
        // on after answer() returns.
        return test::AnswerOf([&dialog] { return dialog.ask(); }, [&drive](QWidget*) { drive(); });
    }
    // The directories the tree shows below the current one, opened as the user opens it.
    static std::set<QString> subdirectories(BudgetFileDialog& dialog)
    {
        // The tree's current index is taken as the directory shown. Its rows are counted only
        // after it has been expanded, and the names are the display texts of column 0.
        auto* tree = Find<QTreeView>(&dialog, "DirsBox");
        const QModelIndex here = tree->currentIndex();
        tree->expand(here);
        std::set<QString> names;
        for (int row = 0; row < tree->model()->rowCount(here); ++row)
            names.insert(tree->model()->index(row, 0, here).data().toString());
        return names;
    }
    // The files the list shows, once it shows `count` of them (or after 5 s).
    static std::set<QString> listedFiles(BudgetFileDialog& dialog, int count)
    {
        // Rows are counted below the view's root index, because the view shows one directory of
        // its model. The result of the wait is dropped on purpose: after a timeout the names
        // present are still returned, and the caller's comparison then prints them. Waiting also
        // keeps events running, which a listing filled in the background needs.
        auto* view = Find<QListView>(&dialog, "FileListBox");
        const QAbstractItemModel* model = view->model();
        (void)QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == count; }, 5000);
        std::set<QString> names;
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            names.insert(model->index(row, 0, view->rootIndex()).data().toString());
        return names;
    }
};

TEST_F(FileDialog, OpensInTheLastDirectoryListingBudgetFilesOfEitherCase)
{
    BudgetFileDialog dialog(FileDialogAction::Open, start, "");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Open");
    EXPECT_EQ(shownDirectory(dialog), shown(dir.path()));
    // Compares with the path taken straight from the temporary directory, so the check above does
    // not rest on shown() alone.
    EXPECT_EQ(shownDirectory(dialog), QDir::toNativeSeparators(dir.path()));
    EXPECT_EQ(Find<QLabel>(&dialog, "FileTypes")->text(), "Budget Database (*.bgt)");
    EXPECT_EQ(nameBox(dialog)->text(), "*.bgt");
    // The pattern is selected, so the first key typed replaces it.
    EXPECT_EQ(nameBox(dialog)->selectedText(), "*.bgt");
    EXPECT_EQ(button(dialog, 0)->text(), "&Open");
    EXPECT_EQ(button(dialog, 1)->text(), "&Cancel");
    // notes.txt is missing from the list, and the upper-case extension is present, although the
    // pattern is written in lower case.
    EXPECT_EQ(listedFiles(dialog, 2), (std::set<QString> { "MYPLAN.BGT", "other.bgt" }));
}

// A directory whose path is longer than the label: the label shows it with
// its middle left out, its start and its last folder whole and no letter
// cut, and keeps the whole path as its text and its tool tip.
TEST_F(FileDialog, ALongPathShowsItsStartAndItsLastFolderWhole)
{
    const QString deep = dir.path() + "/a folder with a rather long name/and another one inside it/Budgets 2026";
    ASSERT_TRUE(QDir().mkpath(deep));
    BudgetFileDialog dialog(FileDialogAction::Open, QDir::toNativeSeparators(deep + "/").toStdString(), "");
    dialog.show();
    QApplication::processEvents();
    auto* label = Find<QLabel>(&dialog, "PathSpec");
    const QString path = shown(deep);
    ASSERT_EQ(label->text(), path);
    EXPECT_EQ(label->toolTip(), path);
    // A precondition of the test: if the path fitted the label, nothing would be elided and the
    // comparison below would prove nothing.
    ASSERT_GT(label->fontMetrics().horizontalAdvance(path), label->contentsRect().width()) << "the path fits whole";
    const QString elided = label->fontMetrics().elidedText(path, Qt::ElideMiddle, label->contentsRect().width());
    // U+2026 is the ellipsis character that Qt puts where text is left out; it has nothing to do
    // with the digits in the folder's name.
    ASSERT_TRUE(elided.contains(QChar(0x2026)));
    EXPECT_TRUE(elided.endsWith("Budgets 2026")) << elided.toStdString();
    // Drawn as a label of the same size showing that text draws it.
    QLabel plain(elided, &dialog);
    // Size, font, palette and alignment are copied so that the two pictures can differ only in the
    // text drawn. plain lives on the stack with the dialog as its parent; being declared later it
    // is destroyed first and leaves the dialog's children, so it is not deleted a second time.
    plain.setGeometry(label->geometry());
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    EXPECT_EQ(label->grab().toImage(), plain.grab().toImage());
}

// A proposed name is put in the box only when the directory holds such a file. Otherwise the box
// falls back to the pattern, for Save As as well as for Open.
TEST_F(FileDialog, ProposedNameShowsWhenTheFileIsListed)
{
    BudgetFileDialog listed(FileDialogAction::Open, start, "other.bgt");
    EXPECT_EQ(nameBox(listed)->text(), "other.bgt");
    BudgetFileDialog missing(FileDialogAction::SaveAs, start, "gone.bgt");
    EXPECT_EQ(nameBox(missing)->text(), "*.bgt");
}

TEST_F(FileDialog, WrongExtensionIsRefusedAndTheDialogStays)
{
    BudgetFileDialog dialog(FileDialogAction::Open, start, "");
    dialog.show();
    for (const char* typed : { "my.file.bgt", "budget" }) {
        // Cleared for each name, so that the count of one below belongs to this attempt alone.
        messages.requests.clear();
        press(dialog, typed);
        ASSERT_EQ(messages.requests.size(), 1u) << typed;
        EXPECT_EQ(messages.last().text, "Must use .BGT");
        EXPECT_EQ(messages.last().title, "Open");
        EXPECT_TRUE(dialog.isVisible());
        // After a refusal the box holds the pattern again and not the rejected name.
        EXPECT_EQ(nameBox(dialog)->text(), "*.bgt");
    }
}

// Both attempts happen in one opening: the unknown name leaves the dialog up with its pattern
// restored, and the second name then closes it as accepted.
TEST_F(FileDialog, OpenAcceptsAListedFileIgnoringCaseAndStaysForAnUnknownOne)
{
    BudgetFileDialog dialog(FileDialogAction::Open, start, "");
    const std::optional<ChosenFile> chosen = answer(dialog, [&dialog] {
        press(dialog, "nope.bgt");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(nameBox(dialog)->text(), "*.bgt");
        press(dialog, "myplan.bgt");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    ASSERT_TRUE(chosen);
    // Typed as "myplan.bgt", answered as listed. On a file system that tells cases apart, the
    // typed spelling would not open the file.
    EXPECT_EQ(chosen->name, "MYPLAN.BGT") << "the name of the file as listed";
    EXPECT_EQ(chosen->directory, dirWithSeparator());
}

TEST_F(FileDialog, SaveAsLowerCasesANewNameAndKeepsAnExistingOne)
{
    // What is typed, the name expected in the answer, and the part expected after the fixture's
    // directory, empty or ending in a slash.
    struct Case {
        const char* typed;
        const char* name;
        const char* subdirectory;
    };
    for (const Case& c : { Case { "MyPlan2.BGT", "myplan2.bgt", "" }, Case { "OTHER.BGT", "other.bgt", "" },
             Case { "sub/Year.BGT", "year.bgt", "sub/" } }) {
        // A fresh dialog for each case, so no directory or name carries over from the one before.
        BudgetFileDialog dialog(FileDialogAction::SaveAs, start, "");
        const std::optional<ChosenFile> chosen = answer(dialog, [&dialog, &c] {
            EXPECT_EQ(dialog.windowTitle(), "Save As");
            EXPECT_EQ(button(dialog, 0)->text(), "&Save");
            press(dialog, c.typed);
            EXPECT_FALSE(dialog.isVisible()) << c.typed;
        });
        ASSERT_TRUE(chosen) << c.typed;
        EXPECT_EQ(chosen->name, c.name);
        // A typed path is split: for "sub/Year.BGT" the folder goes into the answered directory
        // and only "Year.BGT" is lower-cased.
        EXPECT_EQ(chosen->directory, QDir::toNativeSeparators(dir.path() + "/" + c.subdirectory).toStdString());
    }
}

TEST_F(FileDialog, AWildcardChangesThePatternAndIsNeverSavedAsAName)
{
    BudgetFileDialog dialog(FileDialogAction::SaveAs, start, "");
    dialog.show();
    // "o*.bgt" ends in the right extension, yet the asterisk makes it a pattern: the list narrows
    // from two files to other.bgt and the dialog stays open, with nothing answered.
    press(dialog, "o*.bgt");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(nameBox(dialog)->text(), "o*.bgt");
    EXPECT_EQ(listedFiles(dialog, 1), (std::set<QString> { "other.bgt" }));
}

TEST_F(FileDialog, CancelEscapeAndTheFrameAnswerNothing)
{
    for (const char* way : { "Cancel", "Escape", "frame" }) {
        // The dialog starts with an existing file proposed, so an answer could be given; leaving
        // it by any of the three ways must still give none.
        BudgetFileDialog dialog(FileDialogAction::SaveAs, start, "other.bgt");
        const std::optional<ChosenFile> chosen = answer(dialog, [&dialog, way] {
            if (std::string(way) == "Cancel")
                QTest::mouseClick(button(dialog, 1), Qt::LeftButton);
            else if (std::string(way) == "Escape")
                QTest::keyClick(nameBox(dialog), Qt::Key_Escape);
            else
                dialog.close();
            EXPECT_FALSE(dialog.isVisible()) << way;
        });
        EXPECT_FALSE(chosen) << way;
    }
}

TEST_F(FileDialog, AStartDirectoryThatIsGoneOpensTheStartFolder)
{
    // The current directory belongs to the whole process. It is pointed at the fixture's folder
    // because that is where an empty or missing start directory leads here, and it is put back at
    // the end so that later tests are not affected.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (const std::string& gone : { std::string(), dirWithSeparator() + "nosuchdir/" }) {
        BudgetFileDialog dialog(FileDialogAction::Open, gone, "");
        EXPECT_EQ(shownDirectory(dialog), shown(dir.path())) << gone;
    }
    QDir::setCurrent(before);
}

// The lists do not watch the disk; a file made while the dialog is open
// shows once the dialog is refreshed, by F5 or by coming back to it.
struct RefreshRow {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*refresh)(BudgetFileDialog& dialog);
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one FileDialog already has.
class FileDialogRefresh : public FileDialog, public ::testing::WithParamInterface<RefreshRow> { };

TEST_P(FileDialogRefresh, ShowsAFileMadeWhileItIsOpen)
{
    BudgetFileDialog dialog(FileDialogAction::Open, start, "");
    const std::optional<ChosenFile> chosen = answer(dialog, [this, &dialog] {
        // Waits until the first listing is complete, so that the third file seen later comes from
        // the refresh and not from a slow first reading.
        ASSERT_EQ(listedFiles(dialog, 2).size(), 2u);
        QFile made(QDir(dir.path()).filePath("made.bgt"));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.close();
        QDir(dir.path()).mkdir("newfolder");
        // Both a file and a folder were made just before, because the refresh has to renew the
        // file list and the directory tree.
        GetParam().refresh(dialog);
        EXPECT_EQ(listedFiles(dialog, 3), (std::set<QString> { "MYPLAN.BGT", "made.bgt", "other.bgt" }));
        EXPECT_TRUE(subdirectories(dialog).contains("newfolder"));
        // The dialog still answers from the folder it shows.
        press(dialog, "made.bgt");
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "made.bgt");
    EXPECT_EQ(chosen->directory, dirWithSeparator());
}

INSTANTIATE_TEST_SUITE_P(Ways, FileDialogRefresh,
    ::testing::Values(
        RefreshRow {
            "F5", [](BudgetFileDialog& dialog) { QTest::keyClick(Find<QLineEdit>(&dialog, "TextBox"), Qt::Key_F5); } },
        RefreshRow { "ComingBack",
            [](BudgetFileDialog& dialog) {
                // Another window takes the activation away first; only then does activating the
                // dialog count as coming back to it.
                QWidget elsewhere;
                test::Activate(&elsewhere);
                test::Activate(&dialog);
            } }),
    [](const auto& info) { return std::string(info.param.name); });

// One dialog serves every file command of the budget window: each opening
// reads the disk again and forgets the last one's answer, pattern and caption.
TEST_F(FileDialog, ReopenedItStartsAfreshAndShowsWhatChangedMeanwhile)
{
    // This one object goes through three openings: cancelled with a narrowed pattern, accepted as
    // Save As, and then opened in another folder.
    BudgetFileDialog dialog(FileDialogAction::Open, start, "");
    const std::optional<ChosenFile> cancelled = answer(dialog, [&dialog] {
        press(dialog, "o*.bgt");
        ASSERT_EQ(listedFiles(dialog, 1), (std::set<QString> { "other.bgt" }));
        QTest::mouseClick(button(dialog, 1), Qt::LeftButton);
    });
    ASSERT_FALSE(cancelled);

    // While the dialog is closed one budget file appears, another goes and a folder is added. The
    // next opening has to show all three changes.
    QFile made(QDir(dir.path()).filePath("made.bgt"));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath("other.bgt")));
    QDir(dir.path()).mkdir("later");

    dialog.reopen(FileDialogAction::SaveAs, start, "made.bgt");
    const std::optional<ChosenFile> saved = answer(dialog, [&dialog] {
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        EXPECT_EQ(button(dialog, 0)->text(), "&Save");
        EXPECT_EQ(nameBox(dialog)->text(), "made.bgt") << "the proposal is listed now";
        EXPECT_EQ(nameBox(dialog)->selectedText(), "made.bgt");
        // MYPLAN.BGT does not match the "o*.bgt" left by the cancelled opening, so its presence
        // shows that the pattern was reset.
        EXPECT_EQ(listedFiles(dialog, 2), (std::set<QString> { "MYPLAN.BGT", "made.bgt" }))
            << "the pattern is *.bgt again";
        EXPECT_EQ(subdirectories(dialog), (std::set<QString> { "later", "sub" }));
        press(dialog, "New.BGT");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "new.bgt");

    // Moves to the empty subfolder while still proposing made.bgt, which exists only in the folder
    // above.
    dialog.reopen(FileDialogAction::Open, dirWithSeparator() + "sub/", "made.bgt");
    // The last opening's answer is gone: this one, left by its frame, answers nothing.
    const std::optional<ChosenFile> left = answer(dialog, [this, &dialog] {
        EXPECT_EQ(dialog.windowTitle(), "Open");
        EXPECT_EQ(button(dialog, 0)->text(), "&Open");
        EXPECT_EQ(shownDirectory(dialog), shown(QDir(dir.path()).absoluteFilePath("sub")));
        EXPECT_EQ(nameBox(dialog)->text(), "*.bgt") << "made.bgt is not in this folder";
        EXPECT_TRUE(listedFiles(dialog, 0).empty());
    });
    EXPECT_FALSE(left);
}

TEST_F(FileDialog, DoubleClickOnAFileAcceptsIt)
{
    BudgetFileDialog dialog(FileDialogAction::Open, start, "");
    const std::optional<ChosenFile> chosen = answer(dialog, [&dialog] {
        // The row can be looked up only once the list has been filled.
        ASSERT_EQ(listedFiles(dialog, 2).size(), 2u);
        auto* view = Find<QListView>(&dialog, "FileListBox");
        const QModelIndexList found
            = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, "other.bgt", 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QModelIndex other = found.front();
        // Scrolled into view first, because the click goes to a point in the viewport and a row
        // outside it could not be hit.
        view->scrollTo(other);
        const QPoint centre = view->visualRect(other).center();
        // Item views take mouse events on their viewport, not on the view itself. The single click
        // only copies the name into the box; the double click accepts it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(nameBox(dialog)->text(), "other.bgt");
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "other.bgt");
    EXPECT_EQ(chosen->directory, dirWithSeparator());
}

TEST_F(FileDialog, StartsInTheHomeFolderWhenTheProgramDirectoryIsReadOnly)
{
    QTemporaryDir program;
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Taking away the write permission does not bind every user, root for one. The test then
    // cannot set up its case and is skipped.
    if (QFileInfo(program.path()).isWritable())
        GTEST_SKIP() << "this user may write anywhere";
    const QString before = QDir::currentPath();
    QDir::setCurrent(program.path());
    BudgetFileDialog dialog(FileDialogAction::Open, "", "");
    // Restored at once, as the dialog has already chosen its folder while being constructed.
    QDir::setCurrent(before);
    // Write permission is given back before the temporary directory removes itself.
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(shownDirectory(dialog), shown(QDir::homePath()));
}

TEST_F(FileDialog, DirectoryTreeOpensDownToTheCurrentDirectory)
{
    BudgetFileDialog dialog(FileDialogAction::Open, start, "");
    test::Activate(&dialog);
    auto* tree = Find<QTreeView>(&dialog, "DirsBox");
    const auto path = [](const QModelIndex& index) { return index.data(DirectoryTreeModel::PathRole).toString(); };
    const QString here = QDir(dir.path()).absolutePath();
    EXPECT_EQ(path(tree->currentIndex()), here);
    // Climbs from the parent of the current directory to the tree's root. Every folder on the way
    // must be expanded, or the current one would be hidden inside it.
    for (QModelIndex above = tree->currentIndex().parent(); above.isValid() && above != tree->rootIndex();
         above = above.parent())
        EXPECT_TRUE(tree->isExpanded(above)) << path(above).toStdString();
    // An expanded path is not enough: the row's rectangle must also overlap the visible part of
    // the tree.
    EXPECT_TRUE(tree->visualRect(tree->currentIndex()).intersects(tree->viewport()->rect()))
        << "the current directory is scrolled into view";
}

// Wherever the dialog starts, the sample budget the quick help speaks of is
// one pick away in the list of drives, and opens from there.
struct SampleRow {
    // Names the kind of copy; it becomes the last part of the test's name.
    const char* name;
    bool installed; // else a copy that keeps its files beside the program
};

class SampleFolder : public FileDialog, public ::testing::WithParamInterface<SampleRow> { };

TEST_P(SampleFolder, HoldsTheSampleOnePickFromTheFirstFolder)
{
    QTemporaryDir prefix;
    QString program = prefix.path();
    QString dataFolder = prefix.path();
    // In a copy that is not installed, the program and its data share the prefix folder. In an
    // installed one the program's folder comes from the layout helper and the data lie under
    // share.
    if (GetParam().installed) {
        program = test::MakeInstalledLayout(prefix.path());
        dataFolder = QDir(prefix.path()).filePath("share/tallyvane");
    }
    QFile sample(QDir(dataFolder).filePath("Sample.BGT"));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.close();
    const QString before = QDir::currentPath();
    QDir::setCurrent(program);
    BudgetFileDialog dialog(FileDialogAction::Open, "", "");
    QDir::setCurrent(before);
    const std::optional<ChosenFile> chosen = answer(dialog, [&dialog, &dataFolder] {
        auto* drives = Find<QComboBox>(&dialog, "DriveDropDown");
        // Looked up by the path stored with the entry, since the text shown carries a label around
        // it.
        const int row = drives->findData(QDir(dataFolder).absolutePath());
        ASSERT_GE(row, 0) << "no entry for the sample's folder";
        EXPECT_TRUE(drives->itemText(row).startsWith("Sample budget (")) << drives->itemText(row).toStdString();
        drives->setCurrentIndex(row);
        // Setting the index from code does not emit activated, which QComboBox sends only for a
        // user's choice, so the signal is emitted by hand.
        emit drives->activated(row);
        EXPECT_EQ(shownDirectory(dialog), shown(dataFolder));
        EXPECT_EQ(listedFiles(dialog, 1), (std::set<QString> { "Sample.BGT" }));
        press(dialog, "Sample.BGT");
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, "Sample.BGT");
    // The answer uses native separators, so it is turned back to slashes before it is compared
    // with the folder and its closing slash.
    EXPECT_EQ(
        QDir::fromNativeSeparators(QString::fromStdString(chosen->directory)), QDir(dataFolder).absolutePath() + "/");
}

INSTANTIATE_TEST_SUITE_P(Copies, SampleFolder,
    ::testing::Values(SampleRow { "Installed", true }, SampleRow { "BesideTheProgram", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialog, EveryDriveIsListedOnceTheListIsUsedAndTheCurrentOneStaysChosen)
{
    BudgetFileDialog dialog(FileDialogAction::Open, start, "");
    test::Activate(&dialog);
    auto* drives = Find<QComboBox>(&dialog, "DriveDropDown");
    const QString here = QStorageInfo(dir.path()).rootPath();
    EXPECT_EQ(drives->currentData().toString(), here);
    // Giving the list the focus stands for its first use, after which it must hold every valid
    // mounted volume.
    drives->setFocus();
    QCoreApplication::processEvents();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid()) {
            EXPECT_GE(drives->findData(volume.rootPath()), 0) << volume.rootPath().toStdString();
        }
    }
    // Filling the list adds entries around the chosen one, and the choice must still be the drive
    // of the current directory.
    EXPECT_EQ(drives->currentData().toString(), here);
    // insert reports false in second for a path already in the set, which is how a drive listed
    // twice is found.
    std::set<QString> listed;
    for (int row = 0; row < drives->count(); ++row)
        EXPECT_TRUE(listed.insert(drives->itemData(row).toString()).second)
            << "listed twice: " << drives->itemText(row).toStdString();
}

TEST_F(FileDialog, AnInstalledCopyStartsInTheHomeFolder)
{
    QTemporaryDir prefix;
    const QString program = test::MakeInstalledLayout(prefix.path());
    const QString before = QDir::currentPath();
    // With the current directory in an installed program's folder and no start directory given,
    // the dialog shows the home folder. In the test of a missing start directory above, an
    // ordinary current folder is used as it is.
    QDir::setCurrent(program);
    BudgetFileDialog dialog(FileDialogAction::Open, "", "");
    QDir::setCurrent(before);
    EXPECT_EQ(shownDirectory(dialog), shown(QDir::homePath()));
}

} // namespace
} // namespace tv
