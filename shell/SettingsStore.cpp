#include "SettingsStore.h"

#include "SafeFile.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <string>
#include <utility>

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
    const std::optional<std::string> contents = ReadRegularFile(path_, kReadLimit);
    ReadSettings(contents ? *contents : std::string(), state, contents ? &encoding_ : nullptr);
}

bool SettingsStore::save(const AppState& state, FileError* error) const
{
    // The folder may have gone since the start.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return WriteFileSafely(path_, EncodeSettings(SettingsLine(state), encoding_), error);
}

bool SettingsStore::firstFailure() const
{
    return !std::exchange(failureTold_, true);
}

} // namespace tv
