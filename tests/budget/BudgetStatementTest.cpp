/*
 * Prints budget statements to a RecordingDevice and compares the recorded pages with the expected
 * lines. The Statement fixture holds the state, both lists and the header, and its print method
 * looks up a period and hands everything to PrintBudgetStatement. Expected lines are built by at,
 * which places texts at 1-based columns. Beyond the full layout, the tests cover descriptions with
 * accents, captions too long for their column, page breaks in two fonts and a total that
 * overflows.
 */
#include "BudgetStatement.h"
#include "MoneyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::M;

// A line as the recording device renders it: each text at its column.
std::string at(std::initializer_list<std::pair<int, std::string>> parts)
{
    // Parts must come from left to right. With INCOME at 2 and EXPENSES at 42, one blank is put
    // first and 34 between them; a text whose column is already passed is joined on without a gap.
    std::string line;
    for (const auto& [column, text] : parts) {
        if (static_cast<int>(line.size()) < column - 1)
            line.append(static_cast<std::size_t>(column - 1) - line.size(), ' ');
        line += text;
    }
    return line;
}

const std::string kHeading1 = "Description of the         Amount of    Description of the            Amount";
const std::string kHeading2 = "source of income           payment      purpose for the expense       to pay";
// Round brackets are needed: with braces the string would hold two characters, not 76 underscores.
const std::string kRule(76, '_');

class Statement : public ::testing::Test {
protected:
    AppState state;
    BudgetList income;
    BudgetList expenses;
    RecordingDevice device;
    std::string header = "Smith family, 2027";

    Statement() { state.printerFontChoice = 1; }
    void print(const char* periodText)
    {
        // The result is used unchecked, so callers must pass the exact padded drop-down text.
        const PeriodChoice* period = FindPeriod(periodText);
        PrintBudgetStatement(device, state, header,
            { income, expenses, period->divisor, std::string(period->incomeCaption),
                std::string(period->expenseCaption) });
    }
    void fill(BudgetList& list, int count, const char* prefix)
    {
        // Each record is worth 120 a year, which is 10.00 in a monthly statement.
        for (int i = 1; i <= count; ++i)
            list.add(prefix + std::to_string(i), M("10"), M("12"));
    }
};

TEST_F(Statement, WholeLayoutWithTheShorterListPaddedByZeroAmounts)
{
    income.add("Salary", M("3000"), M("12"));
    income.add("A description longer than twenty-five", M("50"), M("12"));
    income.add("Consulting", M("1234567.89"), M("12"));
    fill(expenses, 5, "Expense ");
    print("      Monthly");

    ASSERT_EQ(device.pages().size(), 1u);
    // Descriptions are cut to 25 characters, and a wide amount keeps its right edge at column 37
    // by starting one column earlier. The totals are monthly, but the net balance is annual:
    // 14,851,414.68 of income less 600.00 of expenses.
    const std::vector<std::string> expected = {
        "",
        at({ { 2, "Smith family, 2027" } }),
        "",
        at({ { 32, "BUDGET STATEMENT" } }),
        "",
        at({ { 2, "INCOME" }, { 42, "EXPENSES" } }),
        at({ { 2, "______" }, { 42, "________" } }),
        "",
        at({ { 2, kHeading1 } }),
        at({ { 2, kHeading2 } }),
        at({ { 2, kRule } }),
        "",
        at({ { 2, "Salary" }, { 27, "   3,000.00" }, { 42, "Expense 1" }, { 67, "      10.00" } }),
        at({ { 2, "A description longer than" }, { 27, "      50.00" }, { 42, "Expense 2" }, { 67, "      10.00" } }),
        at({ { 2, "Consulting" }, { 26, "1,234,567.89" }, { 42, "Expense 3" }, { 67, "      10.00" } }),
        at({ { 2, "" }, { 27, "        .00" }, { 42, "Expense 4" }, { 67, "      10.00" } }),
        at({ { 2, "" }, { 27, "        .00" }, { 42, "Expense 5" }, { 67, "      10.00" } }),
        at({ { 2, kRule } }),
        "",
        at({ { 2, "Total monthly income" }, { 25, "$1,237,617.89" }, { 42, "Total monthly expense" },
            { 65, "       $50.00" } }),
        "",
        "",
        at({ { 25, "Net Annual Balance = $14,850,814.68" } }),
    };
    EXPECT_EQ(device.pages()[0], expected);
    EXPECT_TRUE(device.ended());
    EXPECT_EQ(device.fontFamily(), "Courier New");
}

TEST_F(Statement, DescriptionsInTheWindowsCodePagePrintAsTheirCharacters)
{
    // 30 characters in the code page, one byte each: cut to 25 characters.
    income.add("Caf\xE9 cr\xE8me and \x80 savings, more", M("10"), M("12"));
    print("      Monthly");
    ASSERT_EQ(device.pages().size(), 1u);
    // The cut counts characters, not bytes: these 25 characters take 29 bytes in UTF-8.
    const std::string shown = "Caf\xC3\xA9 cr\xC3\xA8me and \xE2\x82\xAC savings,";
    EXPECT_EQ(device.pages()[0][12].substr(0, shown.size() + 2), " " + shown + " ");
}

