#include "BarChart.h"
#include "ChartImage.h"
#include "ComparisonWindow.h"
#include "GridCommands.h"
#include "MortgagePlan.h"
#include "MortgageWindow.h"
#include "PlanCommands.h"
#include "SavingsPlan.h"
#include "SavingsWindow.h"
#include "TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tv {
namespace {

using test::Find;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const std::string& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// The comparison window a planner opens with Ctrl+M.
ComparisonWindow* OpenComparison(QWidget* planner)
{
    test::Activate(planner);
    QTest::keyClick(planner, Qt::Key_M, Qt::ControlModifier);
    return test::VisibleWindow<ComparisonWindow>();
}

// Edits plan `row` of the comparison through its Edit window.
void EditCopy(ComparisonWindow* comparison, int row, const std::string& text)
{
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(row);
    test::WhenModal([text](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "ComparePlanEdit");
        Find<QPlainTextEdit>(dialog, "ComparePlanText")->setPlainText(QString::fromStdString(text));
        QTest::mouseClick(Find<QPushButton>(dialog, "ComparePlanOk"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareEdit"), Qt::LeftButton);
}

QString Shown(QWidget* window, const char* field)
{
    return Find<QLabel>(window, field)->text().trimmed();
}

std::string Cell(const Comparison& c, const std::string& heading, std::size_t plan)
{
    for (const ComparedFigure& f : c.figures)
        if (f.heading == heading)
            return f.shown[plan];
    return "no row " + heading;
}

class ComparisonWindowTest : public ::testing::Test {
protected:
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir dir;
    AppState state;
};

TEST_F(ComparisonWindowTest, MortgagePlansFromTheWindowACopyAndAFileShowTheirOwnWindowsFigures)
{
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    ComparisonWindow* comparison = OpenComparison(window);
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->planTexts().front(), *PlanCommands::Of(window)->currentText());

    // A copy edited in place: weekly accelerated with an additional payment.
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareAddCopy"), Qt::LeftButton);
    MortgagePlan copy = *ReadMortgagePlan(comparison->planTexts()[1]);
    copy.frequency = PaymentFrequency::WeeklyAcc;
    copy.extras.amount[3] = Money::fromWhole(5000);
    EditCopy(comparison, 1, WriteMortgagePlan(copy));
    EXPECT_EQ(*ReadMortgagePlan(comparison->planTexts()[1]), copy);

    // A plan file, round trip: saved by a mortgage window, added from its file.
    MortgagePlan saved = copy;
    saved.inputs.principal = Money::fromWhole(250000);
    saved.inputs.years = Money::fromWhole(40);
    saved.frequency = PaymentFrequency::OneWeek;
    saved.compounding = Compounding::Semiannual;
    saved.daysChoice = 0;
    const QString file = dir.filePath("house.mtg");
    {
        QPointer<MortgageWindow> other = new MortgageWindow(state, &menu);
        ASSERT_TRUE(PlanCommands::Of(other)->put(WriteMortgagePlan(saved)));
        ASSERT_TRUE(PlanCommands::Of(other)->Save(file));
        delete other.data();
    }
    ASSERT_TRUE(comparison->addFile(file));
    ASSERT_EQ(comparison->planTexts().size(), 3u);
    EXPECT_EQ(*ReadMortgagePlan(comparison->planTexts()[2]), saved);

    // Each column is what the plan's own window shows after Calculate.
    const Comparison& c = comparison->comparison();
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        QPointer<MortgageWindow> own = new MortgageWindow(state, &menu);
        test::Activate(own);
        ASSERT_TRUE(PlanCommands::Of(own)->put(comparison->planTexts()[p]));
        QTest::mouseClick(Find<QPushButton>(own, "Calc4"), Qt::LeftButton);
        EXPECT_EQ(QString::fromStdString(Cell(c, "Payment", p)), Shown(own, "InMonthPI"));
        EXPECT_EQ(QString::fromStdString(Cell(c, "Payments a year", p)), Shown(own, "NumPmtsYear"));
        EXPECT_EQ(QString::fromStdString(Cell(c, "Years to the final payment", p)), Shown(own, "EndMortYear"));
        EXPECT_EQ(QString::fromStdString(Cell(c, "Total paid", p)), Shown(own, "AllPayments"));
        EXPECT_EQ(QString::fromStdString(Cell(c, "Interest saved against the monthly plan", p)), Shown(own, "TotSavd"));
        delete own.data();
    }

    // The grid shows the figures under the plans' names; the hidden columns hold nothing.
    auto* grid = Find<QTableView>(comparison, "CompareGrid");
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "house.mtg");
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_EQ(grid->model()->index(0, 2).data().toString().toStdString(), Cell(c, "Payment", 1));
    // Copy and CSV take plain figures, the best plan named in the last column.
    const QString csv = dir.filePath("comparison.csv");
    ASSERT_TRUE(GridCommands::Of(grid)->SaveCsv(csv));
    const QByteArray written = ReadFile(csv);
    EXPECT_TRUE(written.startsWith("Figure,In the window,Copy 1,house.mtg,Best\r\n")) << written.left(80).data();
    EXPECT_TRUE(written.contains("Total interest,")) << written.data();
    EXPECT_TRUE(QString::fromStdString(GridCommands::Of(grid)->copyText()).startsWith("Figure\tIn the window\t"));

    // One chart: a series per plan, the longest plan's years under the bars.
    BarChart* chart = comparison->chart();
    EXPECT_EQ(chart->shown().series.size(), 3u);
    EXPECT_EQ(chart->shown().points.size(), c.yearValues[2].size());
    const QString png = dir.filePath("chart.png");
    const QString svg = dir.filePath("chart.svg");
    EXPECT_TRUE(SaveChartImage(comparison, *chart, png, 2));
    EXPECT_TRUE(SaveChartImage(comparison, *chart, svg, 2));
    EXPECT_TRUE(ReadFile(png).startsWith("\x89PNG"));
    EXPECT_TRUE(ReadFile(svg).contains("<svg"));

    // Printed in both fonts: every figure whole, every name, the title.
    for (const std::int16_t font : { std::int16_t { 1 }, std::int16_t { 0 } }) {
        SCOPED_TRACE(font);
        state.printerFontChoice = font;
        const QString pdf = dir.filePath(QStringLiteral("comparison-%1.pdf").arg(font));
        {
            test::PdfPrinterChoice printer(pdf);
            test::WhenModal([](QWidget* prompt) {
                QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), "Which mortgage");
                QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
            });
            QTest::mouseClick(Find<QPushButton>(comparison, "ComparePrint"), Qt::LeftButton);
        }
        const std::string text = test::PdfText(pdf);
        for (const std::string& part : { std::string("Which mortgage"), std::string("Mortgage Plans Compared"),
                 std::string("Copy 1"), std::string("house.mtg") })
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        for (const ComparedFigure& figure : c.figures) {
            for (std::size_t p = 0; p < 3; ++p) {
                EXPECT_NE(text.find(figure.shown[p]), std::string::npos) << figure.heading << " " << p;
                EXPECT_NE(text.find(figure.differences[p]), std::string::npos) << figure.heading << " " << p;
            }
        }
    }
    comparison->close();
    delete window.data();
}

