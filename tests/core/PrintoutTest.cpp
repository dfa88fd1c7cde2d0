/*
 * Prints through a Printout onto a RecordingDevice and compares the recorded pages with the
 * expected text, line by line. The layout tests chain tab, text, number and figure and finish a
 * line with endLine. The page tests put StartPrintout before the body and EndPrintout after it,
 * and reach the next page through breakPage or through a line count that fills a page. Columns
 * count from 1, so tab(2) leaves one blank in front.
 */
#include "Printout.h"

#include <gtest/gtest.h>

#include <functional>

namespace tv {
namespace {

TEST(Printout, TabsFollowTheClassicRules)
{
    RecordingDevice device;
    Printout out(device);
    out.tab(2).text("INCOME").tab(42).text("EXPENSES");
    out.endLine();
    // A tab left of what was printed continues on the next line.
    out.tab(2).text("Total semi-annual income").tab(25).text("$1.00");
    out.endLine();
    // Items follow each other without blanks; a number gets sign and trailing blanks.
    out.tab(40).text("Page").number(3).text("|");
    out.endLine();
    out.endLine();
    // After a in column 5 the next free column is 6, so tab(6) adds nothing and b follows at once.
    // Now column 6 is taken, and the second tab(6) puts c on a line of its own.
    out.tab(5).text("a").tab(6).text("b").tab(6).text("c");
    out.endLine();
    ASSERT_EQ(device.pages().size(), 1u);
    const auto& lines = device.pages()[0];
    // Five endLine calls and the two tabs that went back make seven lines. ASSERT rather than
    // EXPECT, because the indexing below would read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], " INCOME" + std::string(34, ' ') + "EXPENSES");
    EXPECT_EQ(lines[1], " Total semi-annual income");
    EXPECT_EQ(lines[2], std::string(24, ' ') + "$1.00");
    EXPECT_EQ(lines[3], std::string(39, ' ') + "Page 3 |");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "    ab");
    EXPECT_EQ(lines[6], "     c");
}

// One line to print and the exact text expected for it. The test ends the line itself, so `print`
// must not.
struct FigureLineRow {
    const char* name;
    std::function<void(Printout&)> print;
    const char* rendered;
};

class FigureLines : public ::testing::TestWithParam<FigureLineRow> { };

// A figure is printed whole: it grows into the blanks on its left and pushes
// the rest of its line right only where those are too few.
TEST_P(FigureLines, EveryDigitStaysAndColumnsHoldWhereThereIsRoom)
{
    RecordingDevice device;
    Printout out(device);
    GetParam().print(out);
    out.endLine();
    ASSERT_EQ(device.pages().size(), 1u);
    ASSERT_EQ(device.pages()[0].size(), 1u) << "a wide figure never sends the rest of its line to the next";
    EXPECT_EQ(device.pages()[0][0], GetParam().rendered);
}

// A figure ends at the right edge of its field, which starts at the current column. In the first
// row the field covers columns 5 to 12: four blanks from the tab, three of padding, then the five
// characters of 12.50.
INSTANTIATE_TEST_SUITE_P(Rows, FigureLines,
    ::testing::Values(
        FigureLineRow { "FitsPaddedOnTheLeft", [](Printout& out) { out.tab(5).figure("12.50", 8); }, "       12.50" },
        FigureLineRow { "ExactWidth", [](Printout& out) { out.tab(2).figure("1,234.56", 8).text("|"); }, " 1,234.56|" },
        FigureLineRow { "GrowsIntoTheBlanksOnItsLeft",
            [](Printout& out) {
                // Seventeen characters in the field from 36 to 47 start at column 31 and still end
                // at 47, so the second figure keeps its own field, 50 to 61.
                out.tab(2).text("Total:").tab(36).figure("$1,234,567,890.00", 12);
                out.tab(50).figure("$.00", 12);
            },
            " Total:                       $1,234,567,890.00          $.00" },
        FigureLineRow { "KeepsOneBlankAfterTheTextBefore",
            [](Printout& out) { out.tab(2).text("Days").tab(9).figure("0.0019341852", 10).tab(19).figure("52.00", 7); },
            " Days 0.0019341852  52.00" },
        FigureLineRow { "PushesTheRestOfTheLineWhenThereIsNoRoom",
            [](Printout& out) {
                // The text ends in column 11 and one blank must stay, so the twelve characters run
                // from 13 to 24 instead of ending at 20. That is a push of 4, and the later tabs
                // move by the same 4: the text meant for column 36 starts at 40.
                out.tab(2).text("ABCDEFGHIJ").tab(12).figure("123456789012", 9);
                out.tab(25).figure("1.00", 9).tab(36).text("end");
            },
            " ABCDEFGHIJ 123456789012         1.00  end" },
        FigureLineRow { "RightAfterATextItFollowsIt",
            [](Printout& out) { out.tab(25).text("Net Annual Balance =").figure("$14,850,814.68", 13); },
            "                        Net Annual Balance = $14,850,814.68" },
        FigureLineRow {
            "GrowsUpToTheLeftMargin", [](Printout& out) { out.tab(2).figure("$1,500,000.00", 11); }, "$1,500,000.00" },
        FigureLineRow {
            "TwoFiguresSideBySide", [](Printout& out) { out.tab(2).figure("1000", 4).figure("10", 3); }, " 1000 10" },
        FigureLineRow { "TextAfterAWideFigure",
            [](Printout& out) {
                out.tab(2).text("Rate").tab(15).figure("1,234.125", 8).text("%").tab(29).figure("25", 4);
            },
            " Rate        1,234.125%       25" },
        FigureLineRow {
            "BlanksOnlyFigureIsPadding", [](Printout& out) { out.tab(3).figure("", 4).text("x"); }, "      x" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Printout, NegativeNumbersCarryTheirSign)
{
    RecordingDevice device;
    Printout out(device);
    out.text("n=").number(-4).text("|");
    out.endLine();
    EXPECT_EQ(device.pages()[0][0], "n=-4 |");
}

struct FontRow {
    const char* name;
    std::int16_t choice;
    bool refuse;
    int lines;
    const char* family;
};

class StartPrintoutFont : public ::testing::TestWithParam<FontRow> { };

TEST_P(StartPrintoutFont, SetsFontAndLinesPerPage)
{
    RecordingDevice device;
    device.refuseFonts(GetParam().refuse);
    Printout out(device);
    AppState state;
    state.printerFontChoice = GetParam().choice;
    StartPrintout(out, state);
    EXPECT_EQ(out.linesPerPage(), GetParam().lines);
    EXPECT_EQ(device.fontFamily(), GetParam().family);
    ASSERT_EQ(device.pages().size(), 1u);
    EXPECT_EQ(device.pages()[0], std::vector<std::string> { "" });
}

// A refused Courier New must also bring the page length back from 58 to 53, or pages would be
// counted for a font that is not in use. The value 7 stands for settings that name no font.
INSTANTIATE_TEST_SUITE_P(Rows, StartPrintoutFont,
    ::testing::ValuesIn(std::vector<FontRow> {
        { "standard_font", 0, false, 53, "" },
        { "courier_new", 1, false, 58, "Courier New" },
        { "other_value_is_standard", 7, false, 53, "" },
        { "refused_font_falls_back", 1, true, 53, "" },
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Printout, PageFooterAndEndLeaveNoBlankSheet)
{
    RecordingDevice device;
    Printout out(device);
    AppState state;
    StartPrintout(out, state);
    out.tab(2).text("body");
    out.endLine();
    // Prints two empty lines and the footer, then opens the next page with an empty line.
    // EndPrintout adds neither a footer nor a page, so the second page stops at its own text.
    out.breakPage();
    out.tab(2).text("second");
    out.endLine();
    EndPrintout(out);
    EXPECT_TRUE(device.ended());
    ASSERT_EQ(device.pages().size(), 2u);
    EXPECT_EQ(device.pages()[0], (std::vector<std::string> { "", " body", "", "", std::string(39, ' ') + "Page 1 " }));
    EXPECT_EQ(device.pages()[1], (std::vector<std::string> { "", " second" }));
    EXPECT_EQ(device.pageNumber(), 3);
}

// The page mechanism: a report's counted lines, the footer at a whole page,
// and the headings that open each later page.
struct PageRow {
    const char* name;
    std::int16_t font;
    bool refuseFont;
    int firstCount; // the count where the body starts
    int countAfter; // the count once a later page's headings are printed
    bool headings; // whether the report gives page headings
    int countedLines; // body lines " L1", " L2", ... then an uncounted " end"
    std::vector<std::vector<std::string>> pages;
};

const std::string kFooter1 = std::string(39, ' ') + "Page 1 ";
const std::string kFooter2 = std::string(39, ' ') + "Page 2 ";

class PrintoutPages : public ::testing::TestWithParam<PageRow> { };

TEST_P(PrintoutPages, BreaksAtAWholePageWithFooterAndHeadings)
{
    const PageRow& row = GetParam();
    RecordingDevice device;
    device.refuseFonts(row.refuseFont);
    Printout out(device);
    AppState state;
    state.printerFontChoice = row.font;
    StartPrintout(out, state);
    // The count need not match the lines really printed. Starting it near the limit brings the
    // break within a few lines and keeps the expected pages short.
    out.setLineCount(row.firstCount);
    if (row.headings)
        out.setPageHeadings([](Printout& page) { page.tab(2).text("H").endLine(); }, row.countAfter);
    for (int line = 1; line <= row.countedLines; ++line) {
        out.tab(2).text("L" + std::to_string(line));
        // Adds one to the count and breaks the page when the result is a multiple of the lines per
        // page. From 50 with 53 lines, L3 makes 53, so the footer follows it and L4 goes to the
        // next page.
        out.endCountedLine();
    }
    // endLine leaves the count alone. In the first row it stands at 52 here, and one more counted
    // line would have broken the page.
    out.tab(2).text("end");
    out.endLine();
    EndPrintout(out);
    EXPECT_EQ(device.pages(), row.pages);
}

// With 51 as the count after the headings, L2 and L3 are enough to fill the second page. Starting
// from 105, L1 makes 106, twice 53, so a later multiple breaks just as the first does. A break on
// the last counted line does not wait for another one.
INSTANTIATE_TEST_SUITE_P(Rows, PrintoutPages,
    ::testing::ValuesIn(std::vector<PageRow> {
        { "ShortOfAWholePageNoBreak", 0, false, 49, 6, true, 3, { { "", " L1", " L2", " L3", " end" } } },
        { "StandardFontBreaksAtFiftyThree", 0, false, 50, 6, true, 4,
            { { "", " L1", " L2", " L3", "", "", kFooter1 }, { "", " H", " L4", " end" } } },
        { "CourierBreaksAtFiftyEight", 1, false, 54, 6, true, 5,
            { { "", " L1", " L2", " L3", " L4", "", "", kFooter1 }, { "", " H", " L5", " end" } } },
        { "RefusedCourierBreaksAtFiftyThree", 1, true, 52, 6, true, 2,
            { { "", " L1", "", "", kFooter1 }, { "", " H", " L2", " end" } } },
        { "LaterPagesCountFromTheHeadings", 0, false, 52, 51, true, 4,
            { { "", " L1", "", "", kFooter1 }, { "", " H", " L2", " L3", "", "", kFooter2 },
                { "", " H", " L4", " end" } } },
        { "AnyWholeMultipleBreaks", 0, false, 105, 6, true, 2,
            { { "", " L1", "", "", kFooter1 }, { "", " H", " L2", " end" } } },
        { "LastCountedLineStillBreaks", 0, false, 52, 6, true, 1,
            { { "", " L1", "", "", kFooter1 }, { "", " H", " end" } } },
        { "WithoutHeadingsThePageOpensPlain", 0, false, 52, 6, false, 2,
            { { "", " L1", "", "", kFooter1 }, { "", " L2", " end" } } },
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Printout, BreakWithHeadingsOnlySkipsTheOpeningLineAndKeepsTheFont)
{
    RecordingDevice device;
    Printout out(device);
    AppState state;
    state.printerFontChoice = 1;
    StartPrintout(out, state);
    out.setPageHeadings([](Printout& page) { page.tab(2).text("H").endLine(); }, 7);
    out.setLineCount(30);
    // HeadingsOnly leaves out the empty line that opens a page, so H comes first on page two. Page
    // one still gets its footer, and the count goes from 30 to the 7 given with the headings.
    out.breakPage(Printout::Opening::HeadingsOnly);
    EXPECT_EQ(out.lineCount(), 7);
    EXPECT_EQ(out.linesPerPage(), 58);
    out.tab(2).text("listing");
    out.endLine();
    EndPrintout(out);
    EXPECT_EQ(
        device.pages(), (std::vector<std::vector<std::string>> { { "", "", "", kFooter1 }, { " H", " listing" } }));
}

// Page headings belong to one report. The break in the first run calls them once; EndPrintout
// drops them, so the break in the second run on the same Printout must leave `calls` at 1.
TEST(Printout, EndPrintoutDropsThePageHeadings)
{
    RecordingDevice device;
    Printout out(device);
    AppState state;
    int calls = 0;
    StartPrintout(out, state);
    out.setPageHeadings([&calls](Printout&) { ++calls; }, 6);
    out.breakPage();
    EndPrintout(out);
    StartPrintout(out, state);
    out.breakPage();
    EndPrintout(out);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace tv
