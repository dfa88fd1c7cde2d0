/*
 * Plants an obstacle at a file name, runs a save command against it through the real windows, and
 * checks both the message shown and what is left on disk. Commands() and Faults() are tables of
 * callables, and SaveFaults crosses them, so a new entry in either is tested against the whole of
 * the other. Each test builds its own World, whose temporary folder holds the target file and
 * whose recorder collects the messages. SaveKeepsTheMode reuses the commands on a writable file,
 * and the last test visits the settings window twice within one World.
 */
#include "GraphWindow.h"
#include "FileChoice.h"
#include "GridCommands.h"
#include "MortgageWindow.h"
#include "PlanCommands.h"
#include "SafeFile.h"
#include "SavingsWindow.h"
#include "SettingsStore.h"
#include "SettingsWindow.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace tv {
namespace {

using test::Find;

// Every command that saves a file, each told the same faults: the message
// names the file and says why, and what stood at the name stays as it was.
struct World {
    AppState state;
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir dir;
    // QPointer turns null when its window is destroyed elsewhere, so a window that is already gone
    // is not deleted a second time.
    std::vector<QPointer<QWidget>> windows;

    // The destructor body runs before the members are destroyed, so the windows go while the
    // state, menu and recorder they were opened with still exist.
    ~World()
    {
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    // Hands back the pointer with its own type, so a caller can open a window and use it in one
    // expression. Activation matters for SaveImage, because Qt matches a window's shortcuts only
    // while that window is active.
    template <typename W> W* open(W* window)
    {
        windows.emplace_back(window);
        test::Activate(window);
        return window;
    }
};

struct SaveCommand {
    const char* name;
    const char* fileName;
    // Returns void because a body may use ASSERT macros, which return from the function they stand
    // in. A failed one therefore ends only this callable and the calling test goes on.
    std::function<void(World&, const QString& path)> save;
    std::function<QString(const QString& path, const QString& reason)> message;
};

GraphData Graph()
{
    return { GraphSource::Mortgage, "Balance", 2, { { "1", Money::fromWhole(1000) }, { "2", Money::fromWhole(500) } } };
}

// Builds the full expected text: "image", "/t/graph.png" and "the file is read-only" give "The
// image could not be saved as /t/graph.png: the file is read-only." The arguments go through a
// single arg() call, so a percent sign and digit inside the path are not taken for a placeholder.
QString Told(const char* what, const QString& path, const QString& reason, const char* after = "")
{
    return QStringLiteral("The %1 could not be saved as %2: %3.%4")
        .arg(QString::fromLatin1(what), path, reason, QString::fromLatin1(after));
}

// The answerer is set outside the window and outlives this call unless cleared. It has to be in
// place before the key is sent, and is emptied afterwards so that a later file dialog is not
// answered with this path.
void SaveImage(World& w, const QString& path)
{
    QWidget* window = OpenGraphWindow(w.state, Graph(), &w.menu);
    w.open(window);
    // "Save image…" by its shortcut, the file dialog answered with the path.
    SetFileAnswerer([path](const FileRequest&) -> std::optional<QString> { return path; });
    QTest::keyClick(test::Find<QPushButton>(window, "ExitBut"), Qt::Key_S, Qt::ControlModifier);
    SetFileAnswerer({});
}

QString ToldImage(const QString& path, const QString& reason)
{
    return Told("image", path, reason);
}

const std::vector<SaveCommand>& Commands()
{
    static const std::vector<SaveCommand> commands {
        { "MortgagePlan", "house.mtg",
            [](World& w, const QString& path) {
                PlanCommands::Of(w.open(new MortgageWindow(w.state, &w.menu)))->Save(path);
            },
            [](const QString& path, const QString& reason) { return Told("plan", path, reason); } },
        { "SavingsPlan", "pension.svp",
            [](World& w, const QString& path) {
                PlanCommands::Of(w.open(new SavingsWindow(w.state, &w.menu)))->Save(path);
            },
            [](const QString& path, const QString& reason) { return Told("plan", path, reason); } },
        { "Csv", "table.csv",
            [](World& w, const QString& path) {
                MortgageWindow* window = w.open(new MortgageWindow(w.state, &w.menu));
                GridCommands::Of(Find<QTableView>(window, "Grid4"))->SaveCsv(path);
            },
            [](const QString& path, const QString& reason) { return Told("table", path, reason); } },
        // The graph window writes PNG or SVG by the name's suffix.
        { "Png", "graph.png", SaveImage, ToldImage },
        { "Svg", "graph.svg", SaveImage, ToldImage },
        // The settings file sits beside the program; here the test's folder is the program's.
        { "Settings", "Personal.qmp",
            [](World& w, const QString& path) {
                const SettingsStore store(QFileInfo(path).absolutePath());
                // The store works out its own file name from the folder. Were it to differ from
                // path, the fault would stand at one name and the save would go to another.
                ASSERT_EQ(store.path(), path);
                SettingsWindow* window = w.open(new SettingsWindow(w.state, store, &w.menu));
                QTest::mouseClick(Find<QPushButton>(window, "ExitFonts"), Qt::LeftButton);
            },
            [](const QString& path, const QString& reason) {
                return Told("settings", path, reason, " They hold until the program is closed.");
            } },
    };
    return commands;
}

struct Fault {
    const char* name;
    // Compared word for word as part of the message. "File too large" is the system's text for a
    // write beyond the file size limit.
    const char* reason; // the system's words, or the program's
    std::function<void(const QString& path)> make;
    // Zero means no limit is set.
    unsigned long diskBytes = 0; // files may grow this far only: the disk fills up
};

// The mode is set only after the content is written and the file closed, since modes such as 0444
// would get in the way of opening it for writing. Using chmod also gives the exact mode, whatever
// the umask.
void WriteOld(const QString& path, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    ASSERT_EQ(::chmod(SystemFileName(path).constData(), mode), 0);
}

const std::vector<Fault>& Faults()
{
    static const std::vector<Fault> faults {
        { "ReadOnlyFile", "the file is read-only", [](const QString& path) { WriteOld(path, 0444); } },
        { "ReadableByItsOwnerOnly", "the file is read-only", [](const QString& path) { WriteOld(path, 0400); } },
        { "Folder", "a folder has that name", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); } },
        { "Fifo", "it is not a regular file",
            [](const QString& path) { ASSERT_EQ(::mkfifo(SystemFileName(path).constData(), 0644), 0); } },
        { "FullDisk", "File too large", [](const QString& path) { WriteOld(path, 0644); }, 1 },
    };
    return faults;
}

