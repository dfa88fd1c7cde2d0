/*
 * Checks a model that reads a tree of directories level by level, against a real temporary folder
 * built anew for each test. The fixture's constructor fills the folder before handing it to the
 * model, and the tests then reach entries by row, by fetching a level or by path. A level stays as
 * it was first read until reread(), so a test that changes the disk must call that before it
 * expects the change to show.
 */
#include "DirectoryTreeModel.h"

#include <QDir>
#include <QFile>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// root/ holds A/x/, b/, .hidden/ and a file; only directories show.
class DirectoryTree : public ::testing::Test {
protected:
    // Declared before the model, so it is destroyed after it: the folder outlives the model that
    // shows it.
    QTemporaryDir dir;
    DirectoryTreeModel model;

    DirectoryTree()
    {
        // The entries must be on disk before setRoot(), because directories added to a level
        // already read stay unseen until reread().
        const QDir root(dir.path());
        root.mkpath("A/x");
        root.mkdir("b");
        root.mkdir(".hidden");
        QFile file(root.filePath("c.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        model.setRoot(dir.path());
    }
    QString path(const char* relative) const { return QDir(dir.path()).filePath(relative); }
    // Calls no fetchMore(), so a level below the root that was not opened yet gives an empty list.
    QStringList names(const QModelIndex& parent) const
    {
        QStringList shown;
        for (int row = 0; row < model.rowCount(parent); ++row)
            shown << model.index(row, 0, parent).data().toString();
        return shown;
    }
};

TEST_F(DirectoryTree, ShowsTheVisibleDirectoriesOfALevelSortedIgnoringCase)
{
    EXPECT_EQ(names({}), (QStringList { "A", "b" }));
    const QModelIndex a = model.index(0, 0);
    EXPECT_EQ(a.data(DirectoryTreeModel::PathRole).toString(), path("A"));
    EXPECT_EQ(model.filePath(a), path("A"));
    EXPECT_EQ(model.parent(a), QModelIndex());
}

TEST_F(DirectoryTree, ReadsALevelWhenItIsOpened)
{
    const QModelIndex a = model.index(0, 0);
    const QModelIndex b = model.index(1, 0);
    EXPECT_TRUE(model.hasChildren(a));
    EXPECT_TRUE(model.hasChildren(b)) << "not known before it is read";
    EXPECT_EQ(model.rowCount(a), 0);
    ASSERT_TRUE(model.canFetchMore(a));
    model.fetchMore(a);
    model.fetchMore(b);
    EXPECT_FALSE(model.canFetchMore(a));
    EXPECT_EQ(names(a), (QStringList { "x" }));
    EXPECT_EQ(model.parent(model.index(0, 0, a)), a);
    EXPECT_FALSE(model.hasChildren(b)) << "read and empty";
}

struct PathRow {
    const char* name;
    const char* relative; // to the root; nullptr for a path outside it
    bool found;
};

class DirectoryTreePaths : public DirectoryTree, public ::testing::WithParamInterface<PathRow> { };

TEST_P(DirectoryTreePaths, FindAnEntryByPathReadingTheLevelsAbove)
{
    // The temporary folder itself lies in tempPath(), so this path is its neighbour and not below
    // the root.
    const QString wanted = GetParam().relative ? path(GetParam().relative) : QDir::tempPath() + "/elsewhere";
    const QModelIndex found = model.indexOf(wanted);
    EXPECT_EQ(found.isValid(), GetParam().found);
    if (found.isValid()) {
        // The model answers with the clean path: both "A/x/" and "A/../A/x" come back as the path
        // of A/x.
        EXPECT_EQ(model.filePath(found), QDir::cleanPath(wanted));
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, DirectoryTreePaths,
    ::testing::Values(PathRow { "FirstLevel", "b", true }, PathRow { "Deeper", "A/x", true },
        PathRow { "TrailingSeparator", "A/x/", true }, PathRow { "StepsBack", "A/../A/x", true },
        PathRow { "Missing", "A/nothing", false }, PathRow { "AFileIsNoEntry", "c.txt", false },
        PathRow { "TheRootIsNoEntry", "", false }, PathRow { "Outside", nullptr, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectoryTree, ShowsWhatWasMadeOnlyOnceReadAgain)
{
    // Finding A/x reads the top level and A, so A/y and C are made after both levels were read.
    model.indexOf(path("A/x"));
    QDir(dir.path()).mkpath("A/y");
    QDir(dir.path()).mkdir("C");
    EXPECT_FALSE(model.indexOf(path("A/y")).isValid()) << "the level was read before";
    model.reread();
    EXPECT_EQ(names({}), (QStringList { "A", "b", "C" }));
    EXPECT_TRUE(model.indexOf(path("A/y")).isValid());
}

// Read again with nothing changed, the entries stay: a view keeps the levels
// it opened and its current entry. A change anywhere read shows.
TEST_F(DirectoryTree, ReadAgainKeepsItsEntriesUntilTheDiskChanges)
{
    // A model reset makes persistent indexes invalid, so this one staying valid proves that the
    // entries were not rebuilt.
    const QPersistentModelIndex x = model.indexOf(path("A/x"));
    ASSERT_TRUE(x.isValid());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.reread();
    EXPECT_TRUE(x.isValid()) << "nothing changed, yet the entries were made again";
    EXPECT_EQ(resets.count(), 0);
    // One directory goes and another comes, so A still holds exactly one. A comparison of counts
    // alone would miss this change.
    QDir(dir.path()).rmdir("A/x");
    QDir(dir.path()).mkpath("A/z");
    model.reread();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_FALSE(model.indexOf(path("A/x")).isValid());
    EXPECT_TRUE(model.indexOf(path("A/z")).isValid()) << "a change a level down shows";
}

} // namespace
} // namespace tv
