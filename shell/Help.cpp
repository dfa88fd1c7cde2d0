#include "Help.h"

#include "Messages.h"
#include "WindowPlacement.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace tv {

namespace {

const QString kHelpFile = QStringLiteral("qmruse.html");

// The guide in a window of the program's own, for a system without a viewer.
std::unique_ptr<QWidget> makeHelpWindow(const QString& path)
{
    auto browser = std::make_unique<QTextBrowser>();
    browser->setObjectName(QStringLiteral("HelpWindow"));
    browser->setWindowTitle(HelpWindowTitle());
    browser->setOpenExternalLinks(false);
    browser->setSearchPaths({ QFileInfo(path).absolutePath() });
    browser->setSource(QUrl::fromLocalFile(path));
    return browser;
}

void showMaximised(QWidget* window)
{
    // Without a window manager a maximised state means nothing: fill the
    // screen by hand as well.
    FillScreen(window);
    window->showMaximized();
    window->raise();
    window->activateWindow();
}

} // namespace

QString ProgramDataFile(const QString& programDir, const QString& fileName)
{
    const QDir dir(programDir);
    for (const QString& folder :
        { QString(), QStringLiteral("../share/tallyvane/"), QStringLiteral("../share/doc/tallyvane/") }) {
        const QString candidate = dir.filePath(folder + fileName);
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return dir.filePath(fileName);
}

QString HelpFilePath(const QString& programDir)
{
    return ProgramDataFile(programDir, kHelpFile);
}

void OpenHelp(QWidget* parent, const QString& programDir, std::unique_ptr<QWidget>& ownWindow)
{
    const QString path = HelpFilePath(programDir);
    if (!QFileInfo::exists(path)) {
        ShowMessage(parent, QStringLiteral("The help file could not be opened: ") + QDir::toNativeSeparators(path),
            QStringLiteral("Help"));
        return;
    }
    // The viewer is found and started by the desktop (no shell, no command
    // line of ours), and runs on its own: the menu stays usable.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    if (!ownWindow)
        ownWindow = makeHelpWindow(path);
    showMaximised(ownWindow.get());
}

} // namespace tv
