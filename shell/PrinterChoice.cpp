/*
 * Chooses the printer for a report and returns it ready to paint on, or null when the user
 * cancels. An installed chooser comes first; otherwise the route decides between the default
 * printer, with a PDF file as the fallback, and the print dialog. ChoosePrinter then sets the
 * document name and, for the dialog route, lets the user change the choice.
 */
#include "PrinterChoice.h"

#include "FileChoice.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tv {

namespace {

// One chooser serves the whole program; it starts empty, so the route decides until
// SetPrinterChooser installs one.
PrinterChooser& printerChooser()
{
    static PrinterChooser chooser;
    return chooser;
}

QString withPdfSuffix(const QString& file)
{
    // "Report.PDF" stays as it is, while "report" becomes "report.pdf" and "report.txt" becomes
    // "report.txt.pdf".
    return file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf");
}

// The default printer; without one, a PDF file at the suggested name (the
// print dialog and the preview's Print offer it).
std::unique_ptr<QPrinter> systemPrinter(const QString& fileStem)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(SuggestedPdfPath(fileStem));
    return printer;
}

// "To Printer": the default printer, or a PDF file the user names.
std::unique_ptr<QPrinter> defaultChoice(QWidget* parent, const QString& fileStem)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Only the file name is suggested here; the folder comes from the Printouts entry passed along
    // with it.
    const std::optional<QString> file = AskFileName(parent,
        { FileAction::Save, QStringLiteral("No printer installed: save the report as PDF"),
            QFileInfo(SuggestedPdfPath(fileStem)).fileName(), QStringLiteral("PDF files (*.pdf)"),
            QStringLiteral("pdf"), RunFolder::Printouts });
    if (!file)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(withPdfSuffix(*file));
    return printer;
}

} // namespace

std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent, const JobName& name, PrintRoute route)
{
    std::unique_ptr<QPrinter> printer;
    // A chooser replaces only this first step: with the Dialog route the print dialog still opens
    // on the printer it returned.
    if (printerChooser())
        printer = printerChooser()(parent);
    else if (route == PrintRoute::Default)
        printer = defaultChoice(parent, name.fileStem);
    else
        printer = systemPrinter(name.fileStem);
    // Null means that no printer was chosen, so callers must test the result before painting.
    if (!printer)
        return nullptr;
    printer->setDocName(name.title);
    if (route == PrintRoute::Dialog) {
        // The dialog works on this very printer, so format and file name are read back from it
        // after it is accepted.
        QPrintDialog dialog(printer.get(), parent);
        dialog.setWindowTitle(QStringLiteral("Print ") + name.title);
        // Pages are chosen by the report itself; the dialog chooses where.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
            // The suffix is completed before the job starts, and the folder is kept for the next
            // suggestion. A job for a real printer skips both.
            printer->setOutputFileName(withPdfSuffix(printer->outputFileName()));
            KeepRunFolder(RunFolder::Printouts, QFileInfo(printer->outputFileName()).absolutePath());
        }
    }
    return printer;
}

QString SuggestedPdfPath(const QString& fileStem)
{
    // The year-first date makes the files of one stem sort by day; a second report with the same
    // stem on the same day gets the same suggestion.
    return QDir(RunFolderPath(RunFolder::Printouts))
        .filePath(fileStem + QLatin1Char('-') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
            + QStringLiteral(".pdf"));
}

// Passing an empty chooser brings back the choice by route.
void SetPrinterChooser(PrinterChooser chooser)
{
    printerChooser() = std::move(chooser);
}

} // namespace tv
