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

// Opens the user guide in the system's viewer without waiting for it. Where
// no viewer can be started, the guide opens in the program's own help window
// (kept in `ownWindow`, maximised, not modal), so help works on any install.
void OpenHelp(QWidget* parent, const QString& programDir, std::unique_ptr<QWidget>& ownWindow);

} // namespace tv
