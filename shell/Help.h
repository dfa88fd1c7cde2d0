#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace tv {

// A file the program ships (the user guide, the sample budget): beside the
// program for a built copy, else in the installed data folder share/tallyvane,
// else in share/doc/tallyvane (which a minimal system may leave out).
QString ProgramDataFile(const QString& programDir, const QString& fileName);
QString HelpFilePath(const QString& programDir);

// Title of the program's own help window.
inline QString HelpWindowTitle()
{
    return QStringLiteral("How to use the Program");
}

// Whether the desktop's program for web pages (text/html) has a window of
// its own: its desktop entry is found and does not run in a terminal. A text
// browser or an editor run from the desktop writes to the program's own
// output, where nobody sees it.
struct HtmlViewer {
    QString desktopId; // as the desktop names it ("firefox.desktop"); empty: none set
    bool graphical = false;
};
HtmlViewer DesktopHtmlViewer();
// The desktop entry `desktopId` in the applications folders of `dataDirs`
// (a "vendor-name.desktop" may stand in a "vendor" subfolder); empty when none.
QString FindDesktopEntry(const QString& desktopId, const QStringList& dataDirs);
// True when the entry's text says Terminal=true in its [Desktop Entry] group.
bool EntryRunsInTerminal(const QString& entryText);

// Opens the user guide in the system's viewer without waiting for it. Where
// no viewer can be started, or the desktop's only viewer for it runs in a
// terminal, the guide opens in the program's own help window (kept in
// `ownWindow`, maximised, not modal), so help works on any install.
void OpenHelp(QWidget* parent, const QString& programDir, std::unique_ptr<QWidget>& ownWindow);

} // namespace tv
