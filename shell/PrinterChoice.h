#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QPrinter;
class QWidget;

namespace tv {

// How the user asked for a printout: "To Printer" (the default printer, or a
// PDF file when there is none), "Print…" (the print dialog: any printer or a
// PDF file) or "Print Preview…" (the pages on the screen, printed from there).
enum class PrintRoute { Default, Dialog, Preview };

// What a print job is called: the PDF dialog suggests
// "<fileStem>-YYYY-MM-DD.pdf"; the job (a printer queue's list, a PDF's
// title) carries `title`.
struct JobName {
    JobName(QString fileStem = QStringLiteral("report"), QString title = {})
        : fileStem(std::move(fileStem))
        , title(std::move(title))
    {
    }
    QString fileStem;
    QString title;
};

// The printer a report goes to by `route`, with the job's name set; nullptr
// when the user cancels the choice, so the report is never silently lost.
// For a preview the printer is only made: the preview's own Print asks.
std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent, const JobName& name, PrintRoute route = PrintRoute::Default);
// "<fileStem>-YYYY-MM-DD.pdf" (today) in the folder a PDF was last saved
// to during this run, the home folder at first.
QString SuggestedPdfPath(const QString& fileStem);

// Replaces the system's printer (tests: a PDF file at a known path); the
// print dialog and the preview still show on the printer it gives.
using PrinterChooser = std::function<std::unique_ptr<QPrinter>(QWidget*)>;
void SetPrinterChooser(PrinterChooser chooser);

} // namespace tv
