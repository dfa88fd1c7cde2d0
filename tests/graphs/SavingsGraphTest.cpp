/*
 * Walks through one full session with the savings planner: calculate, graph, switch views, print
 * twice, leave and graph again. The bars are compared with growth figures computed afresh from the
 * plan the planner would save. Unlike a planner that hides, this one stays visible under the
 * graph, and its grid is compared before and after. The steps build on each other, so their order
 * matters: the graph needs a calculation first, and the last opening relies on results kept from
 * it.
 */
#include "SavingsWindow.h"
#include "BarChart.h"
#include "GraphWindow.h"
#include "SavingsPlan.h"

#include "TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tv {
namespace {

QStringList GridTexts(const QTableView* grid)
{
    QStringList texts;
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->index(r, c).data().toString();
    return texts;
}

// As a user would: calculate the defaults, show the graph, switch views, print
// in colour and in black and white, and go back to a planner still showing
// its results.
TEST(SavingsGraph, CalculateShowSwitchPrintAndReturn)
{
    AppState state;
    QWidget menu;
    auto* planner = new SavingsWindow(state, &menu);
    // Turns null if the planner is deleted along the way, so the delete at the end cannot hit it
    // twice.
    QPointer<QWidget> guard(planner);
    test::Activate(planner);
    QTest::mouseClick(test::Find<QPushButton>(planner, QStringLiteral("Calc")), Qt::LeftButton);
    auto* grid = test::Find<QTableView>(planner, QStringLiteral("Grid1"));
    ASSERT_NE(grid, nullptr);
    // Row 24 is the 25th line, so its first cell reads 25 only when the table has been filled in.
    ASSERT_EQ(grid->model()->index(24, 0).data().toString(), "25");
    const QStringList before = GridTexts(grid);

    QTest::mouseClick(test::Find<QPushButton>(planner, QStringLiteral("Graphs")), Qt::LeftButton);
    GraphWindow* graph = test::VisibleWindow<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(planner->isVisible());
    // References into the chart's current drawing. They are read only before the view switches
    // below, which make the chart draw again.
    const BarChart::Drawing& drawn = test::FindWidget<BarChart>(graph, QStringLiteral("Graph1"))->shown();
    const GraphSeries& points = drawn.points;
    ASSERT_EQ(points.size(), 25u);
    EXPECT_EQ(points[0].label, "1");
    // The values of the plan the planner holds, as the engine works them out.
    const std::optional<SavingsPlan> plan = ReadSavingsPlan(test::PlanText(planner));
    ASSERT_TRUE(plan.has_value());
    const GrowthResult growth = CalculateGrowth(plan->inputs);
    ASSERT_EQ(growth.table.years.size(), 25u);
    EXPECT_EQ(points[0].value, growth.table.years[0].value);
    // Savings bars show the end of a year, so bar and table row share an index, with no shift for
    // a starting amount.
    EXPECT_EQ(points[24].value, growth.table.years[24].value);
    EXPECT_EQ(drawn.title, QStringLiteral("Investment value at end of each Year"));

    // Captures the graph pointer by reference and is called only while that window is open.
    const auto click = [&graph](const char* name) {
        QTest::mouseClick(test::Find<QPushButton>(graph, QString::fromLatin1(name)), Qt::LeftButton);
    };
    click("ThreeDee");
    click("Sav2D");
    click("ThreeDee");

    QTemporaryDir dir;
    // Colour goes first, so the second pass also shows that a No replaces the Yes kept from the
    // first.
    for (bool colour : { true, false }) {
        const QString pdf = dir.filePath(colour ? QStringLiteral("colour.pdf") : QStringLiteral("grey.pdf"));
        test::PdfPrinterChoice toPdf(pdf);
        // A new recorder for each pass, so each printout starts with just its own two answers: Yes
        // to printing, then the colour.
        test::MessageRecorder messages;
        messages.answers = { MsgResult::Yes, colour ? MsgResult::Yes : MsgResult::No };
        click("Ptr");
        EXPECT_EQ(test::PdfPageCount(pdf), 1) << colour;
        EXPECT_EQ(test::FindWidget<BarChart>(graph, QStringLiteral("Graph1"))->shown().printColour, colour)
            << "the chart is drawn in the colours printed";
    }

    // Watches the window being closed, since the plain pointer would not show that it has been
    // deleted.
    QPointer<GraphWindow> gone(graph);
    QTest::mouseClick(test::Find<QPushButton>(graph, QStringLiteral("ExitBut")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(planner->isVisible());
    // The grid pointer from the start is still good, because the planner was never closed.
    EXPECT_EQ(GridTexts(grid), before);
    // The results are still there to graph.
    QTest::mouseClick(test::Find<QPushButton>(planner, QStringLiteral("Graphs")), Qt::LeftButton);
    // The old pointer is stale after the exit, so the visible window is looked up again.
    graph = test::VisibleWindow<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(test::FindWidget<BarChart>(graph, QStringLiteral("Graph1"))->shown().points.size(), 25u);
    QTest::mouseClick(test::Find<QPushButton>(graph, QStringLiteral("ExitBut")), Qt::LeftButton);
    delete guard.data();
    // Carries out the deletion scheduled by the last Exit, before the menu widget and the state
    // leave scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace tv
