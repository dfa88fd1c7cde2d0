#include "SettingsStore.h"

#include "SafeFile.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tv {

namespace {

const QString kFileName = QStringLiteral("Personal.qmp");
// The file is one short line; nothing beyond this is ever needed to read it.
constexpr qint64 kReadLimit = 64 * 1024;

} // namespace

bool IsPortableCopy(const QString& programDir)
{
    const QFileInfo dir(programDir);
    if (!dir.isDir() || !dir.isWritable())
        return false;
    const QDir program(programDir);
    const bool installed = !program.exists(QStringLiteral("qmruse.html"))
        && program.exists(QStringLiteral("../share/doc/tallyvane/qmruse.html"));
    return !installed;
}

SettingsStore::SettingsStore(const QString& programDir)
{
    if (IsPortableCopy(programDir)) {
        path_ = QDir(programDir).filePath(kFileName);
        return;
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(config);
    path_ = QDir(config).filePath(kFileName);
}

void SettingsStore::load(AppState& state) const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadSettings({}, state);
        return;
    }
    const QByteArray contents = file.read(kReadLimit);
    ReadSettings(std::string_view(contents.constData(), static_cast<std::size_t>(contents.size())), state);
}

bool SettingsStore::save(const AppState& state) const
{
    return WriteFileSafely(path_, SettingsLine(state));
}

} // namespace tv
