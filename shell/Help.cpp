#include "Help.h"

#include "Messages.h"
#include "WindowPlacement.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QProcess>
#include <QShortcut>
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
    // It fills the screen: it closes from the keyboard as a viewer does.
    for (const QKeySequence& keys : { QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W) }) {
        auto* shortcut = new QShortcut(keys, browser.get());
        QObject::connect(shortcut, &QShortcut::activated, browser.get(), &QWidget::close);
    }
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

// The folders desktop entries are looked up in, most personal first.
QStringList dataDirectories()
{
    QStringList dirs;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    dirs << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home);
    const QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    dirs << (system.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : system)
                .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return dirs;
}

} // namespace

QString FindDesktopEntry(const QString& desktopId, const QStringList& dataDirs)
{
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')))
        return {};
    for (const QString& dir : dataDirs) {
        const QDir applications(QDir(dir).filePath(QStringLiteral("applications")));
        // "vendor-name.desktop" is also applications/vendor/name.desktop.
        QString relative = desktopId;
        for (;;) {
            const QString candidate = applications.filePath(relative);
            if (QFileInfo(candidate).isFile())
                return candidate;
            const int dash = relative.indexOf(QLatin1Char('-'));
            if (dash < 0)
                break;
            relative[dash] = QLatin1Char('/');
        }
    }
    return {};
}

bool EntryRunsInTerminal(const QString& entryText)
{
    bool inEntry = false;
    for (QString line : entryText.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed() == QLatin1String("Terminal"))
            return line.mid(equals + 1).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

HtmlViewer DesktopHtmlViewer()
{
    HtmlViewer viewer;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
        { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html") });
    if (!query.waitForStarted(2000) || !query.waitForFinished(5000) || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(1000);
        return viewer;
    }
    viewer.desktopId = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().section(QLatin1Char(';'), 0, 0);
    const QString entry = FindDesktopEntry(viewer.desktopId, dataDirectories());
    QFile file(entry);
    if (entry.isEmpty() || !file.open(QIODevice::ReadOnly))
        return viewer;
    viewer.graphical = !EntryRunsInTerminal(QString::fromUtf8(file.readAll()));
    return viewer;
}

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
    // line of ours), and runs on its own: the menu stays usable. Only a
    // viewer with a window is handed the guide: without a default one the
    // desktop falls back on any browser, a text one included.
    if (DesktopHtmlViewer().graphical && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    if (!ownWindow)
        ownWindow = makeHelpWindow(path);
    showMaximised(ownWindow.get());
}

} // namespace tv
