#include "AppState.h"
#include "BudgetFileFormat.h"
#include "BudgetStatement.h"
#include "DaysInYear.h"
#include "Format.h"
#include "GrowthEngine.h"
#include "GrowthReport.h"
#include "MortgageEngine.h"
#include "MortgagePrintout.h"
#include "MortgageTable.h"
#include "Printout.h"
#include "ReportPrinter.h"
#include "MoneyText.h"
#include "SavingsText.h"
#include "TestSupport.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {
namespace {

using test::M;

// A word of a PDF with its whole box, in points.
struct Box {
    int page = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

std::vector<Box> PdfBoxes(const QString& path)
{
    std::vector<Box> boxes;
    for (const test::PdfWord& word : test::PdfWords(path))
        boxes.push_back({ word.page, word.x, word.y, word.right, word.bottom, word.text });
    return boxes;
}

// The header line every report here is printed with.
const std::string kHeader = "Household plan";

// A report printed onto any text device.
using Report = std::function<void(TextDevice&, AppState&)>;

void PrintToPdf(const Report& report, const QString& path, std::int16_t font)
{
    AppState state;
    state.printerFontChoice = font;
    PrinterTextDevice device(test::PdfPrinter(path));
    report(device, state);
}

Report MortgageReport(MortgageRequest request, QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    return [request, locale](TextDevice& device, AppState& state) mutable {
        request.firstPayDate = QDate(2027, 1, 31);
        const MortgageResult result = CalculateMortgage(request);
        Printout out(device);
        PrintMortgageTable(out, state, kHeader, request, result, locale);
    };
}

Report SavingsReport(SavingsInputs inputs)
{
    return [inputs](TextDevice& device, AppState& state) {
        Printout out(device);
        PrintGrowthReport(out, state, kHeader, inputs, CalculateGrowth(inputs).table);
    };
}

Report BudgetReport(BudgetData data, int divisor, std::string incomeCaption, std::string expenseCaption)
{
    return [=](TextDevice& device, AppState& state) {
        PrintBudgetStatement(
            device, state, kHeader, { data.income, data.expenses, divisor, incomeCaption, expenseCaption });
    };
}

MortgageRequest OrdinaryMortgage(TableMode mode, bool dates)
{
    MortgageRequest request;
    request.mode = mode;
    request.showDates = dates;
    return request;
}

MortgageRequest MortgageWithExtras()
{
    MortgageRequest request;
    request.mode = TableMode::Yearly;
    request.extras.amount[3] = M("5000");
    request.extras.amount[7] = M("12000");
    request.extraPayCount = 2;
    return request;
}

MortgageRequest LargeMortgage(TableMode mode)
{
    MortgageRequest request;
    request.inputs.principal = M("1500000");
    request.inputs.rate = M("10.125");
    request.inputs.years = M("25");
    request.mode = mode;
    return request;
}

MortgageRequest WithDates(MortgageRequest request)
{
    request.showDates = true;
    return request;
}

SavingsInputs OrdinarySavings()
{
    return test::Inputs("2500", "1000", "7", "40", "2", "3");
}

BudgetData SampleBudget()
{
    QFile file(QStringLiteral(TALLYVANE_SAMPLE_BGT));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    auto data = ReadBudgetText(file.readAll().toStdString());
    EXPECT_TRUE(data.has_value());
    return data ? std::move(*data) : BudgetData {};
}

// The word boxes of a PDF as comparable text, one word a line.
std::string BoxListing(const QString& path)
{
    std::string listing;
    char line[128];
    for (const Box& box : PdfBoxes(path)) {
        std::snprintf(line, sizeof line, "%d %.3f %.3f %.3f %.3f ", box.page, box.x0, box.y0, box.x1, box.y1);
        listing += line + box.text + "\n";
    }
    return listing;
}

struct GoldenRow {
    const char* name;
    std::function<Report()> report;
};

// The printer font a report in `font` is printed in, as the printer device
// chooses it.
QFont PrinterFont(std::int16_t font)
{
    if (font == 1) {
        QFont courier(QStringLiteral("Courier New"));
        courier.setPointSizeF(11);
        courier.setStyleHint(QFont::TypeWriter);
        if (QFontInfo(courier).fixedPitch())
            return courier;
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(11);
        return fixed;
    }
    QFont standard = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    standard.setPointSizeF(10);
    standard.setStyleStrategy(QFont::PreferNoShaping);
    return standard;
}

// The family whose boxes are stored for each printer font.
QString StoredFamily(std::int16_t font)
{
    return font == 1 ? QStringLiteral("Liberation Mono") : QStringLiteral("DejaVu Sans");
}

QString PrintedFamily(std::int16_t font)
{
    return QFontInfo(PrinterFont(font)).family();
}

class StoredReports : public ::testing::TestWithParam<std::tuple<GoldenRow, std::int16_t>> { };

// Reports print in either font exactly as they always have: every word in
// the same box, on the same page (figures wider than their field, dates of
// other scripts and rules of underscores among them).
TEST_P(StoredReports, PrintWordForWordWhereTheyAlwaysDid)
{
    const auto& [row, font] = GetParam();
    const QString family = PrintedFamily(font);
    if (family != StoredFamily(font))
        GTEST_SKIP() << "the stored boxes are those of " << StoredFamily(font).toStdString() << ", not "
                     << family.toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    PrintToPdf(row.report(), path, font);
    const std::string listing = BoxListing(path);
    ASSERT_FALSE(listing.empty());
    const QString name = QLatin1String(row.name) + (font == 1 ? QString() : QStringLiteral("-standard"));
    const QString golden = QStringLiteral(TALLYVANE_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("TALLYVANE_WRITE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(listing.data(), static_cast<qint64>(listing.size()));
        const QString copy
            = qEnvironmentVariable("TALLYVANE_WRITE_GOLDEN") + QLatin1Char('/') + name + QStringLiteral(".pdf");
        QFile::remove(copy);
        QFile::copy(path, copy);
        return;
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(listing, in.readAll().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Reports, StoredReports,
    ::testing::Combine(
        ::testing::Values(GoldenRow { "mortgage-all",
                              [] { return MortgageReport(OrdinaryMortgage(TableMode::EveryPayment, false)); } },
            GoldenRow {
                "mortgage-annual-dates", [] { return MortgageReport(OrdinaryMortgage(TableMode::Yearly, true)); } },
            GoldenRow { "mortgage-extras", [] { return MortgageReport(MortgageWithExtras()); } },
            GoldenRow {
                "mortgage-large-dates", [] { return MortgageReport(WithDates(LargeMortgage(TableMode::Yearly))); } },
            GoldenRow { "mortgage-dates-ar_EG",
                [] {
                    return MortgageReport(OrdinaryMortgage(TableMode::Yearly, true), QLocale(QStringLiteral("ar_EG")));
                } },
            GoldenRow { "mortgage-dates-ja_JP",
                [] {
                    return MortgageReport(OrdinaryMortgage(TableMode::Yearly, true), QLocale(QStringLiteral("ja_JP")));
                } },
            GoldenRow { "savings-40-years", [] { return SavingsReport(OrdinarySavings()); } },
            GoldenRow { "budget-sample-monthly",
                [] { return BudgetReport(SampleBudget(), 12, " Total monthly income", " Total monthly expenses"); } }),
        ::testing::Values(std::int16_t(0), std::int16_t(1))),
    [](const auto& info) {
        std::string name = std::get<0>(info.param).name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name + (std::get<1>(info.param) == 1 ? "InCourierNew" : "InTheStandardFont");
    });

// Keeps every line as the report laid it out, items and all.
class LayoutRecorder final : public TextDevice {
public:
    void writeLine(const PrintLine& line) override
    {
        if (!open_)
            pages.emplace_back();
        open_ = true;
        pages.back().push_back(line);
    }
    bool setFont(const std::string&, double) override { return true; }
    void newPage() override { open_ = false; }
    int pageNumber() const override { return static_cast<int>(pages.size()) + (open_ ? 0 : 1); }
    void endDocument() override { }
    std::vector<std::vector<PrintLine>> pages;

private:
    bool open_ = false;
};

// The words of one printed line, left to right.
using PdfLine = std::vector<Box>;

std::vector<std::vector<PdfLine>> PdfLines(const QString& path)
{
    std::vector<std::vector<Box>> boxes;
    for (const Box& box : PdfBoxes(path)) {
        if (static_cast<int>(boxes.size()) < box.page)
            boxes.resize(static_cast<std::size_t>(box.page));
        boxes[static_cast<std::size_t>(box.page - 1)].push_back(box);
    }
    std::vector<std::vector<PdfLine>> pages;
    for (auto& page : boxes) {
        // Words of one line share their baseline: group them top to bottom.
        std::sort(page.begin(), page.end(),
            [](const Box& a, const Box& b) { return std::abs(a.y1 - b.y1) > 1.0 ? a.y1 < b.y1 : a.x0 < b.x0; });
        auto& lines = pages.emplace_back();
        for (const Box& box : page) {
            if (lines.empty() || std::abs(lines.back().front().y1 - box.y1) > 1.0)
                lines.emplace_back();
            lines.back().push_back(box);
        }
    }
    return pages;
}

bool HasInk(const PrintLine& line)
{
    for (const PrintSegment& segment : line)
        if (segment.text.find_first_not_of(' ') != std::string::npos)
            return true;
    return false;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The characters of a text other than blanks and direction marks, sorted: a
// date drawn right to left reads back in another order, but whole.
std::u32string InkOf(const std::string& text)
{
    std::u32string ink;
    for (const char32_t c : QString::fromStdString(text).toStdU32String())
        if (c != U' ' && c != 0x200E && c != 0x200F && c != 0x061C)
            ink += c;
    std::sort(ink.begin(), ink.end());
    return ink;
}

// A word as printed: the listing of a PDF's words keeps markup escapes
// other than "&amp;".
std::string Unescaped(std::string text)
{
    for (const auto& [escape, c] :
        { std::pair { "&apos;", "'" }, { "&quot;", "\"" }, { "&lt;", "<" }, { "&gt;", ">" } })
        for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at + 1))
            text.replace(at, std::string_view(escape).size(), c);
    return text;
}

struct LayoutRow {
    const char* name;
    std::function<Report()> report;
};

class ReportLayout : public ::testing::TestWithParam<std::tuple<LayoutRow, std::int16_t>> { };

// In either printer font: every figure is printed whole with its right edge
// at the end of its field, no two items of a line overlap, and every rule of
// underscores spans exactly its columns.
TEST_P(ReportLayout, FiguresWholeOnTheirFieldsAndNothingOverlaps)
{
    const auto& [row, font] = GetParam();
    const Report report = row.report();
    LayoutRecorder layout;
    AppState state;
    state.printerFontChoice = font;
    report(layout, state);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    PrintToPdf(report, path, font);
    const auto pdf = PdfLines(path);
    ASSERT_EQ(pdf.size(), layout.pages.size());

    // The grid from the page itself: the header stands at column 2 and the
    // first rule of underscores, at column 2 too, spans its characters.
    const Box* header = nullptr;
    const Box* rule = nullptr;
    for (const PdfLine& line : pdf[0])
        for (const Box& box : line) {
            if (!header && box.text == "Household")
                header = &box;
            if (!rule && box.text.find_first_not_of('_') == std::string::npos)
                rule = &box;
        }
    ASSERT_TRUE(header && rule);
    const double charWidth = (rule->x1 - rule->x0) / static_cast<double>(rule->text.size());
    const double margin = header->x0 - charWidth;
    EXPECT_NEAR(rule->x0, header->x0, 1.0);

    int figures = 0;
    for (std::size_t p = 0; p < pdf.size(); ++p) {
        std::vector<const PrintLine*> printed;
        for (const PrintLine& line : layout.pages[p])
            if (HasInk(line))
                printed.push_back(&line);
        ASSERT_EQ(pdf[p].size(), printed.size()) << "page " << p + 1;
        for (std::size_t l = 0; l < printed.size(); ++l) {
            const PdfLine& words = pdf[p][l];
            for (std::size_t w = 1; w < words.size(); ++w)
                EXPECT_LE(words[w - 1].x1, words[w].x0 + 0.05)
                    << "\"" << words[w - 1].text << "\" runs into \"" << words[w].text << "\" on page " << p + 1;
            for (const Box& word : words) {
                // Text reads back as typed: no ligature glyph (U+FB00 to U+FB06).
                EXPECT_EQ(word.text.find("\xEF\xAC"), std::string::npos) << word.text;
                if (word.text.size() > 10 && word.text.find_first_not_of('_') == std::string::npos) {
                    EXPECT_NEAR(word.x1 - word.x0, charWidth * static_cast<double>(word.text.size()), 1.0);
                }
            }
            // Every character of every item is printed, none cut off.
            std::string laidOut;
            std::string drawn;
            for (const PrintSegment& segment : *printed[l])
                laidOut += segment.text;
            for (const Box& word : words)
                drawn += Unescaped(word.text);
            EXPECT_EQ(InkOf(drawn), InkOf(laidOut)) << "\"" << drawn << "\" on page " << p + 1;
            for (const PrintSegment& segment : *printed[l]) {
                const std::string figure = Trimmed(segment.text);
                if (!segment.figure || figure.empty())
                    continue;
                ++figures;
                const double fieldEnd = margin + (segment.column - 1 + CharCount(segment.text)) * charWidth;
                // The word that ends in the figure nearest its field's end; a
                // figure followed at once by a text ("10.125%") only has to be whole.
                const Box* found = nullptr;
                bool whole = false;
                for (const Box& word : words) {
                    if (word.text.find(figure) != std::string::npos)
                        whole = true;
                    if (EndsWith(word.text, figure)
                        && (!found || std::abs(word.x1 - fieldEnd) < std::abs(found->x1 - fieldEnd)))
                        found = &word;
                }
                EXPECT_TRUE(whole) << "\"" << figure << "\" is not printed whole on page " << p + 1;
                if (found) {
                    EXPECT_NEAR(found->x1, fieldEnd, 1.0) << figure << " on page " << p + 1;
                }
            }
        }
    }
    EXPECT_GT(figures, 5);
}

MortgageRequest LargeMortgageAtDays()
{
    MortgageRequest request = LargeMortgage(TableMode::Yearly);
    request.frequency = PaymentFrequency::OneWeek;
    return request;
}

SavingsInputs LargeSavings()
{
    return test::Inputs("2500000", "250000", "12", "50", "0", "4");
}

BudgetData CapitalBudget()
{
    BudgetData data;
    const char* incomes[] = { "SALARY OF THE HOUSEHOLDERS", "RENTAL INCOME FROM GARAGES", "INTEREST ON SAVINGS BONDS" };
    const char* expenses[] = { "HOME INSURANCE AND TAXES X", "MORTGAGE PAYMENT ON HOUSES", "WWWWWWWWWWWWWWWWWWWWWWWWWW",
        "CHILD CARE AND EDUCATIONAL" };
    for (const char* d : incomes)
        data.income.add(d, M("100000"), M("12"));
    for (const char* d : expenses)
        data.expenses.add(d, M("1234.56"), M("12"));
    return data;
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportLayout,
    ::testing::Combine(
        ::testing::Values(LayoutRow { "LargeMortgageEveryPayment",
                              [] { return MortgageReport(LargeMortgage(TableMode::EveryPayment)); } },
            LayoutRow { "LargeMortgageWeeklyByYear", [] { return MortgageReport(LargeMortgageAtDays()); } },
            LayoutRow { "LargeMortgageWithDates",
                [] {
                    MortgageRequest request = LargeMortgage(TableMode::Yearly);
                    request.showDates = true;
                    return MortgageReport(request);
                } },
            LayoutRow { "LargeMortgageWeeklyAtAQuarterDay",
                [] {
                    MortgageRequest request = LargeMortgageAtDays();
                    request.days = DaysOptionOf(0); // 365.25
                    return MortgageReport(request);
                } },
            LayoutRow { "FiftyYearSavings", [] { return SavingsReport(LargeSavings()); } },
            LayoutRow { "CapitalBudgetByYear",
                [] { return BudgetReport(CapitalBudget(), 1, " Total annual income", " Total annual expenses"); } },
            LayoutRow {
                "OrdinaryMortgage", [] { return MortgageReport(OrdinaryMortgage(TableMode::EveryPayment, false)); } },
            LayoutRow { "SampleBudgetMonthly",
                [] { return BudgetReport(SampleBudget(), 12, " Total monthly income", " Total monthly expenses"); } }),
        ::testing::Values(std::int16_t(0), std::int16_t(1))),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == 1 ? "InCourierNew" : "InTheStandardFont");
    });

} // namespace
} // namespace tv

