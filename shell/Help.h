#pragma once

#include <QString>

class QWidget;

namespace tv {

// The user guide beside the program (or in the installed data folder).
QString HelpFilePath(const QString& programDir);
// Opens the user guide in the system's viewer without waiting for it.
void OpenHelp(QWidget* parent, const QString& programDir);

} // namespace tv
