#pragma once

#include "HeadlessExport.h"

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
    std::optional<ExportJob> exportJob; // --export: written without a window
};

// Reads `arguments` (the program's name first). Help and the version go to
// `out`, mistakes to `err`.
CommandLine ReadCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Runs --export with no display: an application for the fonts of a PDF (on
// the offscreen platform), the personal settings, then RunExport. Returns
// the program's exit code.
int RunExportCommand(const ExportJob& job, int& argc, char** argv);

} // namespace tv
