#include "SafeFile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

bool fail(int* out, int error)
{
    if (out)
        *out = error;
    return false;
}

// The file to replace: the target of a link to a regular file, else the path itself.
std::string fileToReplace(const std::string& path)
{
    struct stat link { };
    struct stat target { };
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && stat(path.c_str(), &target) == 0
        && S_ISREG(target.st_mode)) {
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            std::string file(resolved);
            std::free(resolved);
            return file;
        }
    }
    return path;
}

bool writeAll(int fd, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool WriteFileSafely(const QString& path, std::string_view contents, int* out)
{
    if (path.isEmpty())
        return fail(out, ENOENT);
    // The system's calls end a name at a NUL: it would write another file.
    if (path.contains(QChar(0)))
        return fail(out, EINVAL);
    const std::string file = fileToReplace(QFile::encodeName(path).toStdString());
    struct stat existing { };
    const bool exists = stat(file.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(out, EISDIR);

    const auto slash = file.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : file.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir + (dir.ends_with('/') ? "" : "/") + "." + base + "." + std::to_string(getpid()) + "-"
            + std::to_string(attempt) + ".tmp";
        // 0666 less the user's umask, as for any new file.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(out, errno);
    }
    if (fd < 0)
        return fail(out, EEXIST);
    // A replaced file keeps its permissions.
    if (exists && S_ISREG(existing.st_mode))
        (void)fchmod(fd, existing.st_mode & 07777);
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return fail(out, error);
    }
    return true;
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace tv
