#include "PrinterTextDevice.h"

#include "PrintJob.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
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

// Glyphs placed on a line, drawn in one call: the text's own characters are
// not needed again once their glyphs are known.
class GlyphLine {
public:
    explicit GlyphLine(const QRawFont& font) { run_.setRawFont(font); }
    void add(quint32 glyph, qreal x, qreal baseline)
    {
        glyphs_.push_back(glyph);
        positions_.emplace_back(x, baseline);
    }
    void draw(QPainter& painter)
    {
        if (glyphs_.empty())
            return;
        run_.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(glyphs_.size()));
        painter.drawGlyphRun(QPointF(0, 0), run_);
        glyphs_.clear();
        positions_.clear();
    }

private:
    QGlyphRun run_;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> positions_;
};

// The glyph and advance of each character a report prints, found once per
// font rather than by laying the same characters out again on every line.
// Only a font whose Latin text is not shaped is laid out from the table (one
// asked not to be, QFont::PreferNoShaping, or one without the tables that
// substitute or move glyphs), and only characters of the Latin and common
// scripts that stand for themselves in the font's first face (no marks,
// controls, or spaces other than the blank); each pair of neighbours is
// compared once with the font's own layout, so a kerned pair keeps its
// layout. Any other text is left to the font (width() -1).
class GlyphTable {
public:
    GlyphTable(const QFont& font, QPaintDevice* device)
        : metrics_(font, device)
        , raw_(QRawFont::fromFont(QFont(font, device)))
        , usable_(raw_.isValid() && ((font.styleStrategy() & QFont::PreferNoShaping) || !shapes(raw_)))
    {
    }
    const QRawFont& rawFont() const { return raw_; }

    // The width of `text` in 64ths of a device unit, or -1 when the text is
    // not laid out from the table.
    qint64 width(QStringView text)
    {
        if (!usable_ || text.isEmpty())
            return -1;
        qint64 total = 0;
        char16_t before = 0;
        for (const QChar c : text) {
            const Glyph& glyph = find(c.unicode());
            if (glyph.state != Glyph::Usable || (before && !keptApart(before, c.unicode())))
                return -1;
            total += glyph.advance;
            before = c.unicode();
        }
        return total;
    }

    // Places the glyphs of a text whose width() is known from `left`.
    void place(QStringView text, qreal left, qreal baseline, GlyphLine& line)
    {
        qint64 x = 0;
        for (const QChar c : text) {
            const Glyph& glyph = find(c.unicode());
            line.add(glyph.index, left + static_cast<qreal>(x) / 64, baseline);
            x += glyph.advance;
        }
    }

private:
    struct Glyph {
        enum State : std::uint8_t { Unknown, Usable, Unusable };
        quint32 index = 0;
        qint32 advance = 0; // in 64ths of a device unit, as the font lays it out
        State state = Unknown;
    };

    static bool shapes(const QRawFont& font)
    {
        for (const char* table : { "GSUB", "GPOS", "morx", "mort", "kerx" })
            if (!font.fontTable(table).isEmpty())
                return true;
        return false;
    }

    static bool standsForItself(QChar c)
    {
        if (c.unicode() == u' ')
            return true;
        if (c.script() != QChar::Script_Common && c.script() != QChar::Script_Latin)
            return false;
        if (c.unicode() == QChar::ObjectReplacementCharacter || c.unicode() == QChar::ReplacementCharacter)
            return false;
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return false;
        default:
            return true;
        }
    }

    const Glyph& find(char16_t c)
    {
        Glyph& glyph = c < latin_.size() ? latin_[c] : others_[c];
        if (glyph.state != Glyph::Unknown)
            return glyph;
        glyph.state = Glyph::Unusable;
        const QChar ch(c);
        if (!standsForItself(ch))
            return glyph;
        quint32 index = 0;
        int found = 1;
        if (!raw_.glyphIndexesForChars(&ch, 1, &index, &found) || found != 1 || index == 0)
            return glyph;
        const qreal advance = metrics_.horizontalAdvance(ch) * 64;
        if (advance != std::round(advance))
            return glyph;
        glyph = { index, static_cast<qint32>(advance), Glyph::Usable };
        return glyph;
    }

    // True when the font lays `a` and `b` out side by side at their own
    // advances (no kerning between them).
    bool keptApart(char16_t a, char16_t b)
    {
        std::uint8_t* known = nullptr;
        if (a < latin_.size() && b < latin_.size()) {
            if (latinPairs_.empty())
                latinPairs_.assign(latin_.size() * latin_.size(), 0);
            known = &latinPairs_[a * latin_.size() + b];
        } else {
            known = &otherPairs_[(std::uint32_t(a) << 16) | b];
        }
        if (*known == 0) {
            const QChar pair[] = { QChar(a), QChar(b) };
            const qreal together = metrics_.horizontalAdvance(QString(pair, 2)) * 64;
            *known = together == find(a).advance + find(b).advance ? 1 : 2;
        }
        return *known == 1;
    }

    QFontMetricsF metrics_;
    QRawFont raw_;
    bool usable_;
    std::array<Glyph, 256> latin_ {};
    std::unordered_map<char16_t, Glyph> others_;
    std::vector<std::uint8_t> latinPairs_; // 0 not compared yet, 1 kept apart, 2 kerned
    std::unordered_map<std::uint32_t, std::uint8_t> otherPairs_;
};

