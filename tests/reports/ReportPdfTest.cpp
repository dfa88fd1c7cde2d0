#include "AppState.h"
#include "BudgetFileFormat.h"
#include "BudgetStatement.h"
#include "GrowthEngine.h"
#include "GrowthReport.h"
#include "MortgageEngine.h"
#include "MortgagePrintout.h"
#include "Printout.h"
#include "ReportPrinter.h"
#include "MoneyText.h"
#include "TestSupport.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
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
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Box> boxes;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        boxes.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(),
                         match.captured(3).toDouble(), match.captured(4).toDouble(),
                         match.captured(5).replace(QLatin1String("&amp;"), QLatin1String("&")).toStdString()});
    }
    return boxes;
}

// A report printed onto any text device.
using Report = std::function<void(TextDevice&, AppState&)>;

void PrintToPdf(const Report& report, const QString& path, std::int16_t font)
{
    AppState state;
    state.PrtFontChoice = font;
    state.ReportHeaderText = "Household plan";
    PrinterTextDevice device(test::PdfPrinter(path));
    report(device, state);
}

Report MortgageReport(MortgageRequest request)
{
    return [request](TextDevice& device, AppState& state) mutable {
        request.firstPayDate = QDate(2027, 1, 31);
        const MortgageResult result = CalculateMortgage(request, state);
        Printout out(device);
        PrintMortgageTable(out, state, request, result, QLocale(QLocale::English, QLocale::UnitedStates));
    };
}

Report SavingsReport(SavingsInputs inputs)
{
    return [inputs](TextDevice& device, AppState& state) {
        GrowthTable table{};
        CalculateGrowth(inputs, table);
        Printout out(device);
        PrintGrowthReport(out, state, inputs, table);
    };
}

Report BudgetReport(BudgetData data, int divisor, std::string incomeCaption, std::string expenseCaption)
{
    return [=](TextDevice& device, AppState& state) {
        PrintBudgetStatement(device, state, {data.income, data.expenses, divisor, incomeCaption, expenseCaption});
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

SavingsInputs OrdinarySavings()
{
    SavingsInputs inputs{};
    inputs[LumpSumSlot] = M("2500");
    inputs[AnnualAmountSlot] = M("1000");
    inputs[RateSlot] = M("7");
    inputs[YearsSlot] = M("40");
    inputs[IncreaseSlot] = M("3");
    inputs[InflationSlot] = M("2");
    return inputs;
}

BudgetData SampleBudget()
{
    QFile file(QStringLiteral(TALLYVANE_SAMPLE_BGT));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    auto data = ReadBudgetText(file.readAll().toStdString());
    EXPECT_TRUE(data.has_value());
    return data ? std::move(*data) : BudgetData{};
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

class CourierReports : public ::testing::TestWithParam<GoldenRow> {};

// Reports whose figures fit their fields print in Courier New exactly as they
// always have: every word in the same box, on the same page.
TEST_P(CourierReports, PrintWordForWordWhereTheyAlwaysDid)
{
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(11);
    courier.setStyleHint(QFont::TypeWriter);
    const QString family = QFontInfo(courier).family();
    if (!QFontInfo(courier).fixedPitch() || family != QLatin1String("Liberation Mono"))
        GTEST_SKIP() << "the stored boxes are those of Liberation Mono, not " << family.toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    PrintToPdf(GetParam().report(), path, 1);
    const std::string listing = BoxListing(path);
    ASSERT_FALSE(listing.empty());
    const QString golden = QStringLiteral(TALLYVANE_GOLDEN_DIR "/") + QLatin1String(GetParam().name)
                         + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("TALLYVANE_WRITE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(listing.data(), static_cast<qint64>(listing.size()));
        const QString copy = qEnvironmentVariable("TALLYVANE_WRITE_GOLDEN") + QLatin1Char('/')
                           + QLatin1String(GetParam().name) + QStringLiteral(".pdf");
        QFile::remove(copy);
        QFile::copy(path, copy);
        return;
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(listing, in.readAll().toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, CourierReports,
    ::testing::Values(
        GoldenRow{"mortgage-all", [] { return MortgageReport(OrdinaryMortgage(TableMode::EveryPayment, false)); }},
        GoldenRow{"mortgage-annual-dates", [] { return MortgageReport(OrdinaryMortgage(TableMode::Yearly, true)); }},
        GoldenRow{"mortgage-extras", [] { return MortgageReport(MortgageWithExtras()); }},
        GoldenRow{"savings-40-years", [] { return SavingsReport(OrdinarySavings()); }},
        GoldenRow{"budget-sample-monthly",
                  [] { return BudgetReport(SampleBudget(), 12, " Total monthly income", " Total monthly expenses"); }}),
    [](const ::testing::TestParamInfo<GoldenRow>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

} // namespace
} // namespace tv
