#include "PrinterTextDevice.h"

#include "PrintJob.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace tv {

namespace {

// The printer's standard font when the user did not ask for Courier New.
QFont standardFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(10);
    // Text reads back as typed: no ligature glyphs ("fi", "fl") in the PDF.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// What painting a line needs of its font, measured once per font rather
// than once per line.
struct FontFacts {
    FontFacts(const QFont& font, QPrinter* printer)
        : font(font)
        , metrics(font, printer)
        , fixedPitch(QFontInfo(font).fixedPitch())
        , charWidth(metrics.averageCharWidth())
        , ascent(metrics.ascent())
        , lineSpacing(metrics.lineSpacing())
        , gap(metrics.horizontalAdvance(QLatin1Char(' ')) / 2)
    {
    }
    QFont font;
    QFontMetricsF metrics;
    bool fixedPitch;
    qreal charWidth;
    qreal ascent;
    qreal lineSpacing;
    qreal gap; // the least room kept between two items of a line
};

int charCount(const QString& text)
{
    int count = 0;
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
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

template <typename Out> void splitOnGrid(const QString& text, int column, Out&& out)
{
    int index = 0; // characters before the current one
    int pieceStart = -1;
    int blanks = 0; // blanks seen since the last other character
    int pieceBegin = 0; // where the current piece starts in `text`
    int pieceEnd = 0; // one past its last character other than a blank
    int pieceLength = 0; // its characters up to pieceEnd
    int length = 0;
    const auto flush = [&] {
        if (pieceStart >= 0 && pieceEnd > pieceBegin) {
            QString piece = text.mid(pieceBegin, pieceEnd - pieceBegin);
            int length = pieceLength;
            // Other white space (a tab) at either end is not ink either.
            if (piece.front().isSpace() || piece.back().isSpace()) {
                piece = piece.trimmed();
                length = charCount(piece);
            }
            if (!piece.isEmpty())
                out(GridPiece { column + pieceStart, std::move(piece), length });
        }
        pieceStart = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isLowSurrogate()) {
            pieceEnd = static_cast<int>(i) + 1;
            continue;
        }
        if (c == QLatin1Char(' ')) {
            ++blanks;
        } else {
            if (blanks >= 2 || pieceStart < 0) {
                flush();
                pieceStart = index;
                pieceBegin = static_cast<int>(i);
                length = 0;
            }
            length += blanks + 1;
            blanks = 0;
            pieceEnd = static_cast<int>(i) + 1;
            pieceLength = length;
        }
        ++index;
    }
    flush();
}

// The runs of a line as the report printed them: a run starts at a tab and
// takes every item printed straight after it.
template <typename Out> void lineRuns(const PrintLine& line, Out&& out)
{
    for (std::size_t i = 0; i < line.size();) {
        std::size_t j = i + 1;
        while (j < line.size() && line[j].joined)
            ++j;
        const int column = line[i].column;
        if (j == i + 1) {
            // A run of one item is its text (most runs are).
            out(column, QString::fromStdString(line[i].text));
            i = j;
            continue;
        }
        const PrintLine run(
            line.begin() + static_cast<std::ptrdiff_t>(i), line.begin() + static_cast<std::ptrdiff_t>(j));
        out(column, QString::fromStdString(RenderLine(run)).mid(column - 1));
        i = j;
    }
}

// A fixed-pitch font: every piece at its column, exactly as the grid says.
void paintFixedPitch(QPainter& painter, const PrintLine& line, qreal charWidth, qreal baseline)
{
    lineRuns(line, [&](int column, const QString& text) {
        splitOnGrid(text, column, [&](const GridPiece& piece) {
            painter.drawText(QPointF((piece.column - 1) * charWidth, baseline), piece.text);
        });
    });
}

// Draws text squeezed or stretched by `scale`, from `left`.
void drawScaled(QPainter& painter, const QString& text, qreal left, qreal baseline, qreal scale)
{
    const QTransform kept = painter.worldTransform();
    painter.translate(left, baseline);
    painter.scale(scale, 1.0);
    painter.drawText(QPointF(0, 0), text);
    painter.setWorldTransform(kept);
}

struct Item {
    GridPiece piece;
    bool figure = false;
    qreal width = 0; // in the font's real widths
};

// A proportional font: the grid's columns are the font's average character
// width. A figure's right edge stands at the end of its columns in the
// font's real widths (squeezed only where it would touch what stands before
// it); a text is cut before the column of the next item; a rule of
// underscores spans exactly the columns it covers.
void paintProportional(
    QPainter& painter, const FontFacts& font, const PrintLine& line, qreal baseline, std::vector<Item>& items)
{
    const QFontMetricsF& metrics = font.metrics;
    const qreal charWidth = font.charWidth;
    items.clear();
    for (const PrintSegment& segment : line) {
        const QString text = QString::fromStdString(segment.text);
        if (segment.figure) {
            const QString figure = text.trimmed();
            if (!figure.isEmpty()) {
                const int length = charCount(figure);
                items.push_back({ { segment.column + charCount(text) - length, figure, length }, true, 0 });
            }
            continue;
        }
        splitOnGrid(text, segment.column, [&](GridPiece&& piece) { items.push_back({ std::move(piece), false, 0 }); });
    }
    for (Item& item : items)
        item.width = metrics.horizontalAdvance(item.piece.text);
    qreal inkEnd = -1e9; // right edge of what was drawn last
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GridPiece& piece = items[i].piece;
        const qreal left = (piece.column - 1) * charWidth;
        const qreal right = (piece.column - 1 + piece.length) * charWidth;
        const qreal width = items[i].width;
        if (items[i].figure) {
            // It grows to the left up to what stands before it, and is
            // squeezed only where even that is too little.
            const qreal room = right - (inkEnd + font.gap);
            if (right - width >= inkEnd + font.gap || room <= 0)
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
                limit = std::max(limit, (next.piece.column - 1 + next.piece.length) * charWidth - next.width);
            limit -= font.gap;
        }
        if (left + width <= limit) {
            painter.drawText(QPointF(left, baseline), piece.text);
            inkEnd = left + width;
            continue;
        }
        QString shown = piece.text;
        qreal shownWidth = width;
        while (!shown.isEmpty() && left + shownWidth > limit) {
            shown.chop(1);
            shownWidth = metrics.horizontalAdvance(shown);
        }
        painter.drawText(QPointF(left, baseline), shown);
        inkEnd = left + shownWidth;
    }
}

} // namespace

