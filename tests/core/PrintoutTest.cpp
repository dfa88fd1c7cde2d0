#include "Printout.h"

#include <gtest/gtest.h>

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
