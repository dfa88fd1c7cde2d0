/*
 * Keeps a short newest-first list of paths in a small text file and offers it as a menu. No list
 * is held in memory: Paths, Add and Remove each read the file through readAll, and the two that
 * change it write it back whole through writeAll. The one piece of shared state is the location,
 * so SetPlace has to come before the others have any effect.
 */
#include "RecentFiles.h"

#include "Messages.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace tv {

namespace {

QString& place()
{
    static QString path;
    return path;
}

// A list is a few short lines: anything longer is not one.
constexpr std::size_t kMostBytes = 64 * 1024;

// Bad lines are dropped one by one, so a damaged list still gives its good entries.
// "/a\r\n/b\n/a\n" gives "/a" and "/b": the second "/a" and the empty piece after the last newline
// fall out.
QStringList readAll()
{
    if (place().isEmpty())
        return {};
    const std::optional<std::string> bytes = ReadRegularFile(place(), kMostBytes);
    if (!bytes)
        return {};
    const QStringList lines = QString::fromStdString(*bytes).split(QLatin1Char('\n'));
    QStringList paths;
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        if (!line.isEmpty() && QDir::isAbsolutePath(line) && !paths.contains(line) && paths.size() < RecentFiles::kMost)
            paths << line;
    }
    return paths;
}

void writeAll(const QStringList& paths)
{
    if (place().isEmpty())
        return;
    QByteArray text;
    for (const QString& path : paths)
        text += path.toUtf8() + '\n';
    WriteFileSafely(place(), std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

} // namespace

void RecentFiles::SetPlace(const QString& path)
{
    place() = path;
}

QString RecentFiles::Place()
{
    return place();
}

QString RecentFiles::FileName()
{
    return QStringLiteral("Recent.lst");
}

QStringList RecentFiles::Paths(const QStringList& suffixes)
{
    QStringList paths = readAll();
    if (!suffixes.isEmpty())
        paths.removeIf([&suffixes](const QString& path) {
            return !suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
        });
    return paths;
}

void RecentFiles::Add(const QString& path)
{
    if (place().isEmpty())
        return;
    // readAll drops relative paths, so one written as given would vanish at the next read.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = readAll();
    // Taken out before the trim, so reopening a listed file pushes no other off.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    while (paths.size() > kMost)
        paths.removeLast();
    writeAll(paths);
}

void RecentFiles::Remove(const QString& path)
{
    QStringList paths = readAll();
    if (paths.removeAll(path) > 0)
        writeAll(paths);
}

void RecentFiles::FillMenu(
    QMenu* menu, QWidget* parent, const QStringList& suffixes, std::function<void(const QString& path)> open)
{
    const QStringList paths = Paths(suffixes);
    menu->setEnabled(!paths.isEmpty());
    int number = 0;
    for (const QString& path : paths) {
        // "&1 plan.bgt" with its folder after it, so two files of one name differ.
        const QFileInfo file(path);
        // Both texts go into one arg call, so a "%3" in a file name is not taken for the folder's
        // place. A single "&" would mark a shortcut key, hence the doubling.
        const QString text
            = QStringLiteral("&%1 %2  (%3)")
                  .arg(++number)
                  .arg(file.fileName().replace(QLatin1Char('&'), QStringLiteral("&&")),
                      QDir::toNativeSeparators(file.absolutePath()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        QAction* action = menu->addAction(text);
        // Runs after FillMenu has returned, so path and open are captured by copy.
        QObject::connect(action, &QAction::triggered, parent, [parent, path, open] {
            if (!QFileInfo(path).isFile()) {
                Remove(path);
                ShowMessage(parent,
                    QDir::toNativeSeparators(path)
                        + QStringLiteral(" is no longer there (moved, renamed or deleted), so it was taken off the "
                                         "recent files."),
                    QStringLiteral("Open Recent"));
                return;
            }
            open(path);
        });
    }
}

} // namespace tv