struct PrinterTextDevice::Impl {
    explicit Impl(std::unique_ptr<QPrinter> owned, QPrinter* used)
        : owned(std::move(owned))
        , printer(used)
    {
        fonts.emplace_back(standardFont(), printer);
    }

    std::unique_ptr<QPrinter> owned;
    QPrinter* printer;
    // Made when the first page is painted: a device that only measures (a
    // preview's) leaves the printer's file alone.
    std::optional<PdfStaging> pdf;
    QPainter painter;
    std::vector<FontFacts> fonts; // every font set so far; the last is current
    std::vector<std::pair<std::size_t, PrintLine>> lines; // the page being filled, with their fonts
    std::vector<Item> items; // kept between lines to spare allocations
    int page = 1;
    bool failed = false;
    PrinterTextDevice::FailureNotice notice = PrinterTextDevice::FailureNotice::Message;

    void flushPage()
    {
        if (lines.empty() || failed)
            return;
        if (!painter.isActive()) {
            pdf.emplace(printer);
            if (pdf->refused() || !painter.begin(printer)) {
                pdf->noteNotBegun();
                failed = true;
                return;
            }
            // The table reads left to right in every locale, as on the screen.
            painter.setLayoutDirection(Qt::LeftToRight);
        } else if (!printer->newPage()) {
            failed = true;
            return;
        }
        const QRectF area = printer->pageRect(QPrinter::DevicePixel);
        qreal total = 0;
        for (const auto& [fontIndex, line] : lines)
            total += fonts[fontIndex].lineSpacing;
        // A long page in a large font is squeezed rather than cut.
        const qreal squeeze = total > area.height() ? area.height() / total : 1.0;
        qreal top = 0;
        std::size_t painterFont = fonts.size();
        for (const auto& [fontIndex, line] : lines) {
            const FontFacts& font = fonts[fontIndex];
            if (fontIndex != painterFont) {
                painter.setFont(font.font);
                painterFont = fontIndex;
            }
            const qreal baseline = top + font.ascent * squeeze;
            if (font.fixedPitch)
                paintFixedPitch(painter, line, font.charWidth, baseline);
            else
                paintProportional(painter, font, line, baseline, items);
            top += font.lineSpacing * squeeze;
        }
        lines.clear();
        ++page;
    }
};

PrinterTextDevice::PrinterTextDevice(std::unique_ptr<QPrinter> printer, FailureNotice notice)
{
    QPrinter* used = printer.get();
    impl_ = std::make_unique<Impl>(std::move(printer), used);
    impl_->notice = notice;
}

PrinterTextDevice::PrinterTextDevice(QPrinter& printer)
    : impl_(std::make_unique<Impl>(nullptr, &printer))
{
}

PrinterTextDevice::~PrinterTextDevice()
{
    if (impl_->painter.isActive())
        impl_->painter.end();
}

void PrinterTextDevice::writeLine(const PrintLine& line)
{
    impl_->lines.emplace_back(impl_->fonts.size() - 1, line);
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
    impl_->fonts.emplace_back(font, impl_->printer);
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
    if (impl_->pdf && !impl_->pdf->finish(!impl_->failed))
        impl_->failed = true;
    if (impl_->failed && impl_->notice == FailureNotice::Message)
        ShowPrintFailure(nullptr, failure());
}

int PrinterTextDevice::columnsFor(std::string_view text) const
{
    const FontFacts& font = impl_->fonts.back();
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const qreal width = font.metrics.horizontalAdvance(shown);
    // A hair under a whole column is that column, not one more.
    return std::max(charCount(shown), static_cast<int>(std::ceil(width / font.charWidth - 1e-6)));
}

bool PrinterTextDevice::failed() const
{
    return impl_->failed;
}

QString PrinterTextDevice::failure() const
{
    return impl_->failed && impl_->pdf ? impl_->pdf->failure() : QString();
}

} // namespace tv
