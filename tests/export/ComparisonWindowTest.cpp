/*
 * Drives the plan comparison window through its widgets and checks its figures against those of
 * the planners themselves. The helpers open the window, edit or read a copy, add a file and turn
 * the grid into GridFigure records. The two figure tests keep the text behind each column, put it
 * into a fresh planner, calculate, and compare that planner's output with the column. The other
 * tests cover refusals, removal, menus and control names. Dialogs are answered by handlers
 * registered before the click that opens them, and the comparison is closed before its planner is
 * deleted.
 */
#include "BarChart.h"
#include "ChartImage.h"
#include "ComparisonWindow.h"
#include "FileChoice.h"
#include "GraphWindow.h"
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

#include <algorithm>

namespace tv {
namespace {

using test::Find;
using test::WriteFile;

// A file that cannot be opened reads as empty bytes, so a missing export fails the caller's check
// on its contents instead of needing a check of its own.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The comparison window a planner opens with Ctrl+M.
ComparisonWindow* OpenComparison(QWidget* planner)
{
    // The key press is meant for the planner, so the planner is made active first. The callers
    // assert that the result is not null before they use it.
    test::Activate(planner);
    QTest::keyClick(planner, Qt::Key_M, Qt::ControlModifier);
    return test::VisibleWindow<ComparisonWindow>();
}

// Edits plan `row` of the comparison through its Edit window.
void EditCopy(ComparisonWindow* comparison, int row, const std::string& text)
{
    // Edit works on the current row, so the row is chosen before the button is clicked. Row 0 is
    // the planner's own plan and cannot be edited; copies start at row 1.
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(row);
    // The handler has to be in place before the click at the end, because that click opens the
    // dialog it answers. It fills in the whole text and accepts it with OK.
    test::WhenModal([text](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "ComparePlanEdit");
        Find<QPlainTextEdit>(dialog, "ComparePlanText")->setPlainText(QString::fromStdString(text));
        QTest::mouseClick(Find<QPushButton>(dialog, "ComparePlanOk"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareEdit"), Qt::LeftButton);
}

// Trimmed, so blanks that pad a label do not count as a difference from the grid's text.
QString Shown(QWidget* window, const char* field)
{
    return Find<QLabel>(window, field)->text().trimmed();
}

// A figure as the comparison grid shows it: its row, with each plan's figure,
// and the row below, with each plan's difference against the first.
struct GridFigure {
    std::string heading;
    std::vector<std::string> shown;
    std::vector<std::string> differences;
};

// Reads the grid two rows at a time: rows 0 and 1 make the first figure, rows 2 and 3 the second.
// Column 0 holds the heading and columns 1 to `plans` the values, so plan index p comes from
// column p + 1. An empty heading ends the list, and an odd row left at the end is ignored because
// it has no row of differences.
std::vector<GridFigure> GridFigures(ComparisonWindow* comparison, int plans)
{
    const QAbstractItemModel* grid = Find<QTableView>(comparison, "CompareGrid")->model();
    std::vector<GridFigure> figures;
    for (int row = 0; row + 1 < grid->rowCount(); row += 2) {
        GridFigure figure { grid->index(row, 0).data().toString().toStdString(), {}, {} };
        if (figure.heading.empty())
            break;
        for (int p = 1; p <= plans; ++p) {
            figure.shown.push_back(grid->index(row, p).data().toString().toStdString());
            figure.differences.push_back(grid->index(row + 1, p).data().toString().toStdString());
        }
        figures.push_back(figure);
    }
    return figures;
}

// `plan` counts from 0. A missing row or plan comes back as a text that says so, which makes the
// caller's comparison fail with the reason in its output.
std::string Cell(const std::vector<GridFigure>& figures, const std::string& heading, std::size_t plan)
{
    for (const GridFigure& f : figures)
        if (f.heading == heading)
            return plan < f.shown.size() ? f.shown[plan] : "no plan " + std::to_string(plan);
    return "no row " + heading;
}

// The plans the comparison lists, by name.
QStringList ListedPlans(ComparisonWindow* comparison)
{
    // The texts carry the position as well as the name, as in "2  Copy 1".
    QStringList names;
    auto* list = Find<QListWidget>(comparison, "ComparePlanList");
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// The text of copy `row` as its Edit window shows it (left with Cancel).
std::string CopyText(ComparisonWindow* comparison, int row)
{
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(row);
    // This text is what the caller gets if no dialog opens, so it shows up in the failed
    // comparison. The handler captures the variable by reference and fills it while the click
    // below is being handled.
    std::string text = "no Edit window";
    test::WhenModal([&text](QWidget* dialog) {
        text = Find<QPlainTextEdit>(dialog, "ComparePlanText")->toPlainText().toStdString();
        QTest::mouseClick(Find<QPushButton>(dialog, "ComparePlanCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareEdit"), Qt::LeftButton);
    return text;
}

// "Add plan file…", its file dialog answered with `path`; true when a plan was added.
bool AddFile(ComparisonWindow* comparison, const QString& path)
{
    // Success is judged by the list growing by exactly one, not by the absence of a message. A
    // disabled button ignores the click, so that case gives false too. The answerer is taken away
    // afterwards so that it cannot answer a later file request.
    const qsizetype before = ListedPlans(comparison).size();
    SetFileAnswerer([path](const FileRequest&) -> std::optional<QString> { return path; });
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareAddFile"), Qt::LeftButton);
    SetFileAnswerer({});
    return ListedPlans(comparison).size() == before + 1;
}

BarChart* Chart(ComparisonWindow* comparison)
{
    return test::FindWidget<BarChart>(comparison, "CompareChart");
}

// The planners are built on `state` and `menu`, so each test deletes its planner at the end of its
// body, while these members still exist.
class ComparisonWindowTest : public ::testing::Test {
protected:
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir dir;
    AppState state;
};

TEST_F(ComparisonWindowTest, MortgagePlansFromTheWindowACopyAndAFileShowTheirOwnWindowsFigures)
{
    // A QPointer turns null when its window is destroyed, so the delete at the end does nothing if
    // the window has already gone.
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    ComparisonWindow* comparison = OpenComparison(window);
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(ListedPlans(comparison), QStringList { "1  In the window" });
    // What each column is worked out from: the window's plan, the copy's text, the file's.
    std::vector<std::string> texts { test::PlanText(window) };

    // A copy edited in place: weekly accelerated with an additional payment.
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareAddCopy"), Qt::LeftButton);
    EXPECT_EQ(CopyText(comparison, 1), texts[0]) << "a copy of the window's plan";
    MortgagePlan copy = *ReadMortgagePlan(CopyText(comparison, 1));
    copy.frequency = PaymentFrequency::WeeklyAcc;
    // The index is the year of the plan, so this is 5,000 extra in year 3.
    copy.extras.amount[3] = Money::fromWhole(5000);
    EditCopy(comparison, 1, WriteMortgagePlan(copy));
    // Read back from the comparison instead of reusing the string just written, so the planner
    // opened below gets what the comparison really holds.
    texts.push_back(CopyText(comparison, 1));
    EXPECT_EQ(*ReadMortgagePlan(texts[1]), copy);

    // A plan file, round trip: saved by a mortgage window, added from its file.
    MortgagePlan saved = copy;
    // Principal, term, frequency and compounding now differ from the copy, so a column filled from
    // the wrong plan would show other figures.
    saved.inputs.principal = Money::fromWhole(250000);
    saved.inputs.years = Money::fromWhole(40);
    saved.frequency = PaymentFrequency::OneWeek;
    saved.compounding = Compounding::Semiannual;
    saved.daysChoice = 0;
    const QString file = dir.filePath("house.mtg");
    {
        // The planner that saves the file is deleted before the file is added, so the third column
        // can come only from the file.
        QPointer<MortgageWindow> other = new MortgageWindow(state, &menu);
        ASSERT_TRUE(PlanCommands::Of(other)->put(WriteMortgagePlan(saved)));
        ASSERT_TRUE(PlanCommands::Of(other)->Save(file));
        delete other.data();
    }
    ASSERT_TRUE(AddFile(comparison, file));
    ASSERT_EQ(ListedPlans(comparison), (QStringList { "1  In the window", "2  Copy 1", "3  house.mtg" }));
    texts.push_back(ReadFile(file).toStdString());
    EXPECT_EQ(*ReadMortgagePlan(texts[2]), saved);

    // Each column is what the plan's own window shows after Calculate.
    const std::vector<GridFigure> c = GridFigures(comparison, 3);
    std::size_t longestBars = 0; // of the plans' own graphs
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // A new planner for each plan, so nothing set or calculated for the plan before can leak
        // into this one's figures.
        QPointer<MortgageWindow> own = new MortgageWindow(state, &menu);
        test::Activate(own);
        ASSERT_TRUE(PlanCommands::Of(own)->put(texts[p]));
        QTest::mouseClick(Find<QPushButton>(own, "Calc4"), Qt::LeftButton);
        // The bars of the plan's own graph.
        QTest::mouseClick(Find<QPushButton>(own, "Graphs"), Qt::LeftButton);
        // A plan whose graph does not open adds nothing to longestBars, and the checks on its
        // figures still run.
        if (GraphWindow* graph = test::VisibleWindow<GraphWindow>()) {
            const auto bars = test::FindWidget<BarChart>(graph, "Graph1")->shown().points.size();
            longestBars = std::max(longestBars, bars);
            QTest::mouseClick(Find<QPushButton>(graph, "ExitBut"), Qt::LeftButton);
            // Carries out a deletion the closed graph window may have left pending, which would
            // otherwise wait for an event loop. The search in the next round should find that
            // plan's graph and not this one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The labels must match the cells as text, so format and rounding have to agree as well as
        // the amounts.
        EXPECT_EQ(QString::fromStdString(Cell(c, "Payment", p)), Shown(own, "InMonthPI"));
        EXPECT_EQ(QString::fromStdString(Cell(c, "Payments a year", p)), Shown(own, "NumPmtsYear"));
        EXPECT_EQ(QString::fromStdString(Cell(c, "Years to the final payment", p)), Shown(own, "EndMortYear"));
        EXPECT_EQ(QString::fromStdString(Cell(c, "Total paid", p)), Shown(own, "AllPayments"));
        EXPECT_EQ(QString::fromStdString(Cell(c, "Interest saved against the monthly plan", p)), Shown(own, "TotSavd"));
        delete own.data();
    }

    // The grid shows the figures under the plans' names; the hidden columns hold nothing.
    auto* grid = Find<QTableView>(comparison, "CompareGrid");
    // Section 0 is the heading column, so section 3 is the third plan. Column 4 is the place of a
    // fourth plan, which this comparison does not have, and is hidden.
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "house.mtg");
    EXPECT_TRUE(grid->isColumnHidden(4));
    // Row 0 is the payment and column 2 the second plan, which is index 1 for Cell.
    EXPECT_EQ(grid->model()->index(0, 2).data().toString().toStdString(), Cell(c, "Payment", 1));
    // Copy and CSV take plain figures, the best plan named in the last column.
    const QString csv = dir.filePath("comparison.csv");
    ASSERT_TRUE(GridCommands::Of(grid)->SaveCsv(csv));
    const QByteArray written = ReadFile(csv);
    // The file separates its fields with commas and ends the heading line with CR LF; the copied
    // text separates them with tabs.
    EXPECT_TRUE(written.startsWith("Figure,In the window,Copy 1,house.mtg,Best\r\n")) << written.left(80).data();
    EXPECT_TRUE(written.contains("Total interest,")) << written.data();
    EXPECT_TRUE(QString::fromStdString(GridCommands::Of(grid)->copyText()).startsWith("Figure\tIn the window\t"));

    // One chart: a series per plan, the longest plan's years under the bars.
    BarChart* chart = Chart(comparison);
    EXPECT_EQ(chart->shown().series.size(), 3u);
    // The longest plan's years as its own graph draws them, and the start of
    // the year after its last payment.
    EXPECT_EQ(chart->shown().points.size(), longestBars + 1);
    const QString png = dir.filePath("chart.png");
    const QString svg = dir.filePath("chart.svg");
    // The same call writes both formats, and only the suffix of the path differs between the two.
    EXPECT_TRUE(SaveChartImage(comparison, *chart, png, 2));
    EXPECT_TRUE(SaveChartImage(comparison, *chart, svg, 2));
    // A PNG file starts with the byte 0x89 and then the letters PNG. The hex escape ends at P,
    // which is not a hex digit.
    EXPECT_TRUE(ReadFile(png).startsWith("\x89PNG"));
    EXPECT_TRUE(ReadFile(svg).contains("<svg"));

    // Printed in both fonts: every figure whole, every name, the title.
    for (const std::int16_t font : { std::int16_t { 1 }, std::int16_t { 0 } }) {
        SCOPED_TRACE(font);
        state.printerFontChoice = font;
        // One PDF for each font, so the second pass cannot read the first one's text.
        const QString pdf = dir.filePath(QStringLiteral("comparison-%1.pdf").arg(font));
        {
            // The printer choice lasts only for this block and has ended when the PDF is read.
            test::PdfPrinterChoice printer(pdf);
            // Printing asks for a title first. The words typed here are looked for in the PDF
            // below.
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
        // Without this, an empty list of figures would let the loop below pass with nothing
        // checked.
        ASSERT_FALSE(c.empty());
        for (const GridFigure& figure : c) {
            for (std::size_t p = 0; p < 3; ++p) {
                // The figure has to appear as one unbroken run of text, so a cut or split number
                // fails.
                EXPECT_NE(text.find(figure.shown[p]), std::string::npos) << figure.heading << " " << p;
                // Searching for an empty string succeeds, so a blank difference passes here.
                EXPECT_NE(text.find(figure.differences[p]), std::string::npos) << figure.heading << " " << p;
            }
        }
    }
    // The comparison was opened from the planner and shows its plan, so it goes first.
    comparison->close();
    delete window.data();
}

TEST_F(ComparisonWindowTest, SavingsCopiesEditedInPlaceShowTheGridsTotals)
{
    QPointer<SavingsWindow> window = new SavingsWindow(state, &menu);
    ComparisonWindow* comparison = OpenComparison(window);
    ASSERT_NE(comparison, nullptr);
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareAddCopy"), Qt::LeftButton);
    SavingsPlan copy = *ReadSavingsPlan(CopyText(comparison, 1));
    // With its rate and inflation set here, the copy is checked on the growth and on the
    // conversion to today's money.
    copy.inputs.rate = Money::fromWhole(8);
    copy.inputs.inflation = Money::fromWhole(3);
    EditCopy(comparison, 1, WriteSavingsPlan(copy));
    // Taken after the edit, so the second text is the one the copy's column is worked out from.
    const std::vector<std::string> texts { test::PlanText(window), CopyText(comparison, 1) };
    EXPECT_EQ(*ReadSavingsPlan(texts[1]), copy);

    const std::vector<GridFigure> c = GridFigures(comparison, 2);
    for (std::size_t p = 0; p < 2; ++p) {
        QPointer<SavingsWindow> own = new SavingsWindow(state, &menu);
        test::Activate(own);
        ASSERT_TRUE(PlanCommands::Of(own)->put(texts[p]));
        QTest::mouseClick(Find<QPushButton>(own, "Calc"), Qt::LeftButton);
        auto* model = Find<QTableView>(own, "Grid1")->model();
        int totals = 0; // the grid row of the totals, below the years and a blank row
        // Found by its label because the row depends on the term: 25 years fill rows 0 to 24, row
        // 25 is blank and the totals are in row 26. The row count stops the search if there is no
        // such label.
        while (totals < model->rowCount() && model->index(totals, 0).data().toString() != "Total:")
            ++totals;
        // Column 3 of the savings grid is the current value and column 1 the amount invested.
        EXPECT_EQ(model->index(totals, 3).data().toString().trimmed().toStdString(),
            Cell(c, "Final value in today's money", p));
        EXPECT_EQ(model->index(totals, 1).data().toString().trimmed().toStdString(), Cell(c, "Invested", p));
        delete own.data();
    }
    EXPECT_EQ(Chart(comparison)->shown().series.size(), 2u);
    comparison->close();
    delete window.data();
}

TEST_F(ComparisonWindowTest, BadFilesAFifthPlanAndBadEditsAreRefusedWithNothingChanged)
{
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    ComparisonWindow* comparison = OpenComparison(window);
    ASSERT_NE(comparison, nullptr);
    const QString bad = dir.filePath("bad.mtg");
    // The first line is that of a mortgage plan, but the principal is not a number, so the file
    // must fail on its contents.
    WriteFile(bad, "Tallyvane mortgage plan 1\nprincipal = lots\n");
    EXPECT_FALSE(AddFile(comparison, bad));
    EXPECT_EQ(messages.last().text, "bad.mtg is not a mortgage plan, or it is damaged. Nothing was added.");
    EXPECT_FALSE(AddFile(comparison, dir.filePath("missing.mtg")));
    const QString savings = dir.filePath("savings.mtg");
    // A well-formed savings plan under a mortgage file's suffix: the contents must decide, not the
    // name.
    WriteFile(savings, WriteSavingsPlan({}));
    EXPECT_FALSE(AddFile(comparison, savings));
    // A FIFO is refused at once: opening it to read would wait for ever.
    const QString fifo = dir.filePath("pipe.mtg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(AddFile(comparison, fifo));
    EXPECT_EQ(messages.last().text, fifo + " could not be read: it is not a regular file.");
    EXPECT_EQ(ListedPlans(comparison), QStringList { "1  In the window" });
    // One message for each refusal: the damaged file, the missing one, the savings plan and the
    // FIFO.
    EXPECT_EQ(messages.requests.size(), 4u);

    // Three copies and the window's own plan make four, the most the comparison takes.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Find<QPushButton>(comparison, "CompareAddCopy"), Qt::LeftButton);
    EXPECT_EQ(ListedPlans(comparison).size(), 4);
    // No way to a fifth plan: neither a copy nor a file.
    EXPECT_FALSE(Find<QPushButton>(comparison, "CompareAddCopy")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(comparison, "CompareAddFile")->isEnabled());
    const QString good = dir.filePath("good.mtg");
    WriteFile(good, test::PlanText(window));
    // The file holds a valid plan, so only the full list can be the reason it is not added.
    EXPECT_FALSE(AddFile(comparison, good));
    EXPECT_EQ(ListedPlans(comparison).size(), 4);

    std::vector<std::string> before;
    // Starts at row 1 because row 0 has no Edit window to read.
    for (int row = 1; row < 4; ++row)
        before.push_back(CopyText(comparison, row));
    const std::vector<GridFigure> figuresBefore = GridFigures(comparison, 4);
    // An edit that is not a whole plan is refused with a message, and the copy is kept.
    messages.requests.clear();
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(2);
    test::WhenModal([](QWidget* dialog) {
        Find<QPlainTextEdit>(dialog, "ComparePlanText")->setPlainText("Tallyvane mortgage plan 1\n");
        // A refused edit is followed by another dialog with a Cancel button. Its handler is
        // registered before OK is clicked, or nothing would be there to close it.
        test::WhenModal(
            [](QWidget* again) { QTest::mouseClick(Find<QPushButton>(again, "ComparePlanCancel"), Qt::LeftButton); });
        QTest::mouseClick(Find<QPushButton>(dialog, "ComparePlanOk"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareEdit"), Qt::LeftButton);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith("That is not a whole mortgage plan"))
        << messages.last().text.toStdString();
    // The window's own plan is no copy: it is not edited here.
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(0);
    EXPECT_FALSE(Find<QPushButton>(comparison, "CompareEdit")->isEnabled());
    std::vector<std::string> after;
    for (int row = 1; row < 4; ++row)
        after.push_back(CopyText(comparison, row));
    // The texts of the copies are compared first, then the figures worked out from them, so a
    // refused edit may change neither.
    EXPECT_EQ(after, before);
    EXPECT_EQ(GridFigures(comparison, 4).size(), figuresBefore.size());
    for (std::size_t f = 0; f < figuresBefore.size(); ++f)
        EXPECT_EQ(GridFigures(comparison, 4)[f].shown, figuresBefore[f].shown) << figuresBefore[f].heading;

    // The first plan stays; another goes.
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(0);
    EXPECT_FALSE(Find<QPushButton>(comparison, "CompareRemove")->isEnabled());
    Find<QListWidget>(comparison, "ComparePlanList")->setCurrentRow(2);
    QTest::mouseClick(Find<QPushButton>(comparison, "CompareRemove"), Qt::LeftButton);
    // The number in front is the position and the name stays with the plan: with "3  Copy 2"
    // removed, "4  Copy 3" becomes "3  Copy 3".
    EXPECT_EQ(ListedPlans(comparison), (QStringList { "1  In the window", "2  Copy 1", "3  Copy 3" }));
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
    // The grid's menu is checked for these entries only, while the chart's must match the whole
    // list in order.
    EXPECT_TRUE(gridMenu.contains("Save as C&SV… Ctrl+E")) << gridMenu.join(" | ").toStdString();
    EXPECT_TRUE(gridMenu.contains("&Print… Ctrl+P")) << gridMenu.join(" | ").toStdString();
    const QStringList chartMenu = test::ContextMenuEntries(Chart(comparison), QPoint(5, 5));
    EXPECT_EQ(chartMenu,
        (QStringList { "&Copy Ctrl+C", "Save &image… Ctrl+S", " ", "&Print… Ctrl+P", "Print Pre&view… Ctrl+Shift+P" }));
    for (const char* name : { "ComparePlanList", "CompareAddFile", "CompareAddCopy", "CompareEdit", "CompareRemove",
             "CompareGrid", "CompareChart", "ComparePrint", "CompareClose" }) {
        QWidget* control = Find<QWidget>(comparison, name);
        ASSERT_NE(control, nullptr) << name;
        // An empty result means that no fault was found in the control's naming.
        EXPECT_EQ(test::NamingFault(control), "") << name;
    }
    comparison->close();
    delete window.data();
}

} // namespace
} // namespace tv