namespace tv {
namespace {

struct LocaleRow {
    const char* locale;
};

class DatedSchedule : public ::testing::TestWithParam<std::tuple<LocaleRow, std::int16_t>> { };

// A dated schedule in any locale and either printer font: every row's date
// stands whole on its own row, left of the row's figures (a left-to-right
// table, as on the screen), and no two words of a line overlap. The table's
// interest figures are the widest a schedule has (more than their field), so
// a date column too narrow for the locale's dates runs into them.
TEST_P(DatedSchedule, EveryDateStandsWholeOnItsRowAndNothingOverlaps)
{
    const auto& [row, font] = GetParam();
    const QLocale locale(QString::fromLatin1(row.locale));
    // An ordinary mortgage, and one whose interest figures are wider than
    // their field (they grow to the left, towards the dates).
    for (MortgageRequest request : { OrdinaryMortgage(TableMode::Yearly, true), LargeMortgage(TableMode::Yearly) }) {
        request.showDates = true;
        request.firstPayDate = QDate(2027, 12, 25);
        SCOPED_TRACE(Format(request.inputs.principal, "###,,###.00"));
        const MortgageResult result = CalculateMortgage(request);
        const MortgageTable table = TableOf(result, request);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dated.pdf"));
        {
            AppState state;
            state.printerFontChoice = font;
            PrinterTextDevice device(test::PdfPrinter(path));
            Printout out(device);
            PrintMortgageTable(out, state, kHeader, request, result, locale);
        }
        const QString format = locale.dateFormat(QLocale::ShortFormat);
        std::size_t found = 0;
        for (const auto& page : PdfLines(path))
            for (const PdfLine& words : page) {
                for (std::size_t w = 1; w < words.size(); ++w)
                    EXPECT_LE(words[w - 1].x1, words[w].x0 + 0.05)
                        << "\"" << words[w - 1].text << "\" runs into \"" << words[w].text << "\"";
                // A table line: its interest figure, then four more figures.
                if (found >= table.lines.size())
                    continue;
                const AmortRow& line = table.lines[found];
                const std::string interest = Trimmed(Format(line.interest, "####,,###.00"));
                const auto at
                    = std::find_if(words.begin(), words.end(), [&](const Box& word) { return word.text == interest; });
                if (at == words.end() || words.end() - at != 5)
                    continue;
                std::string before;
                for (auto word = words.begin(); word != at; ++word)
                    before += word->text;
                EXPECT_EQ(InkOf(before), InkOf(locale.toString(line.date, format).toStdString()))
                    << "row " << found + 1 << ": \"" << before << "\"";
                ++found;
            }
        EXPECT_EQ(found, table.lines.size()) << "rows printed with their date before their figures";
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DatedSchedule,
    ::testing::Combine(::testing::Values(LocaleRow { "en_US" }, LocaleRow { "en_GB" }, LocaleRow { "de_DE" },
                           LocaleRow { "fr_FR" }, LocaleRow { "ja_JP" }, LocaleRow { "ar_EG" }, LocaleRow { "C" }),
        ::testing::Values(std::int16_t(0), std::int16_t(1))),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).locale)
            + (std::get<1>(info.param) == 1 ? "InCourierNew" : "InTheStandardFont");
    });

