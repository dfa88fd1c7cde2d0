/*
 * Checks the printed mortgage table line by line against a recording device that keeps each page
 * as a list of strings. The fixture fills a request, has the engine calculate it and prints the
 * result, and the tests compare lines by their position on the page. Covered are the fixed block
 * at the top, page breaks, yearly and dated tables, the totals and the list of applied extra
 * payments. A separate parameterized suite varies term, font and extra payment count to see that
 * the last page holds the totals.
 */
#include "Format.h"
#include "MortgageEngine.h"
#include "MortgagePrintout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tv {
namespace {

// A line as the device renders it: each text starting at its column.
std::string Placed(std::initializer_list<std::pair<int, std::string>> parts)
{
    std::string line;
    for (const auto& [column, text] : parts) {
        // Columns count from 1, so text at column 13 follows 12 characters. The resize pads a
        // short line with blanks but also cuts a line that is already longer, so parts must come
        // in rising column order and must not overlap.
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

// One blank and 75 underscores end at column 76, where the last money column also ends: it starts
// at 65 and is 12 wide.
const std::string kRuleLine = " " + std::string(75, '_');
const std::string kHeading1 = "  Payment    Interest   Principal     Remaining    Cumulative     Cumulative";

class MortgagePrintoutTest : public ::testing::Test {
protected:
    AppState state;
    RecordingDevice device;
    MortgageRequest request;
    MortgageResult result;
    std::string header = "Smith house";

    // Overwrites mode and date settings of the request and keeps the rest, so a test sets
    // frequency and extras beforehand. A calculation fault ends this helper before anything is
    // printed.
    void print(TableMode mode, bool dates = false)
    {
        request.mode = mode;
        request.showDates = dates;
        request.firstPayDate = QDate(2027, 1, 31);
        result = CalculateMortgage(request);
        ASSERT_EQ(result.fault, CalcFault::None);
        layout();
    }
    // Prints the stored result without calculating again, which lets a test alter the result
    // first.
    void layout()
    {
        Printout out(device);
        PrintMortgageTable(out, state, header, request, result);
    }
    const std::vector<std::string>& page(std::size_t i) const { return device.pages().at(i); }
    std::string tableLine(int r, const std::string& first) const
    {
        // The expected figures come from the engine's own row, so these lines check placement and
        // formatting, not the arithmetic.
        const AmortRow& row = result.rows[static_cast<std::size_t>(r)];
        auto money = [](Money v, int width) { return RightAlign(Format(v, "####,,###.00"), width); };
        return Placed({ { 2, first }, { 13, money(row.interest, 9) }, { 25, money(row.principal, 9) },
            { 36, money(row.balance, 12) }, { 50, money(row.cumInterest, 12) }, { 65, money(row.cumPrincipal, 12) } });
    }
};

TEST_F(MortgagePrintoutTest, FixedBlockAndEveryPaymentOnPages)
{
    print(TableMode::EveryPayment);
    // The 300 payments take 29 lines on the first page and 46 on each full page after it: 29 + 5 *
    // 46 = 259, which leaves 41 for the seventh.
    ASSERT_EQ(device.pages().size(), 7u);
    ASSERT_TRUE(device.ended());
    const auto& first = page(0);
    EXPECT_EQ(first[0], "");
    EXPECT_EQ(first[1], " Smith house");
    EXPECT_EQ(first[3], Placed({ { 32, " Mortgage Table" } }));
    EXPECT_EQ(first[4], kRuleLine);
    EXPECT_EQ(first[6], " Principal      Annual        Amortization   Interest           Frequency");
    EXPECT_EQ(first[10],
        Placed({ { 2, "$100,000.00" }, { 15, "  10.125%" }, { 29, "  25" }, { 40, "         Monthly" },
            { 61, "         Monthly" } }));
    EXPECT_EQ(first[13], " Days   Interest    No. of     No. years  Principal   Total paid    Total of");
    // The period rate is 10.125% / 12 = 0.0084375. The total paid is the principal plus the
    // interest of 175,258.20, not 300 times the rounded payment, which would give 275,259.00.
    EXPECT_EQ(first[17],
        Placed({ { 2, "Normal" }, { 9, " 0.0084375" }, { 19, "  12.00" }, { 31, " 25.00" }, { 40, "   $917.53" },
            { 53, " $275,258.20" }, { 65, "        $.00" } }));
    EXPECT_EQ(first[20], kHeading1);
    EXPECT_EQ(first[21], " No. Year     Payment     Payment       Balance      Interest      Principal");
    EXPECT_EQ(first[24], tableLine(1, "   1  1"));
    // The first break follows the 29th table line, at line 53 of the report.
    EXPECT_EQ(first[52], tableLine(29, "  29  3"));
    ASSERT_EQ(first.size(), 56u);
    EXPECT_EQ(first[55], Placed({ { 40, "Page 1 " } }));

    const auto& second = page(1);
    EXPECT_EQ(second[2], kHeading1);
    EXPECT_EQ(second[6], tableLine(30, "  30  3"));
    EXPECT_EQ(second[51], tableLine(75, "  75  7"));
    EXPECT_EQ(second.back(), Placed({ { 40, "Page 2 " } }));

    const auto& last = page(6);
    // The last page starts with payment 260 at index 6, so payment 300 stands 40 lines further
    // down.
    EXPECT_EQ(last[6 + 40], tableLine(300, " 300 25"));
    EXPECT_EQ(last[47], kRuleLine);
    EXPECT_EQ(
        last[49], Placed({ { 2, "Total:" }, { 36, "        $.00" }, { 50, " $175,258.20" }, { 65, " $100,000.00" } }));
}

TEST_F(MortgagePrintoutTest, AnnualTableOneLinePerYear)
{
    print(TableMode::Yearly);
    ASSERT_EQ(device.pages().size(), 1u);
    const auto& p = page(0);
    EXPECT_EQ(p[21], "   Year       Payment     Payment       Balance      Interest      Principal");
    EXPECT_EQ(p[24], tableLine(1, "    1"));
    // In a yearly table one row stands for one year, so 25 years fill indexes 24 to 48 and the
    // rule follows directly.
    EXPECT_EQ(p[48], tableLine(25, "   25"));
    EXPECT_EQ(p[49], kRuleLine);
}

TEST_F(MortgagePrintoutTest, DatesInBothTables)
{
    request.frequency = PaymentFrequency::Semimonthly;
    print(TableMode::EveryPayment, true);
    EXPECT_EQ(page(0)[21], "    Date      Payment     Payment       Balance      Interest      Principal");
    EXPECT_EQ(page(0)[24], tableLine(1, "1/31/27"));
    EXPECT_EQ(page(0)[25], tableLine(2, "2/14/27"));
    // February 2027 has no 31st, so the month-end payment falls on the 28th.
    EXPECT_EQ(page(0)[26], tableLine(3, "2/28/27"));
    // Two of these half-month periods compound to the monthly rate: 1.00420989 squared is about
    // 1.0084375. The comparison stops at column 25, before the term and the amounts.
    EXPECT_EQ(page(0)[17].substr(0, 25), Placed({ { 2, "365" }, { 9, "0.00420989" }, { 19, "  24.00" } }));

    // A fresh device makes page(0) the first page of the second printout.
    device = RecordingDevice();
    request.frequency = PaymentFrequency::Monthly;
    print(TableMode::Yearly, true);
    EXPECT_EQ(page(0)[21], "    Date      Payment     Payment       Balance      Interest      Principal");
    EXPECT_EQ(page(0)[25], tableLine(2, "1/31/28"));
}

TEST_F(MortgagePrintoutTest, AppliedExtraPaymentsFollowTheTotals)
{
    request.extras.amount[3] = Money::fromWhole(5000);
    request.extras.amount[5] = Money::fromWhole(900000); // too large: never listed
    request.extraPayCount = 2;
    print(TableMode::Yearly);
    const auto& p = page(0);
    // A match of rfind at position 0 is a prefix test. The lines after it are then addressed
    // relative to the totals, wherever the table ends.
    const auto total
        = std::find_if(p.begin(), p.end(), [](const std::string& l) { return l.rfind(" Total:", 0) == 0; });
    ASSERT_NE(total, p.end());
    ASSERT_GE(p.end() - total, 5);
    EXPECT_EQ(total[1], "");
    EXPECT_EQ(total[2], " Additional  Payments     Applied");
    EXPECT_EQ(total[3], "");
    EXPECT_EQ(total[4], " Year     3              5,000.00");
    EXPECT_EQ(total[5], "");
    // The count includes the totals line itself, so nothing follows the blank line after year 3
    // and year 5 is absent.
    EXPECT_EQ(p.end() - total, 6);
}

TEST_F(MortgagePrintoutTest, ListingPastLine57StartsANewPage)
{
    request.extras.amount[3] = Money::fromWhole(5000);
    request.extras.amount[4] = Money::fromWhole(5000);
    request.extraPayCount = 2;
    print(TableMode::EveryPayment);
    // The totals are those of the whole table; 74 table lines end at line 52 of the second page: 52 + 2 + 4 > 57.
    result.tableRows = 74;
    // Calling layout instead of print keeps the altered row count, which a new calculation would
    // replace.
    device = RecordingDevice();
    layout();
    ASSERT_EQ(device.pages().size(), 3u);
    // The dollar sign is joined to the number before aligning, so it sits directly against the
    // first digit. The figures come from the last entry of rows, not from row 74.
    EXPECT_EQ(page(1)[page(1).size() - 4],
        Placed({ { 2, "Total:" }, { 36, RightAlign("$" + Format(result.rows.back().balance, "####,,###.00"), 12) },
            { 50, RightAlign("$" + Format(result.rows.back().cumInterest, "####,,###.00"), 12) },
            { 65, RightAlign("$" + Format(result.rows.back().cumPrincipal, "####,,###.00"), 12) } }));
    EXPECT_EQ(page(1).back(), Placed({ { 40, "Page 2 " } }));
    const auto& third = page(2);
    EXPECT_EQ(third[0], "");
    EXPECT_EQ(third[1], kHeading1);
    // The list moves to the new page as a whole, below repeated column headings, instead of being
    // split after its first lines.
    EXPECT_EQ(third[6], " Additional  Payments     Applied");
    EXPECT_EQ(third[8], " Year     3              5,000.00");
    EXPECT_EQ(third[9], " Year     4              5,000.00");
}

struct LastPageRow {
    const char* name;
    int years;
    std::int16_t font;
    // The request holds no extra amounts, so a count above zero must not produce a list or reserve
    // space that pushes the totals away.
    int extraPayCount; // years counted with an amount, none of them applied
};

class LastPage : public ::testing::TestWithParam<LastPageRow> { };

// Whatever the length of the table, the last page holds the totals: a
// printout never ends on a page of headings only.
TEST_P(LastPage, HoldsTheTotalsAndNeverHeadingsAlone)
{
    AppState state;
    state.printerFontChoice = GetParam().font;
    RecordingDevice device;
    MortgageRequest request;
    request.inputs.years = Money::fromWhole(GetParam().years);
    request.mode = TableMode::EveryPayment;
    request.extraPayCount = GetParam().extraPayCount;
    const MortgageResult result = CalculateMortgage(request);
    ASSERT_EQ(result.fault, CalcFault::None);
    Printout out(device);
    PrintMortgageTable(out, state, "Smith house", request, result);
    const auto& last = device.pages().back();
    EXPECT_NE(std::find_if(last.begin(), last.end(), [](const std::string& l) { return l.rfind(" Total:", 0) == 0; }),
        last.end());
    // The heading of the extra payments must be missing from each page, not just the last, because
    // no amount was applied.
    for (const auto& page : device.pages())
        for (const auto& line : page)
            EXPECT_EQ(line.find("Additional"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, LastPage,
    ::testing::Values(LastPageRow { "TwentyFourYearsInCourierNew", 24, 1, 0 },
        LastPageRow { "TwentyFourYearsWithAStaleCount", 24, 1, 3 },
        LastPageRow { "TwentyFourYearsInTheStandardFont", 24, 0, 2 },
        LastPageRow { "TwentyFiveYearsInCourierNew", 25, 1, 1 },
        LastPageRow { "ThirtyYearsInTheStandardFont", 30, 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