TEST_F(ComparisonWindowTest, SavingsCopiesEditedInPlaceShowTheGridsTotals)
{
    QPointer<SavingsWindow> window = new SavingsWindow(state, &menu);
    ComparisonWindow* comparison = OpenComparison(window);
    ASSERT_NE(comparison, nullptr);
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareAddCopy"), Qt::LeftButton);
    SavingsPlan copy = *ReadSavingsPlan(comparison->planTexts()[1]);
    copy.inputs.rate = Money::fromWhole(8);
    copy.inputs.inflation = Money::fromWhole(3);
    EditCopy(comparison, 1, WriteSavingsPlan(copy));

    const Comparison& c = comparison->comparison();
    for (std::size_t p = 0; p < 2; ++p) {
        QPointer<SavingsWindow> own = new SavingsWindow(state, &menu);
        test::Activate(own);
        ASSERT_TRUE(PlanCommands::Of(own)->put(comparison->planTexts()[p]));
        QTest::mouseClick(Find<QPushButton>(own, "Calc"), Qt::LeftButton);
        auto* model = Find<QTableView>(own, "Grid1")->model();
        int totals = 0; // the grid row of the totals, below the years and a blank row
        while (totals < model->rowCount() && model->index(totals, 0).data().toString() != "Total:")
            ++totals;
        EXPECT_EQ(model->index(totals, 3).data().toString().trimmed().toStdString(),
            Cell(c, "Final value in today's money", p));
        EXPECT_EQ(model->index(totals, 1).data().toString().trimmed().toStdString(), Cell(c, "Invested", p));
        delete own.data();
    }
    EXPECT_EQ(comparison->chart()->shown().series.size(), 2u);
    comparison->close();
    delete window.data();
}

