/*
 * Builds one long text for the quick help from fixed tables: two opening lines, then the worked
 * examples, then the notes, then an End mark. The line breaks are data as much as the words are,
 * because the planner places its input boxes by the line numbers in kHelpLineOfInput, which the
 * first example must meet. The currency symbol is filled in while the text is put together, so the
 * tables hold a placeholder instead.
 */
#include "SavingsHelp.h"

#include <array>
#include <string_view>
#include <vector>

namespace tv {

namespace {

constexpr std::string_view kBreak = "\r\n";
constexpr std::string_view kSymbol = "{symbol}";

// A worked example: the six input values, each on the line level with its
// box, then the lines that explain it.
struct WorkedExample {
    // Held in the order of kHelpLineOfInput: lump sum, annual amount, increase, rate, inflation,
    // years. The leading blanks are part of the text and line the figures up in a fixed pitch.
    std::array<const char*, 6> values;
    std::array<int, 6> breaksAfterValue;
    int breaksAfterExplanation;
    std::vector<const char*> explanation;
};

const WorkedExample kExamples[] = {
    { { "      0", "1,000.00", "       0%", "      20%", "       0%", "       25" }, { 5, 4, 5, 4, 4, 4 }, 4,
        { " Shows the future value of {symbol}1,000.00 invested each year for",
            " 25 years at a 20% Interest/Growth Rate compounded annually." } },
    { { "1,000.00", "       0", "       0%", "      20%", "       0%", "       25" }, { 5, 4, 4, 5, 4, 4 }, 4,
        { " Shows the future value of a lump sum of {symbol}1,000.00 invested for",
            " 25 years at a 20% Interest/Growth Rate compounded annually." } },
    { { "      0", "1,000.00", "       5%", "      20%", "       0%", "       25" }, { 5, 4, 5, 4, 4, 3 }, 4,
        { " Shows the future value of {symbol}1,000.00 invested the first year and",
            " increased by a 5% annual Rate in each year, for 25 years at 20%",
            " Interest/Growth Rate compounded annually." } },
    { { "30,000.00", "      0", "       0%", "       0%", "       5%", "       25" }, { 5, 4, 5, 4, 4, 3 }, 4,
        { " Shows you the future value of {symbol}30,000.00 at a 5% annnual",
            " inflation Rate for 25 years. What its future purchasing power is", " compared to today." } },
    { { "30,000.00", "      0", "       0%", "       0%", "      -5%", "      25" }, { 5, 5, 4, 4, 4, 3 }, 2,
        { " Shows the future value of {symbol}30,000.00 at 5% annual inflation Rate for 25 years.",
            " What it would have to be worth in future to have the same buying power",
            " as today. Minus factor should be used only in this one calculation." } },
};

// The paragraphs after the examples; each ends with an empty line.
const std::vector<std::vector<const char*>> kNotes = {
    { " For Investments made on a more frequent basis than each year",
        " click Year button and enter Amount of each Investment, Annual",
        " Interest/Growth Rate and then select option whether Investments",
        " are monthly, quarterly or semi-annually. Use Tab and DnArrow",
        " to select Option. Insert this Amount as your Annual Investment." },
    { " As the program is very flexible you can tailor it to meet any",
        " situation such as varying the amounts invested or interest/growth", " Rates each year." },
    { " For more complex calculations use several steps. For instance",
        " if you plan on investing {symbol}1,000.00 each year for 5 years and",
        " then adding a lump sum of {symbol}10,000.00 the sixth year for a total", " period of 25 years." },
    { " First find Total Current Value for 5 years, add this to the",
        " {symbol}10,000.00, enter this figure in 'Amount of Lump Sum Invested",
        " at Start' and calculate for the remaining 20 years." },
    { " Another situation may be investing varying amounts each year",
        " over 25 years. Enter as a lump sum each year and calculate for", " the remaining years (25, 24, ...1)." },
};

std::string withSymbol(std::string_view line, const std::string& symbol)
{
    std::string text(line);
    // The search goes on behind the inserted symbol, so a symbol that itself held the placeholder
    // could not make the loop run forever. An empty symbol just removes the placeholder.
    for (auto at = text.find(kSymbol); at != std::string::npos; at = text.find(kSymbol, at + symbol.size()))
        text.replace(at, kSymbol.size(), symbol);
    return text;
}

void appendBreaks(std::string& text, int count)
{
    for (int i = 0; i < count; ++i)
        text += kBreak;
}

} // namespace

std::string SavingsQuickHelp(const std::string& currencySymbol)
{
    std::string text;
    text += " Always PgDn to End to read all text.          For results click Calculate.";
    text += kBreak;
    text += " To change any number, click yellow box, delete and type in your own.";
    appendBreaks(text, 2);

    for (const WorkedExample& example : kExamples) {
        for (std::size_t i = 0; i < example.values.size(); ++i) {
            text += example.values[i];
            appendBreaks(text, example.breaksAfterValue[i]);
        }
        for (std::size_t i = 0; i < example.explanation.size(); ++i) {
            // Breaks go between the lines only; the count after the explanation ends its last
            // line.
            if (i > 0)
                text += kBreak;
            text += withSymbol(example.explanation[i], currencySymbol);
        }
        appendBreaks(text, example.breaksAfterExplanation);
    }

    for (const auto& note : kNotes) {
        for (std::size_t i = 0; i < note.size(); ++i) {
            if (i > 0)
                text += kBreak;
            text += withSymbol(note[i], currencySymbol);
        }
        appendBreaks(text, 2);
    }

    // With the two breaks after the last note this makes nine, so eight empty lines stand before
    // the End mark.
    appendBreaks(text, 7);
    text += std::string(50, ' ') + "End";
    return text;
}

} // namespace tv
