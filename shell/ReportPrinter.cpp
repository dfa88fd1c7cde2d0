#include "ReportPrinter.h"

#include "Messages.h"
#include "NamInput.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <vector>

namespace tv {

namespace {

ReportDeviceFactory& deviceFactory()
{
    static ReportDeviceFactory factory;
    return factory;
}

PrinterChooser& printerChooser()
{
    static PrinterChooser chooser;
    return chooser;
}

std::unique_ptr<QPrinter> defaultChoice(QWidget* parent)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    const QString file = QFileDialog::getSaveFileName(
        parent, QStringLiteral("No printer installed: save the report as PDF"),
        QDir::home().filePath(QStringLiteral("report.pdf")), QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                   ? file
                                   : file + QStringLiteral(".pdf"));
    return printer;
}

// A job the printer (or the PDF file) did not take is never passed for printed.
void reportPrintFailure(QWidget* parent)
{
    ShowMessage(parent, QStringLiteral("The report could not be printed."), QStringLiteral("Printer"));
}

// The printer's standard font when the user did not ask for Courier New.
QFont standardFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(10);
    return font;
}

// Paints text on the character grid. Leading blanks and gaps of two blanks
// or more start a new piece at its own column, so figures padded on the left
// and columns spaced by blanks stand where they belong even in a proportional
// font; words within a phrase keep their natural spacing.
void paintOnGrid(QPainter& painter, const QString& text, int column, qreal charWidth, qreal baseline)
{
    int index = 0;      // characters before the current one
    int pieceStart = -1;
    int blanks = 0;     // blanks seen since the last other character
    QString piece;
    const auto flush = [&] {
        if (!piece.trimmed().isEmpty())
            painter.drawText(QPointF((column - 1 + pieceStart) * charWidth, baseline), piece.trimmed());
        piece.clear();
        pieceStart = -1;
    };
    for (const QChar c : text) {
        if (c.isLowSurrogate()) {
            piece += c;
            continue;
        }
        if (c == QLatin1Char(' ')) {
            ++blanks;
            if (pieceStart >= 0)
                piece += c;
        } else {
            if (blanks >= 2 || pieceStart < 0) {
                flush();
                pieceStart = index;
            }
            blanks = 0;
            piece += c;
        }
        ++index;
    }
    flush();
}

} // namespace

std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent)
{
    return printerChooser() ? printerChooser()(parent) : defaultChoice(parent);
}

struct PrinterTextDevice::Impl {
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    QFont font = standardFont();
    std::vector<std::pair<QFont, PrintLine>> lines; // the page being filled
    int page = 1;
    bool failed = false;

    void flushPage()
    {
        if (lines.empty() || failed)
            return;
        if (!painter.isActive()) {
            if (!painter.begin(printer.get())) {
                failed = true;
                return;
            }
        } else if (!printer->newPage()) {
            failed = true;
            return;
        }
        const QRectF area = printer->pageRect(QPrinter::DevicePixel);
        qreal total = 0;
        for (const auto& [lineFont, line] : lines)
            total += QFontMetricsF(lineFont, printer.get()).lineSpacing();
        // A long page in a large font is squeezed rather than cut.
        const qreal squeeze = total > area.height() ? area.height() / total : 1.0;
        qreal top = 0;
        for (const auto& [lineFont, line] : lines) {
            const QFontMetricsF metrics(lineFont, printer.get());
            painter.setFont(lineFont);
            const qreal charWidth = metrics.averageCharWidth();
            const qreal baseline = top + metrics.ascent() * squeeze;
            for (const PrintSegment& segment : line)
                paintOnGrid(painter, QString::fromStdString(segment.text), segment.column, charWidth, baseline);
            top += metrics.lineSpacing() * squeeze;
        }
        lines.clear();
        ++page;
    }
};

PrinterTextDevice::PrinterTextDevice(std::unique_ptr<QPrinter> printer) : impl_(std::make_unique<Impl>())
{
    impl_->printer = std::move(printer);
}

PrinterTextDevice::~PrinterTextDevice()
{
    if (impl_->painter.isActive())
        impl_->painter.end();
}

void PrinterTextDevice::writeLine(const PrintLine& line)
{
    impl_->lines.emplace_back(impl_->font, line);
}

bool PrinterTextDevice::setFont(const std::string& family, double pointSize)
{
    QFont font(QString::fromStdString(family));
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::TypeWriter);
    // Courier New is asked for as a fixed-pitch font; where it is missing the
    // system's fixed-pitch font stands in at the same size.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(pointSize);
    }
    impl_->font = font;
    return true;
}

void PrinterTextDevice::newPage()
{
    impl_->flushPage();
}

int PrinterTextDevice::pageNumber() const
{
    return impl_->page;
}

void PrinterTextDevice::endDocument()
{
    impl_->flushPage();
    if (impl_->painter.isActive())
        impl_->painter.end();
    if (impl_->failed)
        reportPrintFailure(nullptr);
}

std::shared_ptr<TextDevice> OpenReportDevice(QWidget* parent)
{
    if (deviceFactory())
        return deviceFactory()(parent);
    auto printer = ChoosePrinter(parent);
    if (!printer)
        return nullptr;
    return std::make_shared<PrinterTextDevice>(std::move(printer));
}

void SetReportDeviceFactory(ReportDeviceFactory factory)
{
    deviceFactory() = std::move(factory);
}

void SetPrinterChooser(PrinterChooser chooser)
{
    printerChooser() = std::move(chooser);
}

bool PrintImage(QWidget* parent, const QImage& image, bool colour, double scale)
{
    auto printer = ChoosePrinter(parent);
    if (!printer || image.isNull())
        return false;
    printer->setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    QPainter painter;
    if (!painter.begin(printer.get())) {
        reportPrintFailure(parent);
        return false;
    }
    const QImage page = colour ? image : image.convertToFormat(QImage::Format_Grayscale8);
    const QRectF area = printer->pageRect(QPrinter::DevicePixel);
    const qreal fit = std::min(area.width() / page.width(), area.height() / page.height()) * scale;
    painter.drawImage(QRectF(0, 0, page.width() * fit, page.height() * fit), page);
    painter.end();
    return true;
}

std::shared_ptr<TextDevice> BeginReport(QWidget* parent, AppState& state)
{
    NamInput prompt(state, parent);
    prompt.exec();
    if (state.ReportHeaderText == "1")
        return nullptr;
    return OpenReportDevice(parent);
}

} // namespace tv
