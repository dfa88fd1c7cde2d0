/*
 * Builds lines from text placed at columns and sends them to a device page by page. Printout
 * gathers segments in line_ while cursor_, inkEnd_ and shift_ track the position; endLine() hands
 * the line over and resets them. Counted lines lead to breakPage(), which prints the footer,
 * changes the page and runs the headings. StartPrintout comes first, as it stores the font choice
 * that later breaks use again.
 */
#include "Printout.h"

#include "Format.h"

#include <algorithm>
#include <utility>

namespace tv {

std::string RenderLine(const PrintLine& line)
{
    std::string text;
    int width = 0;
    for (const PrintSegment& segment : line) {
        if (segment.column - 1 > width) {
            text.append(static_cast<std::size_t>(segment.column - 1 - width), ' ');
            width = segment.column - 1;
        }
        // A figure grown to the left takes the blanks it was placed over.
        while (width > segment.column - 1 && !text.empty() && text.back() == ' ') {
            text.pop_back();
            --width;
        }
        text += segment.text;
        width += CharCount(segment.text);
    }
    return text;
}

int TextDevice::columnsFor(std::string_view text) const
{
    return CharCount(text);
}

void RecordingDevice::writeLine(const PrintLine& line)
{
    if (!pageOpen_) {
        pages_.emplace_back();
        pageOpen_ = true;
    }
    pages_.back().push_back(RenderLine(line));
}

bool RecordingDevice::setFont(const std::string& family, double pointSize)
{
    if (refuseFonts_)
        return false;
    fontFamily_ = family;
    fontSize_ = pointSize;
    return true;
}

void RecordingDevice::newPage()
{
    // The next writeLine() adds the page, so two calls in a row leave no empty page.
    pageOpen_ = false;
}

Printout& Printout::tab(int column)
{
    if (column < 1)
        column = 1;
    column += shift_;
    // cursor_ is the next free column: at 10, tab(10) stays on the line; at 11, it moves to the
    // next.
    if (cursor_ > column)
        endLine();
    line_.push_back({ column, {} });
    cursor_ = column;
    return *this;
}

Printout& Printout::text(std::string_view text)
{
    // Text never joins a figure's run, since that would move the figure's right edge; it gets a
    // joined run of its own.
    if (line_.empty())
        line_.push_back({ cursor_, {} });
    else if (line_.back().figure)
        line_.push_back({ cursor_, {}, false, true });
    // Trailing blanks do not count as ink, so a wide figure may still grow over them.
    const auto lastInk = text.find_last_not_of(' ');
    if (lastInk != std::string_view::npos)
        inkEnd_ = cursor_ + CharCount(text.substr(0, lastInk + 1)) - 1;
    line_.back().text += text;
    cursor_ += CharCount(text);
    return *this;
}

Printout& Printout::figure(std::string_view figure, int width)
{
    width = std::max(width, 0);
    const int length = CharCount(figure);
    const int fieldEnd = cursor_ + width - 1;
    // With cursor_ 10 and width 5 the field ends at column 14. "123" starts at 12; "1234567"
    // starts at 8 if the ink ends by column 6. With ink up to column 8 it starts at 10, ends at 16
    // and adds 2 to shift_.
    int first = cursor_ + width - length;
    if (first < cursor_) {
        // Into the blanks on the left, one blank kept after what stands there.
        first = std::max(first, inkEnd_ > 0 ? inkEnd_ + 2 : 1);
    }
    const int start = std::min(first, cursor_);
    std::string placed = std::string(static_cast<std::size_t>(first - start), ' ') + std::string(figure);
    // An empty run left by tab() at this column is replaced, so it does not stay in the line ahead
    // of the figure.
    if (!line_.empty() && line_.back().text.empty() && !line_.back().figure && line_.back().column == cursor_)
        line_.back() = { start, std::move(placed), true, line_.back().joined };
    else
        line_.push_back({ start, std::move(placed), true, !line_.empty() });
    if (figure.find_first_not_of(' ') != std::string_view::npos)
        inkEnd_ = first + length - 1;
    cursor_ = first + length;
    if (cursor_ - 1 > fieldEnd)
        shift_ += cursor_ - 1 - fieldEnd;
    return *this;
}

Printout& Printout::number(long long value)
{
    const std::string digits = std::to_string(value);
    return text(value < 0 ? digits + " " : " " + digits + " ");
}

void Printout::endLine()
{
    device_.writeLine(line_);
    line_.clear();
    cursor_ = 1;
    inkEnd_ = 0;
    shift_ = 0;
}

void Printout::open()
{
    endLine();
    linesPerPage_ = 53;
    if (fontChoice_ == 1 && device_.setFont("Courier New", 11))
        linesPerPage_ = 58;
}

void Printout::setPageHeadings(Headings headings, int lineCountAfter)
{
    headings_ = std::move(headings);
    lineCountAfterHeadings_ = lineCountAfter;
}

void Printout::endCountedLine()
{
    endLine();
    ++lineCount_;
    if (lineCount_ % linesPerPage_ == 0)
        breakPage();
}

void Printout::breakPage(Opening opening)
{
    // The first call also sends a line still being built; in that case just one empty line stands
    // above the footer.
    endLine();
    endLine();
    // The number is read before newPage(), so it is that of the page being closed.
    tab(40).text("Page").number(pageNumber());
    endLine();
    device_.newPage();
    if (opening == Opening::StartPrintout)
        open();
    if (headings_)
        headings_(*this);
    // Set after the headings have run, so lines they count themselves do not stay in the total.
    lineCount_ = lineCountAfterHeadings_;
}

void StartPrintout(Printout& out, const AppState& state)
{
    out.fontChoice_ = state.printerFontChoice;
    out.open();
}

void StartReport(Printout& out, const AppState& state, const std::string& header)
{
    StartPrintout(out, state);
    out.tab(2).text(header);
    out.endLine();
    out.endLine();
}

void EndPrintout(Printout& out)
{
    out.device_.newPage();
    out.device_.endDocument();
    out.headings_ = nullptr;
}

} // namespace tv
