/*
 * Reads regular files up to a size limit and replaces files so that the old contents stay in place
 * until the new ones are complete. A FileReplacement checks its target and opens a new version in
 * the constructor, takes bytes through write and moves it over the target in commit. A failure on
 * the way goes through fail, which keeps the reason and closes the descriptor, so later calls
 * simply return false. WriteFileSafely runs that whole sequence. Names pass between Qt text and
 * system bytes through FileNameFromSystem and SystemFileName; the test hook and the hidden-file
 * switch are shared by the whole process.
 */
#include "SafeFile.h"

#include "TextEncoding.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

ReplaceStepHook stepHook = nullptr;
bool hiddenVersionsOnly = false;

void step(ReplaceStep reached)
{
    if (stepHook)
        stepHook(reached);
}

QString notARegularFile()
{
    return QStringLiteral("it is not a regular file");
}

QString aFolderHasTheName()
{
    return QStringLiteral("a folder has that name");
}

void setError(FileError* out, int code, const QString& reason = {})
{
    if (out)
        *out = { code, reason.isEmpty() ? SystemReason(code) : reason };
}

// The system's calls end a name at a NUL, so such a name would reach another file.
std::optional<std::string> systemName(const QString& path, FileError* error)
{
    if (path.isEmpty()) {
        setError(error, ENOENT);
        return std::nullopt;
    }
    if (path.contains(QChar(0))) {
        setError(error, EINVAL);
        return std::nullopt;
    }
    return SystemFileName(path).toStdString();
}

