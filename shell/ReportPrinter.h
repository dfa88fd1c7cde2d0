#pragma once

#include "Printout.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QImage;
class QPainter;
class QPrinter;
class QWidget;

namespace tv {

// The printer a report goes to: the system's default printer, or, when no
// printer is installed, a PDF file the user picks (nullptr when the user
// cancels that choice, so the report is never silently lost). The file
// dialog suggests SuggestedPdfPath(reportName).
std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent, const QString& reportName = QStringLiteral("report"));
// "<reportName>-YYYY-MM-DD.pdf" (today) in the folder a PDF was last saved
// to during this run, the home folder at first.
QString SuggestedPdfPath(const QString& reportName);

// A text device painting onto a printer: one line of text per line pitch,
// each segment at its column times the font's average character width.
// Pages are painted when complete, so an empty page never becomes a sheet.
class PrinterTextDevice final : public TextDevice {
public:
    explicit PrinterTextDevice(std::unique_ptr<QPrinter> printer);
    ~PrinterTextDevice() override;

    void writeLine(const PrintLine& line) override;
    bool setFont(const std::string& family, double pointSize) override;
    void newPage() override;
    int pageNumber() const override;
    void endDocument() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Where a report's text goes: a PrinterTextDevice on ChoosePrinter(), unless a
// test installed another factory. nullptr when there is nowhere to print.
std::shared_ptr<TextDevice> OpenReportDevice(QWidget* parent, const QString& reportName = QStringLiteral("report"));
using ReportDeviceFactory = std::function<std::shared_ptr<TextDevice>(QWidget*)>;
void SetReportDeviceFactory(ReportDeviceFactory factory);
// Replaces ChoosePrinter() (tests: a PDF file at a known path).
using PrinterChooser = std::function<std::unique_ptr<QPrinter>(QWidget*)>;
void SetPrinterChooser(PrinterChooser chooser);

// Prints an image as one page, scaled to fit the page (at most `scale` of
// its width), in colour or in grey. False when nothing was printed.
bool PrintImage(QWidget* parent, const QImage& image, bool colour, double scale = 1.0);

// Prints a drawing as one page, drawn again on the printer's own painter (so
// a PDF holds it as vectors): `paint` draws into the rectangle (0, 0, size),
// which is scaled to the printable width with its aspect ratio kept (to the
// height when that is the tighter fit) and centred on the page, in colour or
// in grey. The hourglass shows while printing, once the printer is chosen.
// False when nothing was printed.
using Drawing = std::function<void(QPainter& painter, const QRect& area, bool colour)>;
bool PrintDrawing(QWidget* parent, const QString& reportName, QSize size, bool colour, const Drawing& paint);

// A printout about to start: the header line the user typed and where the
// report's text goes.
struct ReportStart {
    std::string header;
    std::shared_ptr<TextDevice> device; // never nullptr
};

// Asks for the report header line (the modal ReportHeaderPrompt) and, unless it
// was cancelled, opens the report device. nullopt when the printout must
// stop. The header is kept as state.LastReportHeader for the next prompt.
std::optional<ReportStart> BeginReport(
    QWidget* parent, AppState& state, const QString& reportName = QStringLiteral("report"));

} // namespace tv
