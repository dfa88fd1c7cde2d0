/*
 * Checks the listing of the files and of the subdirectories of one folder, against a temporary
 * folder that the fixture fills with names close to the ones wanted. Both listings leave out
 * hidden entries, judge a link by what it leads to and sort ignoring case. The expected lists are
 * in that order, so the order is tested along with the content.
 */
#include "FolderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// A folder as users keep them: budgets in either case, other files, hidden
// ones, folders, links to a file and a folder, and a link to nothing.
class Folder : public ::testing::Test {
protected:
    QTemporaryDir dir;

    Folder()
    {
        const QDir root(dir.path());
        // "bgt" lacks the point and "x.bgt.txt" has the extension in the middle, so "*.bgt" must
        // pass over both, yet take "A.BGT".
        for (const char* name : { "b.bgt", "A.BGT", "other.bgt", "notes.txt", ".hidden.bgt", "bgt", "x.bgt.txt" }) {
            QFile file(root.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        root.mkdir("Years");
        root.mkdir("archive");
        root.mkdir(".cache");
        // Matches "*.bgt" by name but is a folder, so it belongs among the subdirectories only.
        root.mkdir("folder.bgt");
        QFile::link(root.filePath("b.bgt"), root.filePath("linked.bgt"));
        QFile::link(root.filePath("Years"), root.filePath("linked folder"));
        // The target is never made, so this link is neither file nor folder and shows in neither
        // listing.
        QFile::link(root.filePath("gone.bgt"), root.filePath("broken.bgt"));
    }
};

struct PatternRow {
    const char* name;
    const char* pattern;
    QStringList listed;
};

class FolderFiles : public Folder, public ::testing::WithParamInterface<PatternRow> { };

TEST_P(FolderFiles, AreTheVisibleFilesMatchingThePatternSortedIgnoringCase)
{
    EXPECT_EQ(ListFiles(dir.path(), GetParam().pattern), GetParam().listed);
}

// "?" stands for exactly one character, which leaves out "other.bgt", and the set "[ab]" takes
// "A.BGT" because matching ignores case too.
INSTANTIATE_TEST_SUITE_P(Patterns, FolderFiles,
    ::testing::Values(PatternRow { "Budgets", "*.bgt", { "A.BGT", "b.bgt", "linked.bgt", "other.bgt" } },
        PatternRow {
            "Everything", "*", { "A.BGT", "b.bgt", "bgt", "linked.bgt", "notes.txt", "other.bgt", "x.bgt.txt" } },
        PatternRow { "StartingWithO", "o*.bgt", { "other.bgt" } },
        PatternRow { "OneCharacter", "?.bgt", { "A.BGT", "b.bgt" } },
        PatternRow { "ACharacterSet", "[ab].bgt", { "A.BGT", "b.bgt" } }, PatternRow { "NoneMatch", "*.xyz", {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Folder, SubdirectoriesAreTheVisibleFoldersAndLinksToThem)
{
    EXPECT_EQ(ListSubdirectories(dir.path()), (QStringList { "archive", "folder.bgt", "linked folder", "Years" }));
}

TEST_F(Folder, AFolderThatCannotBeReadListsNothing)
{
    const QString missing = QDir(dir.path()).filePath("missing");
    EXPECT_TRUE(ListFiles(missing, "*.bgt").isEmpty());
    EXPECT_TRUE(ListSubdirectories(missing).isEmpty());
    EXPECT_TRUE(ListSubdirectories(QDir(dir.path()).filePath("b.bgt")).isEmpty()) << "a file is no folder";
}

} // namespace
} // namespace tv
