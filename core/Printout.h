#pragma once

#include "AppState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// One run of text that starts at a character column (columns count from 1).
struct PrintSegment {
    int column = 1;
    std::string text;
    // A right-aligned figure: in any font its right edge belongs at the end
    // of its columns, and it is never cut. Other runs are texts, never cut
    // either: squeezed before the next run when the font is too wide for
    // their columns.
    bool figure = false;
    // Printed straight after the run before it, without a tab of its own.
    bool joined = false;
};
using PrintLine = std::vector<PrintSegment>;

// What a report needs from a printer: whole lines of column-placed text,
// fonts, pages. Implemented by the real printer, the PDF writer and the
// recording device the tests read.
class TextDevice {
public:
    virtual ~TextDevice() = default;
    virtual void writeLine(const PrintLine& line) = 0;
    // False when the font is not accepted; the device keeps its current one.
    virtual bool setFont(const std::string& family, double pointSize) = 0;
    // Ends the current page. A page that received no line is never emitted.
    virtual void newPage() = 0;
    virtual int pageNumber() const = 0; // the page the next line lands on, from 1
    virtual void endDocument() = 0;
    // The columns `text` takes in the current font: its characters, or more
    // where the font draws it wider than that many average characters.
    virtual int columnsFor(std::string_view text) const;
};

// Keeps every page as plain text lines, for tests and benchmarks.
class RecordingDevice final : public TextDevice {
public:
    void writeLine(const PrintLine& line) override;
    bool setFont(const std::string& family, double pointSize) override;
    void newPage() override;
    int pageNumber() const override { return static_cast<int>(pages_.size()) + (pageOpen_ ? 0 : 1); }
    void endDocument() override { ended_ = true; }

    // Each line rendered with blanks up to its columns, trailing blanks kept.
    const std::vector<std::vector<std::string>>& pages() const { return pages_; }
    const std::string& fontFamily() const { return fontFamily_; }
    double fontSize() const { return fontSize_; }
    bool ended() const { return ended_; }
    // Lets a test play a printer that refuses fonts.
    void refuseFonts(bool refuse) { refuseFonts_ = refuse; }

private:
    std::vector<std::vector<std::string>> pages_;
    bool pageOpen_ = false;
    bool ended_ = false;
    bool refuseFonts_ = false;
    std::string fontFamily_;
    double fontSize_ = 0;
};

// Renders a line as plain text, padding with blanks to each segment's column.
std::string RenderLine(const PrintLine& line);

// How a line is positioned:
// - tab(n) continues at column n of the current line, or of the next line
//   when something already stands in column n or to its right;
// - text() items follow each other without blanks;
// - number() prints a number in signed-number form: a leading blank for the
//   sign (or "-") and a trailing blank;
// - figure() prints a figure right-aligned in a field of `width` columns. A
//   figure wider than its field is printed whole: it grows to the left into
//   the blanks there (keeping one blank after what stands before it) and,
//   only where those are too few, pushes the rest of the line to the right;
// - endLine() ends the line (an empty line when nothing was printed).
class Printout {
public:
    explicit Printout(TextDevice& device)
        : device_(device)
    {
    }

    Printout& tab(int column);
    Printout& text(std::string_view text);
    Printout& number(long long value);
    Printout& figure(std::string_view figure, int width);
    void endLine();

    int pageNumber() const { return device_.pageNumber(); }
    TextDevice& device() { return device_; }

    // The page. A report counts the lines of its body: it sets the count
    // where the body starts, and a counted line that brings the count to a
    // whole multiple of linesPerPage() breaks the page. The count is the
    // report's own reckoning, not always the lines printed so far.
    int linesPerPage() const { return linesPerPage_; }
    int lineCount() const { return lineCount_; }
    void setLineCount(int count) { lineCount_ = count; }
    // What opens every page after a break (after StartPrintout, when the
    // break runs it), and the line count once it has been printed.
    using Headings = std::function<void(Printout&)>;
    void setPageHeadings(Headings headings, int lineCountAfter);
    // Ends a body line and counts it.
    void endCountedLine();
    // How the page after a break opens: with StartPrintout before the
    // headings, or with the headings alone (the font stays as it is).
    enum class Opening { StartPrintout, HeadingsOnly };
    // The page footer (two empty lines, "Page" and the page number at
    // column 40), a new page, and its opening.
    void breakPage(Opening opening = Opening::StartPrintout);

    friend void StartPrintout(Printout& out, const AppState& state);
    friend void EndPrintout(Printout& out);

private:
    void open();

    TextDevice& device_;
    PrintLine line_;
    int cursor_ = 1; // column the next character lands in
    int inkEnd_ = 0; // last column of the line holding a character other than a blank
    int shift_ = 0; // columns the rest of the line moved right for a wide figure

    std::int16_t fontChoice_ = 0;
    int linesPerPage_ = 53;
    int lineCount_ = 0;
    Headings headings_;
    int lineCountAfterHeadings_ = 0;
};

// Opens the job (or the page after a page break) with one empty line in the
// current font, then sets the user's printer font: Courier New 11 point with
// 58 lines a page for PrtFontChoice 1, otherwise the standard font and 53.
// A refused font falls back to 53 lines; nothing is reported. The choice is
// kept for the pages the printout breaks to.
void StartPrintout(Printout& out, const AppState& state);
// How every report begins: StartPrintout, then the header line the user
// typed at column 2 and an empty line.
void StartReport(Printout& out, const AppState& state, const std::string& header);
// Ends the last page and sends the job; the page headings are dropped.
void EndPrintout(Printout& out);

} // namespace tv
