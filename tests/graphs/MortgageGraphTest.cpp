#include "MortgageWindow.h"
#include "GraphWindow.h"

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

    AppState state;
    QWidget menu;
    MortgageWindow* planner = nullptr;
    QPointer<QWidget> guard;
};

TEST_F(MortgageGraph, AnnualTableOfTheDefaultsDrawsTheStartOfEveryYear)
{
    planner->onCalculate();
    ASSERT_EQ(planner->result().tableRows, 25);
    const QStringList before = GridTexts(grid());
    GraphWindow* graph = showGraph();
    ASSERT_NE(graph, nullptr);

    const std::vector<Money> balances = BalanceColumn(planner->result());
    const GraphSeries points = graph->chart()->shown().points;
    ASSERT_EQ(points.size(), 25u);
    EXPECT_EQ(points[0].label, "1");
    EXPECT_EQ(points[0].value, planner->inputs().principal);
    for (std::size_t y = 1; y < points.size(); ++y) {
        EXPECT_EQ(points[y].label, std::to_string(y + 1));
        EXPECT_EQ(points[y].value, balances[y - 1]) << y;
    }
    EXPECT_EQ(graph->chart()->shown().title, QStringLiteral("Mortgage balance at start of each Year"));

    graph->onThreeD();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    {
        test::PdfPrinterChoice toPdf(pdf);
        test::MessageRecorder messages;
        messages.answers = { MsgResult::Yes, MsgResult::No };
        graph->onPrint();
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
    const GraphSeries again = graph->chart()->shown().points;
    ASSERT_EQ(again.size(), points.size());
    for (std::size_t y = 0; y < points.size(); ++y) {
        EXPECT_EQ(again[y].label, points[y].label) << y;
        EXPECT_EQ(again[y].value, points[y].value) << y;
    }
}

TEST_F(MortgageGraph, AllPaymentsTableDrawsTheSameYears)
{
    planner->onCalculate();
    const std::vector<Money> annual = BalanceColumn(planner->result());
    test::Find<QRadioButton>(planner, QStringLiteral("Option1"))->click();
    planner->onCalculate();
    ASSERT_EQ(planner->result().tableRows, 300);
    GraphWindow* graph = showGraph();
    ASSERT_NE(graph, nullptr);

    // The last payment of each year is the year's balance in both tables.
    const GraphSeries& points = graph->chart()->shown().points;
    ASSERT_EQ(points.size(), 25u);
    for (std::size_t y = 1; y < points.size(); ++y)
        EXPECT_EQ(points[y].value, annual[y - 1]) << y;

    graph->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(planner->isVisible());
}

} // namespace
} // namespace tv
