#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace tv {

// What the command line asks for. `exitCode` is set when the program is to
// end at once (after --help, --version or a mistake), before any window or
// display is needed.
struct CommandLine {
    std::optional<int> exitCode;
    QString file; // absolute path of the file to open, or empty
};

// Reads `arguments` (the program's name first). Help and the version go to
// `out`, mistakes to `err`.
CommandLine ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace tv
