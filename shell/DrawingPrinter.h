#pragma once

#include "PrinterChoice.h"

#include <QRect>
#include <QSize>

#include <functional>

class QPainter;
class QWidget;

namespace tv {

// Prints a drawing as one page, drawn again on the printer's own painter (so
// a PDF holds it as vectors): `paint` draws into the rectangle (0, 0, size),
// which is scaled to the printable width with its aspect ratio kept (to the
// height when that is the tighter fit) and centred on the page, in colour or
// in grey. The hourglass shows while printing, once the printer is chosen.
// False when nothing was printed (a preview: when nothing could be shown).
using Drawing = std::function<void(QPainter& painter, const QRect& area, bool colour)>;
bool PrintDrawing(QWidget* parent, const JobName& name, QSize size, bool colour, const Drawing& paint,
    PrintRoute route = PrintRoute::Default);

} // namespace tv
