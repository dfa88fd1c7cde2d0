#include "Printout.h"

#include "Format.h"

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
        text += segment.text;
        width += CharCount(segment.text);
    }
    return text;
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
    pageOpen_ = false;
}

Printout& Printout::tab(int column)
{
    if (column < 1)
        column = 1;
    if (cursor_ > column)
        endLine();
    line_.push_back({column, {}});
    cursor_ = column;
    return *this;
}

Printout& Printout::text(std::string_view text)
{
    if (line_.empty())
        line_.push_back({cursor_, {}});
    line_.back().text += text;
    cursor_ += CharCount(text);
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
}

void StartPrintout(Printout& out, AppState& state)
{
    out.endLine();
    state.LinesPerPage = 53;
    if (state.PrtFontChoice == 1 && out.device().setFont("Courier New", 11))
        state.LinesPerPage = 58;
}

void EndPrintout(Printout& out)
{
    out.device().newPage();
    out.device().endDocument();
}

void PrintPageFooter(Printout& out, AppState& state)
{
    out.endLine();
    out.endLine();
    out.tab(40).text("Page").number(out.pageNumber());
    out.endLine();
    out.device().newPage();
    StartPrintout(out, state);
}

} // namespace tv
