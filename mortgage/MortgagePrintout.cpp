#include "MortgagePrintout.h"

#include "Format.h"
#include "MortgageFigures.h"
#include "MortgageTable.h"

#include <algorithm>
#include <string>

namespace tv {

namespace {

constexpr char kHeading1[] = " Payment    Interest   Principal     Remaining    Cumulative     Cumulative";
constexpr char kHeadingYear[] = "  Year       Payment     Payment       Balance      Interest      Principal";
constexpr char kHeadingAll[] = "No. Year     Payment     Payment       Balance      Interest      Principal";
constexpr char kHeadingDate[] = "   Date      Payment     Payment       Balance      Interest      Principal";

// The line count where the table starts: the opening line, the header line
// and its empty line, then the block of inputs, figures and headings.
constexpr int kHeaderLines = 3;
constexpr int kFixedBlockLines = 21;
constexpr int kLinesBeforeTable = kHeaderLines + kFixedBlockLines;
// The line count after a later page's opening and headings.
constexpr int kLinesAfterHeadings = 7;
// The additional-payments block goes to a new page past this line.
constexpr int kLastListingLine = 57;

std::string trimLeft(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

constexpr char kAmountMask[] = "####,,###.00";

// The columns the date column has for its dates without widening the table
// (from column 2, one blank kept before the interest at column 13).
constexpr int kDateColumns = 10;
// Where the headings make room for a wider date column: between the date's
// heading and the interest's.
constexpr std::size_t kHeadingDateEnd = 11;

class TableLayout {
public:
    TableLayout(Printout& out, const AppState& state, const std::string& header, const MortgageRequest& request,
        const MortgageResult& result, const QLocale& locale)
        : out_(out)
        , state_(state)
        , header_(header)
        , request_(request)
        , result_(result)
        , table_(TableOf(result, request))
        , locale_(locale)
    {
    }

    void print()
    {
        StartReport(out_, state_, header_);
        // Measured in the printer font the report opened with.
        if (request_.showDates)
            widening_ = std::max(0, longestDate() - kDateColumns);
        rule_ = std::string(static_cast<std::size_t>(75 + widening_), '_');
        printFixedBlock();
        out_.setLineCount(kLinesBeforeTable);
        out_.setPageHeadings(
            [this](Printout&) {
                out_.endLine();
                printHeadings();
            },
            kLinesAfterHeadings);
        printTable();
        printTotals();
        printListing();
        EndPrintout(out_);
    }

private:
    void line(const std::string& text)
    {
        out_.tab(2).text(text);
        out_.endLine();
    }

    void printHeadings()
    {
        line(widened(kHeading1));
        line(widened(request_.showDates                    ? kHeadingDate
                : request_.mode == TableMode::EveryPayment ? kHeadingAll
                                                           : kHeadingYear));
        line(rule_);
        out_.endLine();
    }

    void printFixedBlock()
    {
        const std::string& symbol = state_.currencySymbol;
        out_.tab(32).text(" Mortgage Table");
        out_.endLine();
        line(rule_);
        out_.endLine();
        line("Principal      Annual        Amortization   Interest           Frequency");
        line("amount of      interest      period in      compounding        and type of");
        line("mortgage.      rate(%).      years.         periods in year.   each payment");
        out_.endLine();
        out_.tab(2).figure(CurrencyText(symbol, request_.inputs.principal), 11);
        out_.tab(15).figure(Format(request_.inputs.rate, "###.000"), 8).text("%");
        out_.tab(29).figure(Format(request_.inputs.years, "###"), 4);
        out_.tab(40).text(RightAlign(trimLeft(ListText(request_.compounding)), 16));
        out_.tab(61).text(RightAlign(trimLeft(ListText(request_.frequency)), 16));
        out_.endLine();
        line(rule_);
        out_.endLine();
        line("Days   Interest    No. of     No. years  Principal   Total paid    Total of");
        line("in     rate        payments   to final   + Interest  over life     interest");
        line("year   factor      each year  payment    payment     of mortgage   savings");
        out_.endLine();
        // The days are a figure: whole in any font, never cut by the factor after them.
        const std::string days = FigureTexts(result_, symbol).daysInYear;
        out_.tab(2).figure(days, CharCount(days));
        out_.tab(9).figure(Format(result_.periodRate, "0.########"), 10);
        out_.tab(19).figure(Format(static_cast<double>(result_.frequency.paymentsPerYear), "###.00"), 7);
        out_.tab(31).figure(Format(result_.yearsToFinal, "###.00"), 6);
        out_.tab(40).figure(symbol + Format(result_.periodPayment, "##,,###.00"), 10);
        out_.tab(53).figure(CurrencyText(symbol, result_.totalPaid), 12);
        out_.tab(65).figure(symbol + Format(result_.savings, "####,,###.00"), 12);
        out_.endLine();
        line(rule_);
        out_.endLine();
        printHeadings();
    }

    void printTable()
    {
        const QString dateFormat = locale_.dateFormat(QLocale::ShortFormat);
        for (const AmortRow& row : table_.lines) {
            out_.tab(2);
            if (request_.showDates) {
                // From its column, as the screen shows it: a date is read
                // left to right in every locale.
                out_.text(locale_.toString(row.date, dateFormat).toStdString());
            } else if (request_.mode != TableMode::EveryPayment) {
                out_.figure(Format(row.number, "####"), 5);
            } else {
                out_.figure(Format(row.number, "####"), 4).figure(Format(row.year, "###"), 3);
            }
            out_.tab(13 + widening_).figure(Format(row.interest, kAmountMask), 9);
            out_.tab(25 + widening_).figure(Format(row.principal, kAmountMask), 9);
            out_.tab(36 + widening_).figure(Format(row.balance, kAmountMask), 12);
            out_.tab(50 + widening_).figure(Format(row.cumInterest, kAmountMask), 12);
            out_.tab(65 + widening_).figure(Format(row.cumPrincipal, kAmountMask), 12);
            out_.endCountedLine();
        }
    }

    void printTotals()
    {
        const std::string& symbol = state_.currencySymbol;
        line(rule_);
        out_.endLine();
        out_.tab(2).text("Total:");
        if (!table_.lines.empty()) {
            const AmortRow& last = table_.totals;
            out_.tab(36 + widening_).figure(symbol + Format(last.balance, kAmountMask), 12);
            out_.tab(50 + widening_).figure(symbol + Format(last.cumInterest, kAmountMask), 12);
            out_.tab(65 + widening_).figure(symbol + Format(last.cumPrincipal, kAmountMask), 12);
        }
        out_.endLine();
    }

    void printListing()
    {
        // A page is started for a listing only: never one holding headings alone.
        if (table_.listed.empty())
            return;
        if (static_cast<int>(table_.listed.size()) + 4 + out_.lineCount() > kLastListingLine)
            out_.breakPage(Printout::Opening::HeadingsOnly);
        out_.endLine();
        // The text's own line breaks start new lines at the left margin.
        const std::string text = listingText();
        std::size_t start = 0;
        bool first = true;
        while (true) {
            const auto end = text.find("\r\n", start);
            const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (first)
                out_.tab(2);
            out_.text(piece);
            out_.endLine();
            first = false;
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
    }

    // The listing under the totals: its heading, an empty line, a line a payment.
    std::string listingText() const
    {
        std::string text = "Additional  Payments     Applied\r\n\r\n";
        for (const AppliedExtra& extra : table_.listed)
            text += " Year   " + RightAlignFigure(Format(static_cast<double>(extra.year), "###"), 3)
                + std::string(10, ' ') + RightAlignFigure(Format(extra.amount, "###,,###.00"), 12) + "\r\n";
        return text;
    }

    // The columns of the locale's longest short date in the printer's font,
    // measured on the dates of the table's first and last years: the last
    // seven days of every month give every month and weekday name and the
    // widest day numbers.
    int longestDate() const
    {
        if (table_.lines.empty())
            return 0;
        const QString format = locale_.dateFormat(QLocale::ShortFormat);
        int longest = 0;
        for (const int year : { table_.lines.front().date.year(), table_.lines.back().date.year() })
            for (int month = 1; month <= 12; ++month) {
                const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
                for (int day = 0; day < 7; ++day)
                    longest = std::max(
                        longest, out_.device().columnsFor(locale_.toString(last.addDays(-day), format).toStdString()));
            }
        return longest;
    }

    // A heading line with the room a wider date column takes.
    std::string widened(const char* heading) const
    {
        std::string text = heading;
        text.insert(kHeadingDateEnd, static_cast<std::size_t>(widening_), ' ');
        return text;
    }

    Printout& out_;
    const AppState& state_;
    const std::string& header_;
    const MortgageRequest& request_;
    const MortgageResult& result_;
    const MortgageTable table_;
    const QLocale& locale_;
    int widening_ = 0; // the columns the date column is wider than kDateColumns
    std::string rule_;
};

} // namespace

void PrintMortgageTable(Printout& out, const AppState& state, const std::string& header, const MortgageRequest& request,
    const MortgageResult& result, const QLocale& locale)
{
    TableLayout(out, state, header, request, result, locale).print();
}

} // namespace tv
