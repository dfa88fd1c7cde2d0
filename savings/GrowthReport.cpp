/*
 * Prints a finished growth calculation as a report: opening, title, inputs, a line a year and the
 * totals. Nothing is recalculated here, so the inputs and the table passed in must belong
 * together, or the page would contradict itself. The order of the calls matters, because the line
 * count and the later pages' headings have to be set up before the first year line is printed.
 */
#include "GrowthReport.h"

#include "Format.h"

#include <string>

namespace tv {

namespace {

// The rule is as long as kHeadings, 72 characters. From column 2 both end at 74, where the last
// figure field ends too (61 + 13).
const std::string kRule(72, '_');
constexpr const char* kHeadings = "Year        Annual Investment      Interest/Growth         Current Value";
constexpr const char* kYearMask = "###";
constexpr const char* kAmountMask = "####,,###.00";

// Lines the first page has used when the first year line follows: the header
// block and the six inputs. A later page's opening and headings take 6.
constexpr int kLinesBeforeFirstYear = 22;
constexpr int kLinesBeforeYearsOnLaterPages = 6;

void printHeadings(Printout& out)
{
    out.tab(2).text(kHeadings);
    out.endLine();
    out.tab(2).text(kRule);
    out.endLine();
    out.endLine();
}

// The unit follows the 14 wide field instead of being part of it, so figures with and without a
// percent sign share the same field.
void printInput(Printout& out, const char* label, const std::string& value, const char* unit = "")
{
    out.tab(2).text(label).tab(52).figure(value, 14).text(unit);
    out.endLine();
    out.endLine();
}

} // namespace

void PrintGrowthReport(Printout& out, const AppState& state, const std::string& header, const SavingsInputs& inputs,
    const GrowthTable& table)
{
    const std::string& symbol = state.currencySymbol;
    StartReport(out, state, header);

    out.tab(25).text("Investment Growth Calculation");
    out.endLine();
    out.endLine();
    out.endLine();

    printInput(out, "Amount of Lump Sum Invested at Start", symbol + Format(inputs.lumpSum, "##,,###.00"));
    printInput(out, "Annual Amount Invested each Year", symbol + Format(inputs.annualAmount, "##,,###.00"));
    printInput(out, "Increase the annual Investment Rate by", Format(inputs.increase, "###.00"), "%");
    printInput(out, "Annual Interest/Growth Rate(%)", Format(inputs.rate, "###.00"), "%");
    printInput(out, "Time in Years", Format(inputs.years, "###"));
    printInput(out, "Adjust for Annual Inflation Rate(%)", Format(inputs.inflation, "###.00"), "%");

    out.endLine();
    printHeadings(out);
    // The first page's headings were printed directly above, so the count is set here by hand and
    // the year lines go on from 22. The callback registered next is for the pages after it.
    out.setLineCount(kLinesBeforeFirstYear);
    out.setPageHeadings(
        [](Printout& page) {
            page.endLine();
            page.endLine();
            printHeadings(page);
        },
        kLinesBeforeYearsOnLaterPages);

    for (const GrowthRow& row : table.years) {
        // The fields end where their headings end: the invested amount at 17 + 14 = 31, which is 2
        // plus the 29 characters of kHeadings up to that point. Tabs, widths and kHeadings must
        // change together.
        out.tab(2).figure(Format(Money::fromWhole(row.year), kYearMask), 3);
        out.tab(17).figure(Format(row.invested, kAmountMask), 14);
        out.tab(39).figure(Format(row.growth, kAmountMask), 13);
        out.tab(61).figure(Format(row.value, kAmountMask), 13);
        out.endCountedLine();
    }

    out.tab(2).text(kRule);
    out.endLine();
    out.endLine();
    const GrowthRow& totals = table.totals;
    out.tab(2).text("Total:");
    // The symbol counts towards the field width: $1,234.00 takes 9 of the 14 places.
    out.tab(17).figure(symbol + Format(totals.invested, kAmountMask), 14);
    out.tab(39).figure(symbol + Format(totals.growth, kAmountMask), 13);
    out.tab(61).figure(symbol + Format(totals.value, kAmountMask), 13);
    out.endLine();
    EndPrintout(out);
}

} // namespace tv