class SaveFaults : public ::testing::TestWithParam<std::tuple<SaveCommand, Fault>> { };

// The order is fixed: make the fault, note the inode and mode, save, then compare. The note has to
// come after the fault, as that is what creates the entry.
TEST_P(SaveFaults, SayWhyAndLeaveWhatStandsThere)
{
    const auto& [command, fault] = GetParam();
    World world;
    const QString path = QDir(world.dir.path()).filePath(command.fileName);
    fault.make(path);
    struct stat before { };
    ASSERT_EQ(::lstat(SystemFileName(path).constData(), &before), 0);
    {
        // The optional lets the limit exist only for faults that ask for one. It ends with this
        // block, so the checks below and their output run without it.
        std::optional<test::FileSizeLimit> limit;
        if (fault.diskBytes)
            limit.emplace(fault.diskBytes);
        command.save(world, path);
    }
    // Fatal, because the next lines read the last message and need one to be there.
    ASSERT_EQ(world.messages.requests.size(), 1u);
    EXPECT_EQ(world.messages.last().title, "Saving Error");
    EXPECT_EQ(world.messages.last().text, command.message(path, QString::fromLatin1(fault.reason)));
    struct stat after { };
    ASSERT_EQ(::lstat(SystemFileName(path).constData(), &after), 0);
    // An equal inode shows that the entry was not swapped for a new file under the same name,
    // which equal content alone would not reveal.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file stays";
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Folders and FIFOs have no "old" text to compare, and opening a FIFO for reading could block
    // waiting for a writer.
    if (S_ISREG(after.st_mode)) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "old");
    }
    // Hidden and System widen the listing to dot files and to special files such as the FIFO, so a
    // leftover temporary file shows up and the FIFO itself is counted.
    EXPECT_EQ(QDir(world.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList { command.fileName })
        << "nothing else is left";
}

// Six commands times five faults make 30 tests, named by joining both names, as in "CsvFifo". The
// names must stay unique and free of spaces and punctuation for GoogleTest to accept them.
INSTANTIATE_TEST_SUITE_P(Commands, SaveFaults,
    ::testing::Combine(::testing::ValuesIn(Commands()), ::testing::ValuesIn(Faults())),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

// A replaced file keeps the mode the user gave it.
class SaveKeepsTheMode : public ::testing::TestWithParam<SaveCommand> { };

TEST_P(SaveKeepsTheMode, OfTheFileItReplaces)
{
    World world;
    const QString path = QDir(world.dir.path()).filePath(GetParam().fileName);
    // 0640 differs from the 0644 that a new file commonly gets under a umask of 022, so keeping
    // the mode can be told from creating the file afresh.
    WriteOld(path, 0640);
    GetParam().save(world, path);
    EXPECT_TRUE(world.messages.requests.empty());
    struct stat info { };
    ASSERT_EQ(::stat(SystemFileName(path).constData(), &info), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The old content is three bytes long, so a larger size shows that new content was written.
    EXPECT_GT(info.st_size, 3) << "replaced";
}

INSTANTIATE_TEST_SUITE_P(Commands, SaveKeepsTheMode, ::testing::ValuesIn(Commands()),
    [](const auto& info) { return std::string(info.param.name); });

// Settings that cannot be written are told once a run, not at every visit to
// the settings window, and hold for the run all the same.
TEST(SettingsThatCannotBeWritten, AreToldOnceAndHoldForTheRun)
{
    World world;
    const QString path = QDir(world.dir.path()).filePath("Personal.qmp");
    ASSERT_TRUE(QDir().mkdir(path));
    // One store and one state serve both visits, while the window is new each time.
    const SettingsStore store(world.dir.path());
    for (const char* name : { "Ann", "Bob" }) {
        SettingsWindow* window = world.open(new SettingsWindow(world.state, store, &world.menu));
        auto* box = Find<QLineEdit>(window, "InMyName");
        box->setFocus();
        box->setText(QString::fromLatin1(name));
        QTest::mouseClick(Find<QPushButton>(window, "ExitFonts"), Qt::LeftButton);
        // Checked after each click, so the second name has to take effect even though its failed
        // save brings no further message.
        EXPECT_EQ(world.state.userName, name);
    }
    ASSERT_EQ(world.messages.requests.size(), 1u);
    EXPECT_EQ(world.messages.last().text,
        Told("settings", path, QStringLiteral("a folder has that name"), " They hold until the program is closed."));
}

} // namespace
} // namespace tv
