#include "Help.h"

#include "Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tv {

namespace {
const QString kHelpFile = QStringLiteral("qmruse.html");
}

QString HelpFilePath(const QString& programDir)
{
    const QDir dir(programDir);
    for (const QString& candidate :
         {dir.filePath(kHelpFile), dir.filePath(QStringLiteral("../share/doc/tallyvane/") + kHelpFile),
          dir.filePath(QStringLiteral("../share/tallyvane/") + kHelpFile)}) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return dir.filePath(kHelpFile);
}

void OpenHelp(QWidget* parent, const QString& programDir)
{
    // The viewer is found and started by the desktop (no shell, no command
    // line of ours), and runs on its own: the menu stays usable.
    const QString path = HelpFilePath(programDir);
    if (!QFileInfo::exists(path) || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowMessage(parent, QStringLiteral("The help file could not be opened: ") + QDir::toNativeSeparators(path),
                    QStringLiteral("Help"));
}

} // namespace tv