TEST_F(Statement, SemiannualCaptionsPushTheirTotalsToTheNextLine)
{
    income.add("Salary", M("3000"), M("12"));
    expenses.add("Rent", M("800"), M("12"));
    print("   Semiannual");
    const auto& page = device.pages().at(0);
    // The search starts at the first body row, because the same rule also stands under the column
    // headings.
    const auto rule = std::find(page.begin() + 12, page.end(), at({ { 2, kRule } }));
    ASSERT_NE(rule, page.end());
    const std::vector<std::string> tail(rule, page.end());
    // The income caption fills columns 2 to 25 and its total would start at 25, so the total moves
    // down a line; the expense caption does the same at column 65. Totals are halved, the balance
    // is not.
    const std::vector<std::string> expected = {
        at({ { 2, kRule } }),
        "",
        at({ { 2, "Total semi-annual income" } }),
        at({ { 25, "   $18,000.00" }, { 42, "Total semi-annual expense" } }),
        at({ { 65, "    $4,800.00" } }),
        "",
        "",
        at({ { 25, "Net Annual Balance =   $26,400.00" } }),
    };
    EXPECT_EQ(tail, expected);
}

struct PageRow {
    const char* name;
    std::int16_t font;
    int rows;
    std::vector<int> rowsPerPage;
};

class StatementPages : public Statement, public ::testing::WithParamInterface<PageRow> { };

TEST_P(StatementPages, BreakAfterTheRowsThatFitWithAPageFooter)
{
    const PageRow& row = GetParam();
    state.printerFontChoice = row.font;
    fill(income, row.rows, "Income ");
    // The shorter expense list leaves the number of rows to the income list, whose lines are the
    // ones counted below.
    fill(expenses, row.rows / 2, "Expense ");
    print("       Annual");

    const auto& pages = device.pages();
    ASSERT_EQ(pages.size(), row.rowsPerPage.size());
    int printed = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        int bodyRows = 0;
        for (const std::string& line : pages[p])
            if (line.rfind(" Income ", 0) == 0)
                ++bodyRows;
        EXPECT_EQ(bodyRows, row.rowsPerPage[p]) << "page " << p + 1;
        printed += bodyRows;
        const bool last = p + 1 == pages.size();
        if (!last) {
            EXPECT_EQ(pages[p].back(), at({ { 40, "Page " + std::to_string(p + 1) + " " } }));
            EXPECT_EQ(pages[p][pages[p].size() - 2], "");
            EXPECT_EQ(pages[p][pages[p].size() - 3], "");
        } else {
            EXPECT_EQ(pages[p].back().find("Net Annual Balance ="), 24u) << "no footer on the last page";
        }
        if (p > 0) {
            const std::vector<std::string> top(pages[p].begin(), pages[p].begin() + 7);
            EXPECT_EQ(top,
                (std::vector<std::string> {
                    "", "", "", at({ { 2, kHeading1 } }), at({ { 2, kHeading2 } }), at({ { 2, kRule } }), "" }));
        }
    }
    EXPECT_EQ(printed, row.rows);
    // The first page is exactly a page of lines (58 in Courier New, 53 otherwise), its footer included.
    EXPECT_EQ(pages[0].size(), row.font == 1 ? 58u : 53u);
}

// Twelve heading lines, 43 rows and three footer lines make the 58 of the first Courier page; 38
// rows make 53. Later pages repeat only the column headings and so hold more rows. A last page
// with 0 rows carries just the totals, which no longer fit below 43 rows.
INSTANTIATE_TEST_SUITE_P(LinesPerPage, StatementPages,
    ::testing::Values(PageRow { "FortyThreeFillTheFirstCourierPage", 1, 43, { 43, 0 } },
        PageRow { "FortyFourAtFiftyEightLinesNeedASecondPage", 1, 44, { 43, 1 } },
        PageRow { "SecondCourierPageHoldsFifty", 1, 94, { 43, 50, 1 } },
        PageRow { "StandardFontFirstPageHoldsThirtyEight", 0, 39, { 38, 1 } },
        PageRow { "StandardFontLaterPagesHoldFortyFive", 0, 84, { 38, 45, 1 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Statement, TotalOutsideTheMoneyRangePrintsNothing)
{
    // Each amount fits by itself, so both adds succeed, but their sum is one raw unit above the
    // largest 64-bit value. The total must fail before a page is started.
    const Money half = Money::fromRaw(std::numeric_limits<std::int64_t>::max() / 2 + 1);
    income.add("a", half, M("1"));
    income.add("b", half, M("1"));
    EXPECT_THROW(print("       Annual"), std::overflow_error);
    EXPECT_TRUE(device.pages().empty());
}

} // namespace
} // namespace tv
