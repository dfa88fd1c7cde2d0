/*
 * Checks how files are read, replaced and named, using real files, links, pipes and sockets in
 * temporary folders. In the table-driven tests a maker function sets up what stands at the target,
 * the call under test runs, and the result, error text and folder listing are compared with the
 * row. Helpers inspect the disk through Qt and POSIX calls instead of the functions under test, so
 * a fault there can't hide itself. Later tests make a save fail for lack of space, or kill it in a
 * forked child, and then look at what is left on disk.
 */
#include "SafeFile.h"
#include "TestSupport.h"
#include "TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <functional>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv {
namespace {

// The result is a temporary: pass its constData() straight into a call, or keep the array in a
// variable as MakeSocket does.
QByteArray Name(const QString& path)
{
    return SystemFileName(path);
}

// A failed ASSERT here returns from this helper only, so the calling test is marked failed but
// runs on.
void WriteRaw(const QString& path, const std::string& contents, mode_t mode = 0644)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(contents.data(), static_cast<qint64>(contents.size()));
    file.close();
    // Set after writing, so that a mode like 0444 doesn't hinder the write, and by chmod, so that
    // the umask can't trim it: under umask 022 a file created with 0664 would end up 0644.
    ASSERT_EQ(::chmod(Name(path).constData(), mode), 0);
}

std::string ReadRaw(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(unreadable)");
}