// Root may write any file; what the user asked for is the permission bits.
bool userMayWrite(const std::string& file, const struct stat& info)
{
    if (geteuid() == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process a hidden file of a save was made by: ".NAME.PID-N.tmp" or
// ".NAME.PID.part"; 0 for any other name.
pid_t writerOf(std::string_view entry, std::string_view base)
{
    // With base "plan.mtg", ".plan.mtg.1234-0.tmp" loses the prefix, then ".tmp", and the part
    // before the dash gives 1234.
    const std::string prefix = "." + std::string(base) + ".";
    if (!entry.starts_with(prefix))
        return 0;
    entry.remove_prefix(prefix.size());
    std::string_view pid;
    if (entry.ends_with(".part")) {
        pid = entry.substr(0, entry.size() - 5);
    } else if (entry.ends_with(".tmp")) {
        entry.remove_suffix(4);
        const auto dash = entry.find('-');
        if (dash == std::string_view::npos || !allDigits(entry.substr(dash + 1)))
            return 0;
        pid = entry.substr(0, dash);
    }
    // Nine digits at most, so the number fits a 32-bit pid_t. Any other ending leaves pid empty,
    // which allDigits refuses.
    if (!allDigits(pid) || pid.size() > 9)
        return 0;
    return static_cast<pid_t>(std::atol(std::string(pid).c_str()));
}

// Hidden files beside `base` that a save of a process no longer running left
// when it was killed between naming the new version and renaming it.
void removeStaleVersions(const std::string& dir, const std::string& base)
{
    DIR* folder = opendir(dir.c_str());
    if (!folder)
        return;
    while (const dirent* entry = readdir(folder)) {
        const pid_t writer = writerOf(entry->d_name, base);
        // Signal 0 sends nothing and just tests whether the process exists. EPERM would mean it
        // runs under another user; ESRCH means it is gone. Files of this process are kept, as
        // another replacement may still be writing one.
        if (writer <= 0 || writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = dir + entry->d_name;
        struct stat info { };
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(path.c_str());
    }
    closedir(folder);
}

// Without /proc an unnamed file could not be given a name in commit, so the constructor then
// starts with a hidden one.
bool procFdAvailable()
{
    return access("/proc/self/fd", X_OK) == 0;
}

std::string procName(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

// The first character of the private use area that stands for a byte: U+F780
// stands for 0x80.
constexpr char32_t kByteCharacters = 0xF700;

QString FileNameFromSystem(const QByteArray& name)
{
    const std::string_view bytes(name.constData(), static_cast<std::size_t>(name.size()));
    std::u32string text;
    text.reserve(bytes.size());
    // The lead byte sets the expected length, and a sequence that is cut short or invalid gives up
    // one byte before the scan resumes at the next. "a\xFFb" becomes "a", U+F7FF, "b".
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string_view sequence = bytes.substr(i, length);
        const QString character = QString::fromUtf8(sequence.data(), static_cast<qsizetype>(sequence.size()));
        const char32_t code = character.isEmpty() ? 0 : character.toUcs4().value(0);
        // A real U+F780 is broken into its bytes EF 9E 80, giving U+F7EF U+F79E U+F780; kept
        // whole, it would come back from SystemFileName as the single byte 80.
        const bool standsForAByte = code >= kByteCharacters + 0x80 && code <= kByteCharacters + 0xFF;
        if (sequence.size() == length && IsValidUtf8(sequence) && !standsForAByte) {
            text.push_back(code);
            i += length;
        } else {
            text.push_back(kByteCharacters + lead);
            i += 1;
        }
    }
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray SystemFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    for (const char32_t code : name.toUcs4()) {
        if (code >= kByteCharacters + 0x80 && code <= kByteCharacters + 0xFF)
            bytes.append(static_cast<char>(code - kByteCharacters));
        else
            bytes.append(QString::fromUcs4(&code, 1).toUtf8());
    }
    return bytes;
}

std::optional<std::string> ReadRegularFile(const QString& path, std::size_t limit, FileError* error)
{
    const std::optional<std::string> name = systemName(path, error);
    if (!name)
        return std::nullopt;
    struct stat info { };
    // Looked at before opening, so that no device is ever opened, and again
    // on the open file, in case the name was changed in between.
    if (::stat(name->c_str(), &info) != 0) {
        setError(error, errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        setError(error, EISDIR, QStringLiteral("it is a folder"));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        setError(error, EINVAL, notARegularFile());
        return std::nullopt;
    }
    // Should the name have become a FIFO or a terminal since the check, O_NONBLOCK keeps the open
    // from waiting and O_NOCTTY keeps the terminal from becoming the controlling one.
    const int fd = ::open(name->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errno);
        return std::nullopt;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(error, EINVAL, notARegularFile());
        return std::nullopt;
    }
    std::string contents;
    // A longer file is cut at the limit with no error: with 20000, the first read asks for 16384
    // bytes and, if it gets them, the next for 3616.
    while (contents.size() < limit) {
        char buffer[16384];
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - contents.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Kept aside because close may change errno.
            const int code = errno;
            ::close(fd);
            setError(error, code);
            return std::nullopt;
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

FileReplacement::FileReplacement(const QString& target)
{
    const std::optional<std::string> name = systemName(target, &error_);
    if (!name)
        return;
    target_ = *name;
    struct stat link { };
    struct stat info { };
    // lstat looks at the name itself and stat at what it leads to, so a link to nothing has isLink
    // true and exists false.
    const bool isLink = ::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        fail(EISDIR, aFolderHasTheName());
        return;
    }
    // rename replaces a link rather than its file, so the real path becomes the target.
    if (isLink && exists && S_ISREG(info.st_mode)) {
        if (char* resolved = realpath(target_.c_str(), nullptr)) {
            target_ = resolved;
            std::free(resolved);
        }
    }
    const bool replacesAFile = exists && S_ISREG(info.st_mode);
    // A link to something else (or to nothing) is replaced, but never what it points to.
    if (!isLink && exists && !replacesAFile) {
        fail(EINVAL, notARegularFile());
        return;
    }
    // rename needs write permission on the folder, not on the file, so without this check a
    // read-only file would be replaced.
    if (replacesAFile && !userMayWrite(target_, info)) {
        fail(EACCES, QStringLiteral("the file is read-only"));
        return;
    }

    // "/data/plan.mtg" gives "/data/" and "plan.mtg"; a bare "plan.mtg" gives "./". The new
    // version is made in that folder because rename cannot cross file systems.
    const auto slash = target_.rfind('/');
    dir_ = slash == std::string::npos ? std::string("./") : target_.substr(0, slash + 1);
    base_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    removeStaleVersions(dir_, base_);

    // 0666 less the user's umask, as for any new file.
    if (!hiddenVersionsOnly && procFdAvailable())
        fd_ = ::open(dir_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        // No unnamed files on this file system: a hidden one, which a kill
        // may leave behind for the next save to remove.
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            named_ = hiddenName(attempt);
            fd_ = ::open(named_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) {
                // Cleared before fail, whose discard would otherwise unlink a file this object did
                // not create.
                named_.clear();
                fail(errno);
                return;
            }
        }
        if (fd_ < 0) {
            named_.clear();
            fail(EEXIST);
            return;
        }
    }
    if (replacesAFile) {
        // A replaced file keeps its mode, and its owner where the system lets it.
        (void)::fchmod(fd_, info.st_mode & 07777);
        if (info.st_uid != geteuid() || info.st_gid != getegid())
            (void)!::fchown(fd_, info.st_uid, info.st_gid);
    }
    step(ReplaceStep::Opened);
}

// writerOf reads this form back to find the process, so the two have to change together.
std::string FileReplacement::hiddenName(int attempt) const
{
    return dir_ + "." + base_ + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

FileReplacement::~FileReplacement()
{
    discard();
}

void FileReplacement::fail(int code, const QString& reason)
{
    error_ = { code, reason.isEmpty() ? SystemReason(code) : reason };
    discard();
}

// Does nothing on a second call or after a commit, as fd_ and named_ are then reset; the
// destructor relies on this.
void FileReplacement::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!named_.empty() && !committed_)
        ::unlink(named_.c_str());
    named_.clear();
}

QString FileReplacement::writingName() const
{
    if (fd_ < 0)
        return {};
    return FileNameFromSystem(QByteArray::fromStdString(named_.empty() ? procName(fd_) : named_));
}

bool FileReplacement::write(std::string_view bytes)
{
    if (fd_ < 0)
        return false;
    // One call may take fewer bytes than asked: if 6 of 10 are written, the loop goes on with the
    // last 4.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            fail(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool FileReplacement::commit()
{
    if (fd_ < 0)
        return false;
    // Flushed before the rename; otherwise a power cut could leave the target's name on a file
    // whose bytes were not yet written.
    if (::fsync(fd_) != 0) {
        fail(errno);
        return false;
    }
    step(ReplaceStep::OnDisk);
    if (named_.empty()) {
        // An unnamed file cannot take the place of another in one step: it is
        // named beside the target, then renamed over it.
        for (int attempt = 0; attempt < 100 && named_.empty(); ++attempt) {
            std::string name = hiddenName(attempt);
            // The /proc entry is a link to the open file, so AT_SYMLINK_FOLLOW makes linkat name
            // that file and not the entry. A name in use gives EEXIST and the next number is
            // tried.
            if (::linkat(AT_FDCWD, procName(fd_).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                named_ = std::move(name);
            else if (errno != EEXIST) {
                fail(errno);
                return false;
            }
        }
        if (named_.empty()) {
            fail(EEXIST);
            return false;
        }
    }
    step(ReplaceStep::Named);
    // Some file systems report a failed write as late as close, so this comes before the old file
    // is given up. fd_ is reset even on failure, to keep discard from closing it twice.
    if (::close(fd_) != 0) {
        fd_ = -1;
        fail(errno);
        return false;
    }
    fd_ = -1;
    if (::rename(named_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    committed_ = true;
    // The hidden name is gone by now; with fd_ at -1 as well, valid() is false after a success
    // too.
    named_.clear();
    step(ReplaceStep::Replaced);
    return true;
}

bool WriteFileSafely(const QString& path, std::string_view contents, FileError* error)
{
    // A refused target needs no check here: write fails at once and error() still holds the
    // constructor's reason.
    FileReplacement file(path);
    // Written in two halves, so that a test can stop a save in the middle.
    const std::size_t half = contents.size() / 2;
    bool done = file.write(contents.substr(0, half));
    if (done) {
        step(ReplaceStep::HalfWritten);
        done = file.write(contents.substr(half));
    }
    if (done) {
        step(ReplaceStep::Written);
        done = file.commit();
    }
    if (!done && error)
        *error = file.error();
    return done;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString SaveFailureText(const QString& what, const QString& path, const FileError& error)
{
    return QStringLiteral("The ") + what + QStringLiteral(" could not be saved as ") + path + QStringLiteral(": ")
        + error.reason + QLatin1Char('.');
}

void SetReplaceStepHook(ReplaceStepHook hook)
{
    stepHook = hook;
}

void UseHiddenVersionsOnly(bool hiddenOnly)
{
    hiddenVersionsOnly = hiddenOnly;
}

} // namespace tv
