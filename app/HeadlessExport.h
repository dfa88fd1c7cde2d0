#pragma once

#include "AppState.h"

#include <QString>

#include <optional>
#include <string>

class QTextStream;

namespace tv {

// `tallyvane --export INPUT OUTPUT`: a budget, mortgage plan or savings plan
// written, without a window, as its table in CSV or its report in PDF.
struct ExportJob {
    QString input;
    QString output;
    std::optional<std::int16_t> fontChoice; // --font: 1 Courier New, 0 the standard font
    std::string header; // --header: the report's header line
};

enum class ExportInput { Budget, MortgagePlan, SavingsPlan };
enum class ExportOutput { Csv, Pdf };
// By the file's extension, in any case; nullopt for one the program does not know.
std::optional<ExportInput> ExportInputOf(const QString& path);
std::optional<ExportOutput> ExportOutputOf(const QString& path);

// What a file holds, made into the text the window's "Save as CSV…" writes
// after opening and calculating it (a budget: its income table, then its
// expense table). nullopt, with the reason in `error`, when the file cannot
// be read or calculated.
std::optional<std::string> ExportCsv(ExportInput kind, const QString& input, QString& error);

// Runs a job: 0 when the output was written, 1 when the input was refused or
// the output could not be written (the reason on `err`, no output left), 2
// for an input or output of a kind the program does not export. Needs a
// QApplication for a PDF (the fonts), none for CSV.
int RunExport(const ExportJob& job, AppState& state, QTextStream& err);

} // namespace tv
