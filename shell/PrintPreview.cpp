/*
 * Shows a print preview, either of a paint function or of a report written line by line.
 * PreviewDevice records the report's calls while a second device measures its text, and
 * endDocument opens the preview, which replays the record each time pages are requested.
 */
#include "PrintPreview.h"

#include "PrinterTextDevice.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <utility>

namespace tv {

void ShowPrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("PrintPreviewDialog"));
    preview.setWindowTitle(QStringLiteral("Print Preview: ") + printer.docName());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        if (target)
            paint(*target);
    });
    // The user looks at the pages and chooses: the normal pointer, even
    // when the report was laid out under the hourglass.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Override cursors form a stack: the arrow is pushed only over an existing one, and exactly
    // one restore brings that one back.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    preview.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}

// The measuring device is built on *printer_, so the printer must not be null and must stay
// declared before it: it is then made first and destroyed last.
PreviewDevice::PreviewDevice(QWidget* parent, std::unique_ptr<QPrinter> printer)
    : parent_(parent)
    , printer_(std::move(printer))
    , measure_(std::make_unique<PrinterTextDevice>(*printer_))
{
}

PreviewDevice::~PreviewDevice() = default;

void PreviewDevice::writeLine(const PrintLine& line)
{
    calls_.emplace_back(line);
    pageOpen_ = true;
}

bool PreviewDevice::setFont(const std::string& family, double pointSize)
{
    // The font is recorded for the replay and also set on the measuring device, so that columnsFor
    // answers in the current font.
    calls_.emplace_back(Font { family, pointSize });
    return measure_->setFont(family, pointSize);
}

void PreviewDevice::newPage()
{
    calls_.emplace_back(NewPage {});
    // Only a page with a line on it advances the count: a line followed by two newPage calls gives
    // page 2, not 3. Both calls are still recorded.
    if (pageOpen_)
        ++page_;
    pageOpen_ = false;
}

int PreviewDevice::columnsFor(std::string_view text) const
{
    return measure_->columnsFor(text);
}

int PreviewDevice::pageNumber() const
{
    return page_;
}

void PreviewDevice::replay(TextDevice& device) const
{
    for (const Call& call : calls_) {
        if (const auto* line = std::get_if<PrintLine>(&call))
            device.writeLine(*line);
        else if (const auto* font = std::get_if<Font>(&call))
            device.setFont(font->family, font->pointSize);
        else
            device.newPage();
    }
    device.endDocument();
}

void PreviewDevice::endDocument()
{
    ShowPrintPreview(parent_, *printer_, [this](QPrinter& printer) {
        PrinterTextDevice device(printer);
        replay(device);
    });
}

} // namespace tv