// Every entry of a folder, hidden ones included, as the system names them.
std::vector<std::string> Entries(const QString& dir)
{
    std::vector<std::string> names;
    // A folder that can't be opened gives an empty list, the same as an empty folder.
    if (DIR* folder = opendir(Name(dir).constData())) {
        while (const dirent* entry = readdir(folder))
            if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                names.emplace_back(entry->d_name);
        closedir(folder);
    }
    // readdir promises no order; sorting lets callers compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// bind creates the socket's entry in the folder, and that entry stays after the descriptor is
// closed.
void MakeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = Name(path);
    // Strictly less leaves at least one byte of the zeroed sun_path as the terminator, since the
    // copy below doesn't include one.
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// What stands at the name "target" in a fresh folder.
using Make = std::function<void(const QString& dir, const QString& target)>;

const Make kRegular = [](const QString&, const QString& target) { WriteRaw(target, "old"); };
const Make kReadOnly = [](const QString&, const QString& target) { WriteRaw(target, "old", 0444); };
const Make kFifo = [](const QString&, const QString& target) { ASSERT_EQ(mkfifo(Name(target).constData(), 0644), 0); };
const Make kSocket = [](const QString&, const QString& target) { MakeSocket(target); };
const Make kFolder = [](const QString&, const QString& target) { ASSERT_TRUE(QDir().mkdir(target)); };
// Builds the pointed-at thing first, then links the target to it. LinkTo("real", kRegular) writes
// "old" to "real" in the test's folder and makes "target" a link to it, so the folder holds two
// entries. A path starting with '/' is used as it is, for devices.
Make LinkTo(const char* what, Make make)
{
    return [what, make](const QString& dir, const QString& target) {
        const QString pointed = QString::fromLatin1(what).startsWith('/')
            ? QString::fromLatin1(what)
            : QDir(dir).filePath(QString::fromLatin1(what));
        // With no maker nothing is created, which leaves a dangling link or one to something the
        // system already has.
        if (make)
            make(dir, pointed);
        ASSERT_TRUE(QFile::link(pointed, target));
    };
}

// Reading: only a regular file, or a link to one, is read, and nothing waits.
struct ReadRow {
    // Becomes part of the test's name, so it must be unique in its table and made of letters and
    // digits.
    const char* name;
    Make make;
    std::optional<std::string> contents; // nullopt: refused
    // Compared only when contents is nullopt; rows that succeed leave it "".
    const char* reason;
};

class ReadingAFile : public ::testing::TestWithParam<ReadRow> { };

TEST_P(ReadingAFile, ReadsOnlyARegularFileAndNeverWaits)
{
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath("target");
    if (GetParam().make)
        GetParam().make(dir.path(), target);
    FileError error;
    // There is no timeout: opening a pipe without a writer in the ordinary blocking way would hang
    // the test here rather than fail it.
    const std::optional<std::string> read = ReadRegularFile(target, 1024, &error);
    EXPECT_EQ(read, GetParam().contents);
    if (!GetParam().contents) {
        EXPECT_EQ(error.reason.toStdString(), GetParam().reason);
    }
}

// /dev/zero never ends, so reading it would yield 1024 zero bytes instead of the expected refusal.
// "No such file or directory" is the system's English text for ENOENT, so those rows depend on the
// message language.
INSTANTIATE_TEST_SUITE_P(Kinds, ReadingAFile,
    ::testing::Values(ReadRow { "Regular", kRegular, "old", "" }, ReadRow { "ReadOnly", kReadOnly, "old", "" },
        ReadRow { "LinkToARegularFile", LinkTo("real", kRegular), "old", "" },
        ReadRow { "Fifo", kFifo, std::nullopt, "it is not a regular file" },
        ReadRow { "LinkToAFifo", LinkTo("pipe", kFifo), std::nullopt, "it is not a regular file" },
        ReadRow { "Socket", kSocket, std::nullopt, "it is not a regular file" },
        ReadRow { "LinkToADevice", LinkTo("/dev/zero", nullptr), std::nullopt, "it is not a regular file" },
        ReadRow { "Folder", kFolder, std::nullopt, "it is a folder" },
        ReadRow { "LinkToAFolder", LinkTo("folder", kFolder), std::nullopt, "it is a folder" },
        ReadRow { "Missing", nullptr, std::nullopt, "No such file or directory" },
        ReadRow { "DanglingLink", LinkTo("gone", nullptr), std::nullopt, "No such file or directory" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingAFile, StopsAtItsLimit)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("big");
    WriteRaw(path, std::string(100000, 'x'));
    // A file over the limit is cut, not refused: of 100000 bytes exactly the first 40001 come
    // back.
    EXPECT_EQ(ReadRegularFile(path, 40001)->size(), 40001u);
}

// Writing: what may be replaced is, keeping its mode; what may not is
// refused with the reason, and stays as it was.
struct WriteRow {
    const char* name;
    Make make;
    const char* reason; // "" when the save succeeds
    mode_t mode = 0; // the mode the saved file has, when it succeeds and this is not 0
    // "none/target" names a folder that doesn't exist, so the save has nowhere to put the file.
    const char* at = "target"; // the name saved to, in the folder
};

class ReplacingAFile : public ::testing::TestWithParam<WriteRow> { };

TEST_P(ReplacingAFile, ReplacesOnlyWhatTheUserMayReplace)
{
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath(GetParam().at);
    if (GetParam().make)
        GetParam().make(dir.path(), target);
    // Listed after the maker has run, so that things like a link's "real" count as already there.
    const std::vector<std::string> before = Entries(dir.path());
    struct stat was { };
    // lstat looks at a link itself, so a refused save is checked for leaving the link alone, not
    // just what it points to.
    const bool existed = ::lstat(Name(target).constData(), &was) == 0;
    FileError error;
    const bool saved = WriteFileSafely(target, "new", &error);
    // Checked on success too: the reason must then still be empty.
    EXPECT_EQ(error.reason.toStdString(), GetParam().reason);
    if (std::string_view(GetParam().reason).empty()) {
        ASSERT_TRUE(saved);
        EXPECT_EQ(ReadRaw(target), "new");
        struct stat info { };
        // stat follows links, so this holds whether the save replaced the link or the file behind
        // it.
        ASSERT_EQ(::stat(Name(target).constData(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        if (GetParam().mode) {
            // The mask drops the file type and keeps the permission, set-id and sticky bits.
            EXPECT_EQ(info.st_mode & 07777, GetParam().mode);
        }
    } else {
        EXPECT_FALSE(saved);
        struct stat now { };
        EXPECT_EQ(::lstat(Name(target).constData(), &now) == 0, existed);
        if (existed) {
            // A file renamed into place would bring its own inode number, so an equal one shows
            // that nothing was swapped in.
            EXPECT_EQ(now.st_ino, was.st_ino) << "the same file stays";
            EXPECT_EQ(now.st_mode, was.st_mode);
        }
        // The mode comes from lstat, so links skip this check, as do folders, pipes and sockets,
        // which hold no "old" to read.
        if (existed && S_ISREG(now.st_mode)) {
            EXPECT_EQ(ReadRaw(target), "old");
        }
        EXPECT_EQ(Entries(dir.path()), before) << "nothing new is left";
    }
    if (saved) {
        // "New" starts with an empty folder and must end with 1 entry. "DanglingLink" starts with
        // 1 and must end with 1, so the saved file takes the link's own place; creating "gone"
        // behind it would make 2.
        EXPECT_EQ(Entries(dir.path()).size(), before.empty() ? 1u : before.size()) << "no temporary file left";
    }
}

// A link to a regular file must keep that file's mode, while a link to a pipe, a device or nothing
// gives way to a regular file. 0664 shows that the old mode is carried over, as a common umask of
// 022 would not yield it for a new file.
INSTANTIATE_TEST_SUITE_P(Kinds, ReplacingAFile,
    ::testing::Values(WriteRow { "New", nullptr, "" },
        WriteRow { "Regular", [](const QString&, const QString& t) { WriteRaw(t, "old", 0640); }, "", 0640 },
        WriteRow { "GroupWritable", [](const QString&, const QString& t) { WriteRaw(t, "old", 0664); }, "", 0664 },
        WriteRow { "ReadOnly", kReadOnly, "the file is read-only" },
        WriteRow { "LinkToAReadOnlyFile", LinkTo("real", kReadOnly), "the file is read-only" },
        WriteRow { "LinkToARegularFile", LinkTo("real", kRegular), "", 0644 },
        WriteRow { "Folder", kFolder, "a folder has that name" },
        WriteRow { "LinkToAFolder", LinkTo("folder", kFolder), "a folder has that name" },
        WriteRow { "Fifo", kFifo, "it is not a regular file" },
        WriteRow { "Socket", kSocket, "it is not a regular file" },
        WriteRow { "LinkToAFifo", LinkTo("pipe", kFifo), "" },
        WriteRow { "LinkToTheFullDevice", LinkTo("/dev/full", nullptr), "" },
        WriteRow { "DanglingLink", LinkTo("gone", nullptr), "" },
        WriteRow { "MissingFolder", nullptr, "No such file or directory", 0, "none/target" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplacingAFile, ALinkKeepsPointingAtTheReplacedFile)
{
    QTemporaryDir dir;
    const QString real = QDir(dir.path()).filePath("real");
    const QString link = QDir(dir.path()).filePath("link");
    WriteRaw(real, "old", 0600);
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(WriteFileSafely(link, "new"));
    // Read together with the next check: the link is still a link, and the new contents arrived in
    // the file it names.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadRaw(real), "new");
    struct stat info { };
    ASSERT_EQ(::stat(Name(real).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(ReplacingAFile, ANameThatIsNotUtf8KeepsItsBytes)
{
    QTemporaryDir dir;
    // The bytes 0xff and 0xfe never occur in valid UTF-8, so a plain UTF-8 conversion would lose
    // them.
    const QString path = FileNameFromSystem(Name(dir.path()) + "/bad\xff\xfe.csv");
    ASSERT_TRUE(WriteFileSafely(path, "new"));
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string> { "bad\xff\xfe.csv" });
    EXPECT_EQ(ReadRegularFile(path, 100), "new");
    // Through UTF-8 text and back, as a window keeps a name.
    EXPECT_EQ(ReadRegularFile(QString::fromStdString(path.toStdString()), 100), "new");
}

// Any bytes come back from the text made of them; a UTF-8 name reads as
// UTF-8 does.
TEST(FileNames, KeepEveryByte)
{
    // Mixes valid names with ill-formed ones, such as "a\xc3", which ends on a lead byte with
    // nothing after it.
    for (const QByteArray& name : { QByteArray("plain.bgt"), QByteArray("caf\xc3\xa9.bgt"), QByteArray("\xff\xfe"),
             QByteArray("a\xc3"), QByteArray("\xe6\x97\xa5\xe6\x97"), QByteArray("\xef\x9f\xbf\xef\x9e\x80"),
             QByteArray("\xed\xa0\x80"), QByteArray("\xf4\x90\x80\x80") }) {
        EXPECT_EQ(SystemFileName(FileNameFromSystem(name)), name) << name.toHex().toStdString();
        // Valid names starting with these two bytes are held to the round trip above but not to
        // matching fromUtf8.
        if (IsValidUtf8(name.toStdString()) && !name.startsWith("\xef\x9f")) {
            EXPECT_EQ(FileNameFromSystem(name), QString::fromUtf8(name));
        }
    }
}

// A disk that fills up: a small file system where one can be mounted, else
// a limit on the size of files (which every user, root included, is held to).
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = QDir(temp.path()).filePath("disk");
        ASSERT_TRUE(QDir().mkdir(dir));
        // Mounting needs privileges. Failure here isn't a test failure; it selects the file size
        // limit instead.
        mounted = ::mount("tmpfs", Name(dir).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    void TearDown() override
    {
        // Runs before temp is destroyed, so the folder is no longer a mount point when temp
        // deletes its tree. MNT_DETACH succeeds even while something still uses the mount.
        if (mounted)
            ::umount2(Name(dir).constData(), MNT_DETACH);
    }
    // Fills the disk (or sets the limit) while `save` runs.
    bool whileFull(const std::function<bool()>& save)
    {
        if (mounted) {
            const QString filler = QDir(dir).filePath("filler");
            QFile file(filler);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            const std::string block(4096, 'f');
            // QFile buffers writes, so each block is flushed to make a full disk show up as a
            // failure and end the loop.
            while (file.write(block.data(), static_cast<qint64>(block.size())) > 0 && file.flush()) { }
            file.close();
            const bool saved = save();
            // Removed before returning, so that the caller's listing of the folder doesn't include
            // it.
            QFile::remove(filler);
            return saved;
        }
        // Stays in scope until save() has returned.
        test::FileSizeLimit limit(16);
        return save();
    }
    // A full file system fails with ENOSPC, a write past the process's file size limit with EFBIG,
    // so the expected text depends on which way is in use.
    QString reason() const { return SystemReason(mounted ? ENOSPC : EFBIG); }

    QTemporaryDir temp;
    QString dir;
    bool mounted = false;
};

TEST_F(FullDisk, KeepsTheOldFileAndLeavesNothingElse)
{
    const QString target = QDir(dir).filePath("plan.mtg");
    WriteRaw(target, "old contents");
    // On the 64k mount 200000 bytes could never fit, while 100 fail only because the filler has
    // taken the room.
    for (const std::size_t size : { std::size_t(100), std::size_t(200000) }) {
        FileError error;
        EXPECT_FALSE(whileFull([&] { return WriteFileSafely(target, std::string(size, 'n'), &error); })) << size;
        EXPECT_EQ(error.reason, reason()) << size;
        EXPECT_EQ(ReadRaw(target), "old contents") << size;
        EXPECT_EQ(Entries(dir), std::vector<std::string> { "plan.mtg" }) << size;
    }
}

// A save killed at any step leaves the old file or the new one, whole; a
// hidden file it had named is removed by the next save there.
struct KillRow {
    const char* name;
    ReplaceStep step;
    bool hiddenOnly; // no unnamed file: the hidden one from the start
    const char* left; // what the target holds afterwards
    bool litter; // a hidden file stays until the next save
};

// KillHere receives nothing but the step reached, so the step to die at is passed through this
// variable. It is set in the forked child alone; the parent's copy doesn't change.
ReplaceStep killAt = ReplaceStep::Opened;

void KillHere(ReplaceStep reached)
{
    // SIGKILL can't be caught, so no destructor or other cleanup runs after this point.
    if (reached == killAt)
        ::raise(SIGKILL);
}

class KilledSave : public ::testing::TestWithParam<KillRow> { };

TEST_P(KilledSave, LeavesAWholeFileAndTheNextSaveClearsUp)
{
    const KillRow& row = GetParam();
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath("budget.bgt");
    WriteRaw(target, "old");
    const std::string contents(50000, 'n');
    // The child changes its own copy of memory, so the hook and the hidden-only setting don't
    // affect the parent's later save.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit is reached only if the hook never fired, and the signal check below then fails. It
    // skips destructors and exit handlers, so the child doesn't delete the temporary folder the
    // parent still needs.
    if (child == 0) {
        killAt = row.step;
        UseHiddenVersionsOnly(row.hiddenOnly);
        SetReplaceStepHook(KillHere);
        WriteFileSafely(target, contents);
        ::_exit(0);
    }
    int status = 0;
    // A dead child keeps its process id until it is waited for, so this must come before the save
    // that clears up after it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed at the step";
    // "new" in a row stands for the 50000 bytes the child was saving; "old" is compared as it is.
    EXPECT_EQ(ReadRaw(target), std::string(row.left) == "new" ? contents : std::string(row.left));
    // 2 is the target plus the hidden file left behind.
    EXPECT_EQ(Entries(dir.path()).size(), row.litter ? 2u : 1u);
    ASSERT_TRUE(WriteFileSafely(target, "next"));
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string> { "budget.bgt" });
    EXPECT_EQ(ReadRaw(target), "next");
}

// Without hiddenOnly the new file has no name before Named, so an earlier kill leaves nothing
// behind and only Named leaves litter. With it, the hidden name exists from Opened on, and every
// step before Replaced leaves litter.
INSTANTIATE_TEST_SUITE_P(Steps, KilledSave,
    ::testing::Values(KillRow { "Opened", ReplaceStep::Opened, false, "old", false },
        KillRow { "HalfWritten", ReplaceStep::HalfWritten, false, "old", false },
        KillRow { "Written", ReplaceStep::Written, false, "old", false },
        KillRow { "OnDisk", ReplaceStep::OnDisk, false, "old", false },
        KillRow { "Named", ReplaceStep::Named, false, "old", true },
        KillRow { "Replaced", ReplaceStep::Replaced, false, "new", false },
        KillRow { "HiddenOpened", ReplaceStep::Opened, true, "old", true },
        KillRow { "HiddenHalfWritten", ReplaceStep::HalfWritten, true, "old", true },
        KillRow { "HiddenWritten", ReplaceStep::Written, true, "old", true },
        KillRow { "HiddenOnDisk", ReplaceStep::OnDisk, true, "old", true },
        KillRow { "HiddenNamed", ReplaceStep::Named, true, "old", true },
        KillRow { "HiddenReplaced", ReplaceStep::Replaced, true, "new", false }),
    [](const auto& info) { return std::string(info.param.name); });

// Only the program's own hidden files of a save no longer running are
// litter: those of a save still running, and other files, stay.
TEST(KilledSave, OnlyTheProgramsOwnStaleFilesAreRemoved)
{
    // A child that exits at once and is waited for supplies a process id that was real but no
    // longer runs.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath("a.csv");
    const std::string dead = std::to_string(gone);
    const std::vector<std::string> stale { ".a.csv." + dead + "-0.tmp", ".a.csv." + dead + "-7.tmp",
        ".a.csv." + dead + ".part" };
    // Each name misses in one way: the id of a process still running, no id at all, an id that
    // isn't a number, another file's name, and the target itself, which is rewritten but stays
    // listed.
    const std::vector<std::string> kept { ".a.csv." + std::to_string(getppid()) + "-0.tmp", ".a.csv.bak",
        ".a.csv.x-0.tmp", ".b.csv." + dead + "-0.tmp", "a.csv" };
    for (const auto* names : { &stale, &kept })
        for (const std::string& name : *names)
            WriteRaw(QDir(dir.path()).filePath(QString::fromStdString(name)), "x");
    ASSERT_TRUE(WriteFileSafely(target, "new"));
    std::vector<std::string> expected = kept;
    // Entries returns sorted names, so the expected list must be sorted the same way.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir.path()), expected);
}

} // namespace
} // namespace tv
