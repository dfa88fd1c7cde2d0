#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

namespace tv {

// The budgets and plans opened or saved last, newest first: a file of its own
// beside the settings file (one absolute path a line, UTF-8), read again for
// every menu so each window shows what another has just added. The menu sets
// where the list lives when the program starts; without a place nothing is
// kept. A list that cannot be written stays as it was: it is a convenience,
// never a reason to refuse an open or a save.
class RecentFiles {
public:
    static constexpr int kMost = 8;

    // Where the list is kept; empty: nowhere.
    static void SetPlace(const QString& path);
    static QString Place();
    // The file name of the list, in the settings folder.
    static QString FileName();

    // The paths, newest first; with `suffixes` ("bgt") only files that end so.
    static QStringList Paths(const QStringList& suffixes = {});
    // Puts `path` first (a path already listed moves up); the oldest beyond kMost drop off.
    static void Add(const QString& path);
    static void Remove(const QString& path);

    // Fills `menu` with the listed files of those suffixes (all when empty);
    // a chosen file that is gone is taken off the list with a message, any
    // other goes to `open`. Disabled with no entry when the list is empty.
    static void FillMenu(
        QMenu* menu, QWidget* parent, const QStringList& suffixes, std::function<void(const QString& path)> open);
};

} // namespace tv