TEST_F(ComparisonWindowTest, BadFilesAFifthPlanAndBadEditsAreRefusedWithNothingChanged)
{
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    ComparisonWindow* comparison = OpenComparison(window);
    ASSERT_NE(comparison, nullptr);
    const QString bad = dir.filePath("bad.mtg");
    WriteFile(bad, "Tallyvane mortgage plan 1\nprincipal = lots\n");
    EXPECT_FALSE(comparison->addFile(bad));
    EXPECT_FALSE(comparison->addFile(dir.filePath("missing.mtg")));
    const QString savings = dir.filePath("savings.mtg");
    WriteFile(savings, WriteSavingsPlan({}));
    EXPECT_FALSE(comparison->addFile(savings));
    // A FIFO is refused at once: opening it to read would wait for ever.
    const QString fifo = dir.filePath("pipe.mtg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(comparison->addFile(fifo));
    EXPECT_EQ(messages.last().text, fifo + " could not be read: it is not a regular file.");
    EXPECT_EQ(comparison->planTexts().size(), 1u);
    EXPECT_EQ(messages.requests.size(), 4u);

    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Find<QPushButton>(comparison, "CompareAddCopy"), Qt::LeftButton);
    EXPECT_EQ(comparison->planTexts().size(), 4u);
    EXPECT_FALSE(Find<QPushButton>(comparison, "CompareAddCopy")->isEnabled());
    EXPECT_FALSE(comparison->addPlan(comparison->planTexts().front(), "fifth"));
    EXPECT_EQ(comparison->planTexts().size(), 4u);

    const std::vector<std::string> before = comparison->planTexts();
    EXPECT_FALSE(comparison->editPlan(2, "Tallyvane mortgage plan 1\n"));
    EXPECT_FALSE(comparison->editPlan(0, before[0]));
    EXPECT_EQ(comparison->planTexts(), before);

    // The first plan stays; another goes.
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(0);
    EXPECT_FALSE(Find<QPushButton>(comparison, "CompareRemove")->isEnabled());
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(2);
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareRemove"), Qt::LeftButton);
    EXPECT_EQ(comparison->planTexts().size(), 3u);
    comparison->close();
    delete window.data();
}

TEST_F(ComparisonWindowTest, EveryControlIsNamedForAScreenReader)
{
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    ComparisonWindow* comparison = OpenComparison(window);
    ASSERT_NE(comparison, nullptr);
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareAddCopy"), Qt::LeftButton);
    // The grid's and the chart's context menus hold their export commands and the print commands.
    const QStringList gridMenu = test::ContextMenuEntries(Find<QTableView>(comparison, "CompareGrid"), QPoint(5, 30));
    EXPECT_TRUE(gridMenu.contains("Save as C&SV… Ctrl+E")) << gridMenu.join(" | ").toStdString();
    EXPECT_TRUE(gridMenu.contains("&Print… Ctrl+P")) << gridMenu.join(" | ").toStdString();
    const QStringList chartMenu = test::ContextMenuEntries(comparison->chart(), QPoint(5, 5));
    EXPECT_EQ(chartMenu,
        (QStringList { "&Copy Ctrl+C", "Save &image… Ctrl+S", " ", "&Print… Ctrl+P", "Print Pre&view… Ctrl+Shift+P" }));
    for (const char* name : { "ComparePlanList", "CompareAddFile", "CompareAddCopy", "CompareEdit", "CompareRemove",
             "CompareGrid", "CompareChart", "ComparePrint", "CompareClose" }) {
        QWidget* control = Find<QWidget>(comparison, name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(test::NamingFault(control), "") << name;
    }
    comparison->close();
    delete window.data();
}

} // namespace
} // namespace tv
