/*
 * Prints growth reports to a recording device and compares the captured pages line by line. The
 * fixture holds the inputs, the application state and the device, and print() runs the calculation
 * and the report on them. The tests fix the column layout, where a page breaks for each font, and
 * how the totals block follows the last year. Line positions rest on the first page's 22 lines
 * before year 1.
 */
#include "GrowthEngine.h"
#include "GrowthReport.h"
#include "Printout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

// The rule and the headings return at the top of later pages, so the tests share them.
const std::string kRule = " " + std::string(72, '_');
const std::string kHeadings = " Year        Annual Investment      Interest/Growth         Current Value";

class GrowthReport : public ::testing::Test {
protected:
    AppState state;
    SavingsInputs inputs {};
    RecordingDevice device;

    // Lump sum, increase and inflation stay at zero, and a test changes only what it needs before
    // it calls print().
    void SetUp() override
    {
        inputs.annualAmount = Money::fromWhole(1000);
        inputs.rate = Money::fromWhole(20);
        inputs.years = Money::fromWhole(25);
    }

    // The returned reference points into the fixture's device, so it stays valid after the local
    // printout is gone. Call it once per test, because the device is not replaced between calls.
    const std::vector<std::vector<std::string>>& print()
    {
        const GrowthResult result = CalculateGrowth(inputs);
        EXPECT_EQ(result.outcome, GrowthOutcome::Calculated);
        Printout out(device);
        PrintGrowthReport(out, state, "Retirement plan", inputs, result.table);
        EXPECT_TRUE(device.ended());
        return device.pages();
    }
};

TEST_F(GrowthReport, TwentyFiveYearsFitOnePage)
{
    inputs.increase = Money::fromWhole(5);
    inputs.inflation = Money::fromWhole(-3);
    const auto& pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> head = {
        "",
        " Retirement plan",
        "",
        "                        Investment Growth Calculation",
        "",
        "",
        " Amount of Lump Sum Invested at Start                        $.00",
        "",
        " Annual Amount Invested each Year                       $1,000.00",
        "",
        " Increase the annual Investment Rate by                      5.00%",
        "",
        " Annual Interest/Growth Rate(%)                             20.00%",
        "",
        " Time in Years                                                 25",
        "",
        " Adjust for Annual Inflation Rate(%)                        -3.00%",
        "",
        "",
        kHeadings,
        kRule,
        "",
        "   1                  1,000.00               200.00              1,236.00",
        "   2                  1,050.00               457.20              2,825.50",
    };
    const auto& page = pages.front();
    // This must stop the test when the page is too short, since the lines below index into it
    // directly.
    ASSERT_GE(page.size(), head.size() + 25);
    for (std::size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(page[i], head[i]) << "line " << i;
    // Year n stands at index 21 + n, which puts year 25 at index 46.
    EXPECT_EQ(page[22 + 24].substr(0, 4), "  25");
    // After the 25 years come three more lines: the rule, an empty line and the totals.
    ASSERT_EQ(page.size(), 22u + 25 + 3);
    EXPECT_EQ(page[47], kRule);
    EXPECT_EQ(page[48], "");
    EXPECT_EQ(page[49].substr(0, 7), " Total:");
    // A report that fits on one page carries no page number.
    for (const std::string& line : page)
        EXPECT_EQ(line.find("Page"), std::string::npos) << line;
}

// The 22 lines before year 1 leave room for 31 years in 53 lines. Two empty lines and the page
// number follow, which makes 56 lines on the first page.
TEST_F(GrowthReport, SecondPageStartsWithYear32At53Lines)
{
    inputs.years = Money::fromWhole(40);
    const auto& pages = print();
    ASSERT_EQ(pages.size(), 2u);
    const auto& first = pages[0];
    ASSERT_EQ(first.size(), 53u + 3);
    EXPECT_EQ(first[52].substr(0, 4), "  31");
    EXPECT_EQ(first[53], "");
    EXPECT_EQ(first[54], "");
    EXPECT_EQ(first[55], std::string(39, ' ') + "Page 1 ");
    const auto& second = pages[1];
    const std::vector<std::string> top = { "", "", "", kHeadings, kRule, "" };
    for (std::size_t i = 0; i < top.size(); ++i)
        EXPECT_EQ(second[i], top[i]) << "line " << i;
    // Six lines stand above the years here, so year 32 is at index 6, year 40 at index 14 and the
    // closing rule at index 15.
    EXPECT_EQ(second[6].substr(0, 4), "  32");
    EXPECT_EQ(second[6 + 8].substr(0, 4), "  40");
    EXPECT_EQ(second[15], kRule);
    EXPECT_EQ(second.back().substr(0, 7), " Total:");
}

TEST_F(GrowthReport, CourierFontHolds36YearsOnTheFirstPage)
{
    state.printerFontChoice = 1;
    inputs.years = Money::fromWhole(50);
    const auto& pages = print();
    EXPECT_EQ(device.fontFamily(), "Courier New");
    ASSERT_EQ(pages.size(), 2u);
    // This font gives 5 more lines, so year 36 is at index 57, and the second page starts with
    // year 37.
    EXPECT_EQ(pages[0][22 + 35].substr(0, 4), "  36");
    EXPECT_EQ(pages[0].back(), std::string(39, ' ') + "Page 1 ");
    EXPECT_EQ(pages[1][6].substr(0, 4), "  37");
    EXPECT_EQ(pages[1].back().substr(0, 7), " Total:");
}

TEST_F(GrowthReport, BreakAfterTheLastYearStillPrintsTotalsUnderHeadings)
{
    // 31 years fill the first page exactly, so the break falls between the last year and its
    // totals.
    inputs.years = Money::fromWhole(31);
    const auto& pages = print();
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> second = { "", "", "", kHeadings, kRule, "", kRule, "" };
    // The one extra line is the totals line, which is not compared because its figures are not the
    // subject here.
    ASSERT_EQ(pages[1].size(), second.size() + 1);
    for (std::size_t i = 0; i < second.size(); ++i)
        EXPECT_EQ(pages[1][i], second[i]) << "line " << i;
}

TEST_F(GrowthReport, TotalsCarryTheSymbolAndATooLongValueGrowsToTheLeft)
{
    inputs.lumpSum = Money::fromWhole(10'000'000);
    // With no annual amount and no growth the lump sum fills the three wide columns alone, so the
    // long figure appears in both the row and the totals.
    inputs.annualAmount = Money();
    inputs.rate = Money();
    inputs.years = Money::fromWhole(1);
    const auto& pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const auto& page = pages[0];
    EXPECT_EQ(page[6], " Amount of Lump Sum Invested at Start              $10,000,000.00");
    EXPECT_EQ(page[22], "   1             10,000,000.00                  .00         10,000,000.00");
    // "$10,000,000.00" is 14 characters: the 13-wide value column grows one to the left.
    EXPECT_EQ(page.back(), " Total:         $10,000,000.00                 $.00        $10,000,000.00");
}

} // namespace
} // namespace tv
