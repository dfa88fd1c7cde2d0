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
    out.tab(5).text("a").tab(6).text("b").tab(6).text("c");
    out.endLine();
    ASSERT_EQ(device.pages().size(), 1u);
    const auto& lines = device.pages()[0];
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], " INCOME" + std::string(34, ' ') + "EXPENSES");
    EXPECT_EQ(lines[1], " Total semi-annual income");
    EXPECT_EQ(lines[2], std::string(24, ' ') + "$1.00");
    EXPECT_EQ(lines[3], std::string(39, ' ') + "Page 3 |");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "    ab");
    EXPECT_EQ(lines[6], "     c");
}

struct FigureLineRow {
    const char* name;
    std::function<void(Printout&)> print;
    const char* rendered;
};

class FigureLines : public ::testing::TestWithParam<FigureLineRow> {};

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

INSTANTIATE_TEST_SUITE_P(
    Rows, FigureLines,
    ::testing::Values(
        FigureLineRow{"FitsPaddedOnTheLeft", [](Printout& out) { out.tab(5).figure("12.50", 8); },
                      "       12.50"},
        FigureLineRow{"ExactWidth", [](Printout& out) { out.tab(2).figure("1,234.56", 8).text("|"); },
                      " 1,234.56|"},
        FigureLineRow{"GrowsIntoTheBlanksOnItsLeft",
                      [](Printout& out) {
                          out.tab(2).text("Total:").tab(36).figure("$1,234,567,890.00", 12);
                          out.tab(50).figure("$.00", 12);
                      },
                      " Total:                       $1,234,567,890.00          $.00"},
        FigureLineRow{"KeepsOneBlankAfterTheTextBefore",
                      [](Printout& out) {
                          out.tab(2).text("Days").tab(9).figure("0.0019341852", 10).tab(19).figure("52.00", 7);
                      },
                      " Days 0.0019341852  52.00"},
        FigureLineRow{"PushesTheRestOfTheLineWhenThereIsNoRoom",
                      [](Printout& out) {
                          out.tab(2).text("ABCDEFGHIJ").tab(12).figure("123456789012", 9);
                          out.tab(25).figure("1.00", 9).tab(36).text("end");
                      },
                      " ABCDEFGHIJ 123456789012         1.00  end"},
        FigureLineRow{"RightAfterATextItFollowsIt",
                      [](Printout& out) {
                          out.tab(25).text("Net Annual Balance =").figure("$14,850,814.68", 13);
                      },
                      "                        Net Annual Balance = $14,850,814.68"},
        FigureLineRow{"GrowsUpToTheLeftMargin", [](Printout& out) { out.tab(2).figure("$1,500,000.00", 11); },
                      "$1,500,000.00"},
        FigureLineRow{"TwoFiguresSideBySide",
                      [](Printout& out) { out.tab(2).figure("1000", 4).figure("10", 3); }, " 1000 10"},
        FigureLineRow{"TextAfterAWideFigure",
                      [](Printout& out) {
                          out.tab(2).text("Rate").tab(15).figure("1,234.125", 8).text("%").tab(29).figure("25", 4);
                      },
                      " Rate        1,234.125%       25"},
        FigureLineRow{"BlanksOnlyFigureIsPadding",
                      [](Printout& out) { out.tab(3).figure("", 4).text("x"); }, "      x"}),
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

class StartPrintoutFont : public ::testing::TestWithParam<FontRow> {};

TEST_P(StartPrintoutFont, SetsFontAndLinesPerPage)
{
    RecordingDevice device;
    device.refuseFonts(GetParam().refuse);
    Printout out(device);
    AppState state;
    state.PrtFontChoice = GetParam().choice;
    state.LinesPerPage = 0;
    StartPrintout(out, state);
    EXPECT_EQ(state.LinesPerPage, GetParam().lines);
    EXPECT_EQ(device.fontFamily(), GetParam().family);
    ASSERT_EQ(device.pages().size(), 1u);
    EXPECT_EQ(device.pages()[0], std::vector<std::string>{""});
}

INSTANTIATE_TEST_SUITE_P(Rows, StartPrintoutFont,
    ::testing::ValuesIn(std::vector<FontRow>{
        {"standard_font", 0, false, 53, ""},
        {"courier_new", 1, false, 58, "Courier New"},
        {"other_value_is_standard", 7, false, 53, ""},
        {"refused_font_falls_back", 1, true, 53, ""},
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
    PrintPageFooter(out, state);
    out.tab(2).text("second");
    out.endLine();
    EndPrintout(out);
    EXPECT_TRUE(device.ended());
    ASSERT_EQ(device.pages().size(), 2u);
    EXPECT_EQ(device.pages()[0],
              (std::vector<std::string>{"", " body", "", "", std::string(39, ' ') + "Page 1 "}));
    EXPECT_EQ(device.pages()[1], (std::vector<std::string>{"", " second"}));
    EXPECT_EQ(device.pageNumber(), 3);
}

} // namespace
} // namespace tv
