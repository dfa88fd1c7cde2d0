#include "SettingsStore.h"

#include "SafeFile.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

const QString kFileName = QStringLiteral("Personal.qmp");
// The file is one short line; nothing beyond this is ever needed to read it.
constexpr std::size_t kReadLimit = 64 * 1024;

} // namespace

bool IsPortableCopy(const QString& programDir)
{
    const QFileInfo dir(programDir);
    if (!dir.isDir() || !dir.isWritable())
        return false;
    // An installed copy has its user guide in the shared data folder.
    const QDir program(programDir);
    const bool installed = !program.exists(QStringLiteral("qmruse.html"))
        && (program.exists(QStringLiteral("../share/tallyvane/qmruse.html"))
            || program.exists(QStringLiteral("../share/doc/tallyvane/qmruse.html")));
    return !installed;
}

SettingsStore::SettingsStore(const QString& programDir)
{
    if (IsPortableCopy(programDir)) {
        path_ = QDir(programDir).filePath(kFileName);
        return;
    }
    // Named here rather than after the application, whose name is the
    // desktop's id for the program.
    const QString config = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                               .filePath(QStringLiteral("tallyvane"));
    QDir().mkpath(config);
    path_ = QDir(config).filePath(kFileName);
}

void SettingsStore::load(AppState& state)
{
    encoding_ = SettingsEncoding::Utf8;
    const QByteArray name = QFile::encodeName(path_);
    struct stat info { };
    // Checked before opening, so that no device is ever opened, and again on
    // the open file, in case the name was changed in between.
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        ReadSettings({}, state);
        return;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        ReadSettings({}, state);
        return;
    }
    std::string contents;
    bool readable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    while (readable && contents.size() < kReadLimit) {
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, kReadLimit - contents.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            readable = false;
        if (got <= 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!readable) {
        ReadSettings({}, state);
        return;
    }
    ReadSettings(contents, state, &encoding_);
}

bool SettingsStore::save(const AppState& state) const
{
    return WriteFileSafely(path_, EncodeSettings(SettingsLine(state), encoding_));
}

} // namespace tv