// A device whose font draws dates wider than their characters.
class WideDates final : public TextDevice {
public:
    void writeLine(const PrintLine& line) override { lines.push_back(line); }
    bool setFont(const std::string&, double) override { return true; }
    void newPage() override { }
    int pageNumber() const override { return 1; }
    void endDocument() override { }
    int columnsFor(std::string_view text) const override
    {
        return CharCount(text) + (text.find('/') != std::string_view::npos ? extra : 0);
    }
    int extra = 0;
    std::vector<PrintLine> lines;
};

// The date column takes the widest date as the device measures it in its
// font, not its characters: the figures move right by what the dates need
// beyond the ten columns they have, and no further.
TEST(DatedScheduleLayout, TheDateColumnIsAsWideAsTheDeviceMeasuresTheDates)
{
    MortgageRequest request = OrdinaryMortgage(TableMode::Yearly, true);
    request.firstPayDate = QDate(2027, 12, 25);
    const MortgageResult result = CalculateMortgage(request);
    const QLocale locale(QLocale::English, QLocale::UnitedStates); // "12/25/27": 8 characters
    const auto interestColumn = [&](int extra) {
        WideDates device;
        device.extra = extra;
        Printout out(device);
        PrintMortgageTable(out, AppState(), kHeader, request, result, locale);
        for (const PrintLine& line : device.lines)
            if (!line.empty() && line.front().text.find('/') != std::string::npos)
                for (const PrintSegment& segment : line)
                    if (segment.figure)
                        return segment.column;
        return -1;
    };
    EXPECT_EQ(interestColumn(0), 13);
    EXPECT_EQ(interestColumn(2), 13) << "ten columns hold it";
    EXPECT_EQ(interestColumn(5), 16);
}

} // namespace
} // namespace tv

