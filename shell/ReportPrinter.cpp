#include "ReportPrinter.h"

#include "Messages.h"
#include "ReportHeaderPrompt.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>
#include <utility>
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

// The folder a PDF was last saved to during this run.
QString& lastPdfFolder()
{
    static QString folder = QDir::homePath();
    return folder;
}

std::unique_ptr<QPrinter> defaultChoice(QWidget* parent, const QString& reportName)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    const QString file
        = QFileDialog::getSaveFileName(parent, QStringLiteral("No printer installed: save the report as PDF"),
            SuggestedPdfPath(reportName), QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return nullptr;
    lastPdfFolder() = QFileInfo(file).absolutePath();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(
        file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? file : file + QStringLiteral(".pdf"));
    return printer;
}

// A job the printer (or the PDF file) did not take is never passed for printed.
void reportPrintFailure(QWidget* parent)
{
    ShowMessage(parent, QStringLiteral("The report could not be printed."), QStringLiteral("Printer"));
}

// A PDF is written to a hidden file beside the one chosen and takes its name
// only once complete, so a printout that fails (a full disk, a page the
// printer refused) leaves no partial or empty PDF behind, nor the old one
// half overwritten.
class PdfStaging {
public:
    explicit PdfStaging(QPrinter* printer)
    {
        if (!printer || printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
            return;
        target_ = printer->outputFileName();
        const QFileInfo info(target_);
        staged_ = info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".")
            + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".part"));
        QFile::remove(staged_);
        printer->setOutputFileName(staged_);
    }
    PdfStaging(const PdfStaging&) = delete;
    PdfStaging& operator=(const PdfStaging&) = delete;
    ~PdfStaging() { finish(false); }

    // Puts the finished file in place when `printed`; false when it was not
    // printed or the file is not a whole PDF. A printer job passes through.
    bool finish(bool printed)
    {
        if (staged_.isEmpty())
            return printed;
        const QString staged = std::exchange(staged_, QString());
        if (!QFileInfo::exists(staged))
            return printed; // nothing was painted, so no file was begun
        bool ok = printed && complete(staged);
        if (ok) {
            // rename(2) replaces the old file in one step.
            ok = std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target_).constData()) == 0;
        }
        if (!ok)
            QFile::remove(staged);
        return ok;
    }

private:
    // The PDF trailer is written last: a file cut short by a full disk lacks it.
    static bool complete(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            return false;
        file.seek(std::max<qint64>(0, file.size() - 1024));
        return file.readAll().contains("%%EOF");
    }

    QString target_;
    QString staged_;
};

// One page on `printer`, in colour or in grey: `paint` draws it on the
// printer's painter, given the printable area in device pixels. A PDF is
// staged until complete; a printer or file that does not take the job is
// reported. False when nothing was printed.
bool printOnePage(QWidget* parent, QPrinter& printer, bool colour,
    const std::function<void(QPainter& painter, const QRectF& area)>& paint)
{
    printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    PdfStaging pdf(&printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        pdf.finish(false);
        reportPrintFailure(parent);
        return false;
    }
    paint(painter, printer.pageRect(QPrinter::DevicePixel));
    if (!pdf.finish(painter.end())) {
        reportPrintFailure(parent);
        return false;
    }
    return true;
}

// The printer's standard font when the user did not ask for Courier New.
QFont standardFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(10);
    // Text reads back as typed: no ligature glyphs ("fi", "fl") in the PDF.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// One piece of a text run: a stretch of characters that stands on its own
// column. Leading blanks and gaps of two blanks or more start a new piece, so
// figures padded on the left and columns spaced by blanks stand where they
// belong; words within a phrase keep the font's own spacing.
struct GridPiece {
    int column = 1; // where its first character stands
    QString text; // without blanks at either end
    int length = 0; // its characters, as the grid counts them
};

std::vector<GridPiece> splitOnGrid(const QString& text, int column)
{
    std::vector<GridPiece> pieces;
    int index = 0; // characters before the current one
    int pieceStart = -1;
    int blanks = 0; // blanks seen since the last other character
    QString piece;
    const auto flush = [&] {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.push_back({ column + pieceStart, trimmed, static_cast<int>(trimmed.toUcs4().size()) });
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
    return pieces;
}

// The runs of a line as the report printed them: a run starts at a tab and
// takes every item printed straight after it.
std::vector<std::pair<int, QString>> lineRuns(const PrintLine& line)
{
    std::vector<std::pair<int, QString>> runs;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t j = i + 1;
        while (j < line.size() && line[j].joined)
            ++j;
        const PrintLine run(
            line.begin() + static_cast<std::ptrdiff_t>(i), line.begin() + static_cast<std::ptrdiff_t>(j));
        const int column = line[i].column;
        runs.emplace_back(column, QString::fromStdString(RenderLine(run)).mid(column - 1));
        i = j;
    }
    return runs;
}

// A fixed-pitch font: every piece at its column, exactly as the grid says.
void paintFixedPitch(QPainter& painter, const PrintLine& line, qreal charWidth, qreal baseline)
{
    for (const auto& [column, text] : lineRuns(line))
        for (const GridPiece& piece : splitOnGrid(text, column))
            painter.drawText(QPointF((piece.column - 1) * charWidth, baseline), piece.text);
}