// What painting a line needs of its font, measured once per font rather
// than once per line.
struct FontFacts {
    FontFacts(const QFont& font, QPrinter* printer)
        : font(font)
        , glyphs(font, printer)
        , glyphLine(glyphs.rawFont())
        , metrics(font, printer)
        , fixedPitch(QFontInfo(font).fixedPitch())
        , charWidth(metrics.averageCharWidth())
        , ascent(metrics.ascent())
        , lineSpacing(metrics.lineSpacing())
        , gap(metrics.horizontalAdvance(QLatin1Char(' ')) / 2)
    {
    }
    QFont font;
    GlyphTable glyphs;
    GlyphLine glyphLine; // the current line's glyphs from `glyphs`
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
// Each piece is drawn on its own, from the glyph table where `glyphs` is
// given and the table lays the piece out.
void paintFixedPitch(QPainter& painter, FontFacts& font, const PrintLine& line, qreal baseline, GlyphLine* glyphs)
{
    lineRuns(line, [&](int column, const QString& text) {
        splitOnGrid(text, column, [&](const GridPiece& piece) {
            const qreal left = (piece.column - 1) * font.charWidth;
            if (glyphs && font.glyphs.width(piece.text) >= 0) {
                font.glyphs.place(piece.text, left, baseline, *glyphs);
                glyphs->draw(painter);
            } else {
                painter.drawText(QPointF(left, baseline), piece.text);
            }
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

// The narrowest a text is squeezed to within its own columns: below about
// six tenths of their width letters of a proportional font start to run into
// each other and read as a smudge.
constexpr qreal kLegibleSqueeze = 0.6;

struct Item {
    GridPiece piece;
    bool figure = false;
    qreal width = 0; // in the font's real widths
    bool fromTable = false; // its glyphs come from the font's GlyphTable
};

// Draws the plain text of an item at `left`: from the glyph table onto the
// line's glyphs, or laid out by the font (what was placed before it is drawn
// first, so glyphs reach the page in reading order).
void drawPlain(QPainter& painter, GlyphTable& table, GlyphLine* glyphs, const QString& text, bool fromTable, qreal left,
    qreal baseline)
{
    if (glyphs && fromTable) {
        table.place(text, left, baseline, *glyphs);
        return;
    }
    if (glyphs)
        glyphs->draw(painter);
    painter.drawText(QPointF(left, baseline), text);
}

// A proportional font: the grid's columns are the font's average character
// width. A figure's right edge stands at the end of its columns in the
// font's real widths (squeezed only where it would touch what stands before
// it); a text too wide for its room, before the next item or the page's
// edge `lineEnd`, is squeezed (never cut); a rule of underscores spans
// exactly the columns it covers. `glyphs` (when not null)
// takes the text the glyph table lays out, drawn at the line's end.
void paintProportional(QPainter& painter, FontFacts& font, const PrintLine& line, qreal baseline, qreal lineEnd,
    std::vector<Item>& items, GlyphLine* glyphs)
{
    const QFontMetricsF& metrics = font.metrics;
    GlyphTable& table = font.glyphs;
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
    for (Item& item : items) {
        const qint64 width = glyphs ? table.width(item.piece.text) : -1;
        item.fromTable = width >= 0;
        item.width = item.fromTable ? static_cast<qreal>(width) / 64 : metrics.horizontalAdvance(item.piece.text);
    }
    const auto scaled = [&](const QString& text, qreal left, qreal scale) {
        if (glyphs)
            glyphs->draw(painter);
        drawScaled(painter, text, left, baseline, scale);
    };
    qreal inkEnd = -1e9; // right edge of what was drawn last
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GridPiece& piece = items[i].piece;
        const bool fromTable = items[i].fromTable;
        const qreal left = (piece.column - 1) * charWidth;
        const qreal right = (piece.column - 1 + piece.length) * charWidth;
        const qreal width = items[i].width;
        if (items[i].figure) {
            // It grows to the left up to what stands before it, and is
            // squeezed only where even that is too little.
            const qreal room = right - (inkEnd + font.gap);
            if (right - width >= inkEnd + font.gap || room <= 0)
                drawPlain(painter, table, glyphs, piece.text, fromTable, right - width, baseline);
            else
                scaled(piece.text, right - room, room / width);
            inkEnd = right;
            continue;
        }
        if (std::all_of(piece.text.begin(), piece.text.end(), [](QChar c) { return c == QLatin1Char('_'); })) {
            scaled(piece.text, left, (right - left) / width);
            inkEnd = right;
            continue;
        }
        // Up to the next item's column, or up to where a narrower figure
        // after it really starts; the last item up to the page's edge.
        const Item* next = i + 1 < items.size() ? &items[i + 1] : nullptr;
        // Where a figure after it starts at its own width.
        const qreal figureStart
            = next && next->figure ? (next->piece.column - 1 + next->piece.length) * charWidth - next->width : 0;
        qreal columnLimit = lineEnd;
        qreal inkLimit = lineEnd;
        if (next) {
            columnLimit = (next->piece.column - 1) * charWidth - font.gap;
            inkLimit = std::max(columnLimit, figureStart - font.gap);
        }
        if (left + width <= inkLimit) {
            drawPlain(painter, table, glyphs, piece.text, fromTable, left, baseline);
            inkEnd = left + width;
            continue;
        }
        // Too wide for its room: drawn whole, squeezed into its own columns,
        // or, where that would be too narrow to read, into the blank lead of
        // the figure after it as well, and squeezed as far as needed there.
        qreal limit = (columnLimit - left) / width >= kLegibleSqueeze ? columnLimit : inkLimit;
        if (next && next->figure && figureStart < limit + font.gap) {
            // The figure after it grows left up to where the text ends: the
            // text ends where the last of its characters that fits whole
            // would end, so the figure has the same room as beside a text
            // of just those characters.
            QString fitting = piece.text;
            qreal fittingWidth = width;
            while (!fitting.isEmpty() && left + fittingWidth > limit) {
                fitting.chop(1);
                fittingWidth = metrics.horizontalAdvance(fitting);
            }
            if (fittingWidth > 0)
                limit = left + fittingWidth;
        }
        if (limit > left) {
            scaled(piece.text, left, (limit - left) / width);
            inkEnd = limit;
        } else {
            drawPlain(painter, table, glyphs, piece.text, fromTable, left, baseline);
            inkEnd = left + width;
        }
    }
    if (glyphs)
        glyphs->draw(painter);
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
    std::vector<FontFacts> fonts; // every font set so far
    std::size_t current = 0; // the one set last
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
        // Glyph runs reach a PDF as glyphs; a preview would keep them as outlines.
        const bool glyphRuns = painter.paintEngine()->type() == QPaintEngine::Pdf;
        qreal total = 0;
        for (const auto& [fontIndex, line] : lines)
            total += fonts[fontIndex].lineSpacing;
        // A long page in a large font is squeezed rather than cut.
        const qreal squeeze = total > area.height() ? area.height() / total : 1.0;
        qreal top = 0;
        std::size_t painterFont = fonts.size();
        for (const auto& [fontIndex, line] : lines) {
            FontFacts& font = fonts[fontIndex];
            if (fontIndex != painterFont) {
                painter.setFont(font.font);
                painterFont = fontIndex;
            }
            const qreal baseline = top + font.ascent * squeeze;
            if (font.fixedPitch) {
                paintFixedPitch(painter, font, line, baseline, glyphRuns ? &font.glyphLine : nullptr);
            } else {
                paintProportional(
                    painter, font, line, baseline, area.width(), items, glyphRuns ? &font.glyphLine : nullptr);
            }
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
    impl_->lines.emplace_back(impl_->current, line);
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
    // Every page sets its font again: what is known of it is kept.
    const auto known = std::find_if(
        impl_->fonts.begin(), impl_->fonts.end(), [&](const FontFacts& facts) { return facts.font == font; });
    impl_->current = static_cast<std::size_t>(known - impl_->fonts.begin());
    if (known == impl_->fonts.end())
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
    const FontFacts& font = impl_->fonts[impl_->current];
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