namespace tv {
namespace {

class PrintedText : public ::testing::TestWithParam<std::int16_t> { };

// Text the printer device places glyph by glyph from what it knows of the
// font stands exactly where the font's own layout puts it, and reads back
// the same: kerned pairs, letters with accents, other scripts, combining
// marks, ligatures, blanks and marks of other kinds, right-to-left words.
TEST_P(PrintedText, StandsWhereTheFontLaysItOut)
{
    const std::vector<std::string> texts = { "AVATAR To Tyre WAVE Yo. LT", "Café Noël Ångström ÿ",
        "€1,234.50 £99 ¥7 -0.5%", "Ωμέγα Привет 12/31/27", "e\u0301te\u0301 n\u0303", "a\u00A0b c\u2009d x\u200Ey",
        "fi fl ffi office", "\U0001D400 bold", "שלום 123", "a\tb", "Page 12", "0123456789 ,.$", "☃ ✓ ⌘ ♫ ⅞ ﬁ" };
    const std::int16_t font = GetParam();
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    const QString laidOut = dir.filePath(QStringLiteral("laid-out.pdf"));
    {
        PrinterTextDevice device(test::PdfPrinter(printed));
        if (font == 1)
            device.setFont("Courier New", 11);
        for (const std::string& text : texts)
            device.writeLine({ PrintSegment { 1, text } });
        device.endDocument();
        ASSERT_FALSE(device.failed());
    }
    {
        const auto printer = test::PdfPrinter(laidOut);
        QPainter painter(printer.get());
        painter.setLayoutDirection(Qt::LeftToRight);
        const QFont used = PrinterFont(font);
        painter.setFont(used);
        const QFontMetricsF metrics(used, printer.get());
        qreal top = 0;
        for (const std::string& text : texts) {
            painter.drawText(QPointF(0, top + metrics.ascent()), QString::fromStdString(text));
            top += metrics.lineSpacing();
        }
    }
    const std::string expected = BoxListing(laidOut);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(BoxListing(printed), expected);
}

INSTANTIATE_TEST_SUITE_P(Fonts, PrintedText, ::testing::Values(std::int16_t(0), std::int16_t(1)),
    [](const auto& info) { return info.param == 1 ? "InCourierNew" : "InTheStandardFont"; });

// How far the first text of a line too wide for its room may be squeezed.
enum class Squeeze {
    None, // drawn at its own width
    WithinItsColumns, // legibly, ending before the next item's column
    IntoTheFigureLead, // legibly, into the blank lead of the narrower figure after it
    BelowLegible, // further, where no more room is left
};

struct WideTextRow {
    const char* name;
    PrintLine line; // its first item is the text looked at
    Squeeze squeeze;
};

// A text longer than the page is wide, the last on its line or before a
// figure, is printed whole within the page.
TEST(TextTooWideForThePage, IsPrintedWholeWithinThePage)
{
    const std::string text = "Household plan " + std::string(100, 'W');
    const std::vector<PrintLine> lines = { { { 2, text } }, { { 2, text }, { 70, "    1.00", true } } };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.pdf"));
    double pageRight = 0;
    {
        auto printer = test::PdfPrinter(path);
        pageRight = printer->pageRect(QPrinter::Point).right();
        PrinterTextDevice device(std::move(printer));
        for (const PrintLine& line : lines)
            device.writeLine(line);
        device.endDocument();
        ASSERT_FALSE(device.failed());
    }
    const auto pages = PdfLines(path);
    ASSERT_EQ(pages.size(), 1U);
    ASSERT_EQ(pages[0].size(), lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string laidOut;
        std::string drawn;
        for (const PrintSegment& segment : lines[l])
            laidOut += segment.text;
        for (const Box& word : pages[0][l])
            drawn += word.text;
        EXPECT_EQ(InkOf(drawn), InkOf(laidOut)) << "line " << l + 1;
        EXPECT_LE(pages[0][l].back().x1, pageRight + 0.05) << "line " << l + 1;
        for (std::size_t w = 1; w < pages[0][l].size(); ++w)
            EXPECT_LE(pages[0][l][w - 1].x1, pages[0][l][w].x0 + 0.05) << "line " << l + 1;
    }
}

void PrintTo(const WideTextRow& row, std::ostream* out)
{
    *out << row.name;
}

class TextTooWideForItsRoom : public ::testing::TestWithParam<WideTextRow> { };

// In the standard font a text wider than the columns it has is printed with
// every character, squeezed no further than it must be, and never runs into
// what follows it. Each line is printed with, below it, its first text alone
// (its own width) and a rule of ten underscores (the grid's column width).
TEST_P(TextTooWideForItsRoom, IsPrintedWholeSqueezedAndNothingOverlaps)
{
    const WideTextRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.pdf"));
    {
        PrinterTextDevice device(test::PdfPrinter(path));
        device.writeLine(row.line);
        device.writeLine({ PrintSegment { row.line.front().column, row.line.front().text } });
        device.writeLine({ PrintSegment { 1, std::string(10, '_') } });
        device.endDocument();
        ASSERT_FALSE(device.failed());
    }
    const auto pages = PdfLines(path);
    ASSERT_EQ(pages.size(), 1U);
    ASSERT_EQ(pages[0].size(), 3U);
    const PdfLine& words = pages[0][0];
    const PdfLine& alone = pages[0][1];
    const Box& rule = pages[0][2].front();
    const double charWidth = (rule.x1 - rule.x0) / 10;

    std::string laidOut;
    std::string drawn;
    for (const PrintSegment& segment : row.line)
        laidOut += segment.text;
    for (const Box& word : words)
        drawn += Unescaped(word.text);
    EXPECT_EQ(InkOf(drawn), InkOf(laidOut)) << "printed: \"" << drawn << "\"";
    for (std::size_t w = 1; w < words.size(); ++w)
        EXPECT_LE(words[w - 1].x1, words[w].x0 + 0.05)
            << "\"" << words[w - 1].text << "\" runs into \"" << words[w].text << "\"";

    // The text's words are the first of the line, as many as it has alone.
    ASSERT_GE(words.size(), alone.size());
    const Box& first = words.front();
    const Box& last = words[alone.size() - 1];
    EXPECT_NEAR(first.x0, alone.front().x0, 0.05) << "it starts at its column";
    const double scale = (last.x1 - first.x0) / (alone.back().x1 - alone.front().x0);
    double nextColumn = 1e9; // where the next item's columns start
    if (row.line.size() > 1) {
        const PrintSegment& next = row.line[1];
        const auto lead = static_cast<int>(next.text.find_first_not_of(' '));
        nextColumn = rule.x0 + (next.column - 1 + (next.figure ? lead : 0)) * charWidth;
    }
    switch (row.squeeze) {
    case Squeeze::None:
        EXPECT_NEAR(scale, 1.0, 0.01);
        break;
    case Squeeze::WithinItsColumns:
        EXPECT_GE(scale, 0.6);
        EXPECT_LT(scale, 0.99);
        EXPECT_LE(last.x1, nextColumn);
        break;
    case Squeeze::IntoTheFigureLead:
        EXPECT_GE(scale, 0.6);
        EXPECT_LT(scale, 0.99);
        EXPECT_GT(last.x1, nextColumn);
        break;
    case Squeeze::BelowLegible:
        EXPECT_LT(scale, 0.6);
        EXPECT_GT(scale, 0.2);
        break;
    }
}

PrintSegment Figure(int column, std::string text)
{
    return { column, std::move(text), true };
}

// The grid's column is the font's average width: a capital W takes about two,
// a dash well under one, digits a little more than one.
INSTANTIATE_TEST_SUITE_P(Lines, TextTooWideForItsRoom,
    ::testing::Values(WideTextRow { "BalanceBeforeItsFigure",
                          { { 25, "Net Annual Balance =" }, Figure(45, "$3,540,741.12") }, Squeeze::WithinItsColumns },
        WideTextRow { "BeforeAnotherText", { { 2, "WWWWWWWW" }, { 14, "next" } }, Squeeze::WithinItsColumns },
        WideTextRow { "AccentsBeforeAnotherTextBelowLegible", { { 2, "Café Noël Ångström" }, { 12, "x" } },
            Squeeze::BelowLegible },
        WideTextRow { "AtTheLinesEnd", { { 2, "WWWWWWWWWWWWWWWWWWWW" } }, Squeeze::None },
        WideTextRow { "OtherScriptsBeforeAFigure", { { 2, "Привет Ωμέγα" }, Figure(12, "   1,234.56") },
            Squeeze::WithinItsColumns },
        WideTextRow {
            "OtherScriptsBeforeAnotherText", { { 2, "Привет Ωμέγα" }, { 14, "x" } }, Squeeze::WithinItsColumns },
        WideTextRow {
            "IntoTheLeadOfANarrowerFigure", { { 2, "WWWWWWWWW" }, Figure(12, "--.--") }, Squeeze::IntoTheFigureLead },
        WideTextRow {
            "PastTheLeadOfANarrowerFigure", { { 2, "WWWWWWWWWWWW" }, Figure(12, "--.--") }, Squeeze::BelowLegible },
        WideTextRow {
            "BetweenTwoTexts", { { 2, "WWWWWWWW" }, { 14, "WWWWWWWW" }, { 26, "end" } }, Squeeze::WithinItsColumns }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
