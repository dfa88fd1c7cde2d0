#include "DrawingPrinter.h"

#include "Messages.h"
#include "PrintJob.h"
#include "PrintPreview.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace tv {

namespace {

// The drawing as one page on `printer`. A PDF is staged until complete; a
// printer or file that does not take the job is reported. False when nothing
// was printed.
bool printOnePage(QWidget* parent, QPrinter& printer, QSize size, bool colour, const Drawing& paint)
{
    printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    PdfStaging pdf(&printer);
    QPainter painter;
    if (pdf.refused() || !painter.begin(&printer)) {
        pdf.noteNotBegun();
        pdf.finish(false);
        ShowPrintFailure(parent, pdf.failure());
        return false;
    }
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const qreal scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate((page.width() - size.width() * scale) / 2, (page.height() - size.height() * scale) / 2);
    painter.scale(scale, scale);
    paint(painter, QRect(QPoint(0, 0), size), colour);
    if (!pdf.finish(painter.end())) {
        ShowPrintFailure(parent, pdf.failure());
        return false;
    }
    return true;
}

} // namespace

bool PrintDrawing(QWidget* parent, const JobName& name, QSize size, bool colour, const Drawing& paint, PrintRoute route)
{
    if (size.isEmpty())
        return false;
    auto printer = ChoosePrinter(parent, name, route);
    if (!printer)
        return false;
    if (route == PrintRoute::Preview) {
        ShowPrintPreview(
            parent, *printer, [&](QPrinter& target) { printOnePage(parent, target, size, colour, paint); });
        return true;
    }
    HourGlass busy;
    return printOnePage(parent, *printer, size, colour, paint);
}

} // namespace tv
