/*
 * Runs the mortgage planner and its graph together: calculates, opens the graph with the planner's
 * own button and compares the drawn bars with balances computed again from the plan. That plan is
 * read back from the text the planner would save, so the expected values follow the inputs
 * actually used and are not typed in. The planner hides while the graph is up and has to return
 * with its grid unchanged. The yearly and the payment-by-payment table both have to lead to the
 * same bars.
 */
#include "MortgageWindow.h"
#include "BarChart.h"
#include "GraphWindow.h"
#include "MortgagePlan.h"

#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

QStringList GridTexts(const QAbstractItemModel* model)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data().toString();
    return texts;
}

// Creates a planner for each test and removes it again. The planner is held twice: as a plain
// pointer for use, and as a guarded one that turns null if the window has already been deleted.
class MortgageGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        planner = new MortgageWindow(state, &menu);
        guard = planner;
        test::Activate(planner);
    }
    void TearDown() override
    {
        // A test that stops early can leave the graph open, so it goes first, before the planner
        // it was opened from.
        if (GraphWindow* graph = test::VisibleWindow<GraphWindow>())
            delete graph;
        delete guard.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the graph of the calculation made and checks it against the
    // planner's balances: the principal, then one balance per year.
    GraphWindow* showGraph()
    {
        QTest::mouseClick(test::Find<QPushButton>(planner, QStringLiteral("Graphs")), Qt::LeftButton);
        GraphWindow* graph = test::VisibleWindow<GraphWindow>();
        EXPECT_NE(graph, nullptr);
        EXPECT_FALSE(planner->isVisible());
        return graph;
    }

    const QAbstractItemModel* grid() const { return test::Find<QTableView>(planner, QStringLiteral("Grid4"))->model(); }
    void calculate() { QTest::mouseClick(test::Find<QPushButton>(planner, QStringLiteral("Calc4")), Qt::LeftButton); }
    // The lines the grid lists above its blank row and totals.
    int tableLines() const
    {
        // Finds the totals row and steps back over the blank one. With 25 lines in rows 0 to 24,
        // the blank row is 25 and the totals row 26, which gives 25. Without a totals row the
        // result is -1, which matches no expected count.
        for (int row = 0; row < grid()->rowCount(); ++row)
            if (grid()->index(row, 0).data().toString() == QStringLiteral("Total:"))
                return row - 1;
        return -1;
    }
    // The plan the planner holds, as a save writes it.
    MortgagePlan plan() const
    {
        // A plan that cannot be read fails the test but still returns a default one, so the
        // function always has a value to give.
        const std::optional<MortgagePlan> read = ReadMortgagePlan(test::PlanText(planner));
        EXPECT_TRUE(read.has_value());
        return read.value_or(MortgagePlan {});
    }
    // Returns a reference into the chart, good only while that graph window lives. Callers that
    // need the points after a redraw or after Exit copy them.
    static const BarChart::Drawing& drawn(GraphWindow* graph)
    {
        return test::FindWidget<BarChart>(graph, QStringLiteral("Graph1"))->shown();
    }
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(test::Find<QPushButton>(window, QString::fromLatin1(button)), Qt::LeftButton);
    }

    AppState state;
    QWidget menu;
    MortgageWindow* planner = nullptr;
    QPointer<QWidget> guard;
};

TEST_F(MortgageGraph, AnnualTableOfTheDefaultsDrawsTheStartOfEveryYear)
{
    calculate();
    ASSERT_EQ(tableLines(), 25);
    // Taken before the graph opens, to show afterwards that the trip to the graph and back left
    // every cell as it was.
    const QStringList before = GridTexts(grid());
    const MortgagePlan calculated = plan();
    GraphWindow* graph = showGraph();
    ASSERT_NE(graph, nullptr);

    // The balances of the plan the planner holds, as the engine works them out.
    const std::vector<Money> balances = BalanceColumn(CalculateMortgage(RequestOf(calculated)));
    const GraphSeries points = drawn(graph).points;
    ASSERT_EQ(points.size(), 25u);
    EXPECT_EQ(points[0].label, "1");
    EXPECT_EQ(points[0].value, calculated.inputs.principal);
    EXPECT_EQ(calculated.inputs.principal, Money::fromWhole(100000));
    for (std::size_t y = 1; y < points.size(); ++y) {
        EXPECT_EQ(points[y].label, std::to_string(y + 1));
        // The first bar is the principal, so later bars lag the table by one: the bar labelled 2
        // is the balance after year 1, in element 0.
        EXPECT_EQ(points[y].value, balances[y - 1]) << y;
    }
    EXPECT_EQ(drawn(graph).title, QStringLiteral("Mortgage balance at start of each Year"));

    click(graph, "ThreeDee");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    {
        // The block ends the printer choice and the message recorder after the printout, so the
        // recorder made further down starts empty and sees only the second opening.
        test::PdfPrinterChoice toPdf(pdf);
        test::MessageRecorder messages;
        messages.answers = { MsgResult::Yes, MsgResult::No };
        click(graph, "Ptr");
    }
    EXPECT_EQ(test::PdfPageCount(pdf), 1);

    QTest::mouseClick(test::Find<QPushButton>(graph, QStringLiteral("ExitBut")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(test::VisibleWindow<GraphWindow>(), nullptr);
    EXPECT_TRUE(planner->isVisible());
    EXPECT_EQ(GridTexts(grid()), before);

    // Shown again without a new calculation: the same years.
    test::MessageRecorder messages;
    graph = showGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(messages.requests.empty());
    const GraphSeries again = drawn(graph).points;
    ASSERT_EQ(again.size(), points.size());
    for (std::size_t y = 0; y < points.size(); ++y) {
        EXPECT_EQ(again[y].label, points[y].label) << y;
        EXPECT_EQ(again[y].value, points[y].value) << y;
    }
}

TEST_F(MortgageGraph, AllPaymentsTableDrawsTheSameYears)
{
    calculate();
    // Worked out before the table is switched, so these are yearly balances to hold the bars of
    // the longer table against.
    const std::vector<Money> annual = BalanceColumn(CalculateMortgage(RequestOf(plan())));
    test::Find<QRadioButton>(planner, QStringLiteral("Option1"))->click();
    calculate();
    // 25 years of 12 payments make 300 lines.
    ASSERT_EQ(tableLines(), 300);
    GraphWindow* graph = showGraph();
    ASSERT_NE(graph, nullptr);

    // The last payment of each year is the year's balance in both tables.
    const GraphSeries& points = drawn(graph).points;
    ASSERT_EQ(points.size(), 25u);
    for (std::size_t y = 1; y < points.size(); ++y)
        EXPECT_EQ(points[y].value, annual[y - 1]) << y;

    // Leaves through the window's close instead of the Exit button; the planner has to come back
    // either way.
    graph->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(planner->isVisible());
}

} // namespace
} // namespace tv