// Draws text squeezed or stretched to `width`, from `left`.
void drawScaled(QPainter& painter, const QString& text, qreal left, qreal baseline, qreal scale)
{
    painter.save();
    painter.translate(left, baseline);
    painter.scale(scale, 1.0);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

// A proportional font: the grid's columns are the font's average character
// width. A figure's right edge stands at the end of its columns in the
// font's real widths (squeezed only where it would touch what stands before
// it); a text is cut before the column of the next item; a rule of
// underscores spans exactly the columns it covers.
void paintProportional(
    QPainter& painter, const QFontMetricsF& metrics, const PrintLine& line, qreal charWidth, qreal baseline)
{
    struct Item {
        GridPiece piece;
        bool figure = false;
    };
    std::vector<Item> items;
    for (const PrintSegment& segment : line) {
        const QString text = QString::fromStdString(segment.text);
        if (segment.figure) {
            const int length = static_cast<int>(text.toUcs4().size());
            const QString figure = text.trimmed();
            if (!figure.isEmpty())
                items.push_back({ { segment.column + length - static_cast<int>(figure.toUcs4().size()), figure,
                                      static_cast<int>(figure.toUcs4().size()) },
                    true });
            continue;
        }
        for (GridPiece& piece : splitOnGrid(text, segment.column))
            items.push_back({ std::move(piece), false });
    }
    const qreal gap = metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
    qreal inkEnd = -1e9; // right edge of what was drawn last
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GridPiece& piece = items[i].piece;
        const qreal left = (piece.column - 1) * charWidth;
        const qreal right = (piece.column - 1 + piece.length) * charWidth;
        const qreal width = metrics.horizontalAdvance(piece.text);
        if (items[i].figure) {
            // It grows to the left up to what stands before it, and is
            // squeezed only where even that is too little.
            const qreal room = right - (inkEnd + gap);
            if (right - width >= inkEnd + gap || room <= 0)
                painter.drawText(QPointF(right - width, baseline), piece.text);
            else
                drawScaled(painter, piece.text, right - room, baseline, room / width);
            inkEnd = right;
            continue;
        }
        if (std::all_of(piece.text.begin(), piece.text.end(), [](QChar c) { return c == QLatin1Char('_'); })) {
            drawScaled(painter, piece.text, left, baseline, (right - left) / width);
            inkEnd = right;
            continue;
        }
        // Up to the next item's column, or up to where a narrower figure
        // after it really starts.
        qreal limit = 1e9;
        if (i + 1 < items.size()) {
            const Item& next = items[i + 1];
            limit = (next.piece.column - 1) * charWidth;
            if (next.figure)
                limit = std::max(limit,
                    (next.piece.column - 1 + next.piece.length) * charWidth
                        - metrics.horizontalAdvance(next.piece.text));
            limit -= gap;
        }
        QString shown = piece.text;
        while (!shown.isEmpty() && left + metrics.horizontalAdvance(shown) > limit)
            shown.chop(1);
        painter.drawText(QPointF(left, baseline), shown);
        inkEnd = left + metrics.horizontalAdvance(shown);
    }
}

} // namespace

std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent, const QString& reportName)
{
    return printerChooser() ? printerChooser()(parent) : defaultChoice(parent, reportName);
}

QString SuggestedPdfPath(const QString& reportName)
{
    return QDir(lastPdfFolder())
        .filePath(reportName + QLatin1Char('-') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
            + QStringLiteral(".pdf"));
}

struct PrinterTextDevice::Impl {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<PdfStaging> pdf;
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
            if (QFontInfo(lineFont).fixedPitch())
                paintFixedPitch(painter, line, charWidth, baseline);
            else
                paintProportional(painter, metrics, line, charWidth, baseline);
            top += metrics.lineSpacing() * squeeze;
        }
        lines.clear();
        ++page;
    }
};

PrinterTextDevice::PrinterTextDevice(std::unique_ptr<QPrinter> printer)
    : impl_(std::make_unique<Impl>())
{
    impl_->printer = std::move(printer);
    impl_->pdf = std::make_unique<PdfStaging>(impl_->printer.get());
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
    if (impl_->painter.isActive() && !impl_->painter.end())
        impl_->failed = true;
    if (!impl_->pdf->finish(!impl_->failed))
        impl_->failed = true;
    if (impl_->failed)
        reportPrintFailure(nullptr);
}

std::shared_ptr<TextDevice> OpenReportDevice(QWidget* parent, const QString& reportName)
{
    if (deviceFactory())
        return deviceFactory()(parent);
    auto printer = ChoosePrinter(parent, reportName);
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
    return printOnePage(parent, *printer, colour, [&](QPainter& painter, const QRectF& area) {
        const QImage page = colour ? image : image.convertToFormat(QImage::Format_Grayscale8);
        const qreal fit = std::min(area.width() / page.width(), area.height() / page.height()) * scale;
        painter.drawImage(QRectF(0, 0, page.width() * fit, page.height() * fit), page);
    });
}

bool PrintDrawing(QWidget* parent, const QString& reportName, QSize size, bool colour, const Drawing& paint)
{
    auto printer = ChoosePrinter(parent, reportName);
    if (!printer || size.isEmpty())
        return false;
    HourGlass busy;
    return printOnePage(parent, *printer, colour, [&](QPainter& painter, const QRectF& page) {
        const qreal scale = std::min(page.width() / size.width(), page.height() / size.height());
        painter.translate((page.width() - size.width() * scale) / 2, (page.height() - size.height() * scale) / 2);
        painter.scale(scale, scale);
        paint(painter, QRect(QPoint(0, 0), size), colour);
    });
}

std::optional<ReportStart> BeginReport(QWidget* parent, AppState& state, const QString& reportName)
{
    auto header = ReportHeaderPrompt::ask(parent, state.lastReportHeader);
    if (!header)
        return std::nullopt;
    state.lastReportHeader = *header;
    auto device = OpenReportDevice(parent, reportName);
    if (!device)
        return std::nullopt;
    return ReportStart { std::move(*header), std::move(device) };
}

} // namespace tv
