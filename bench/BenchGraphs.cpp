#include "BarChart.h"
#include "LongestSchedule.h"
#include "MortgageWindow.h"
#include "WindowTiming.h"
#include "ReportPrinter.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPainter>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The chart as the graph window feeds it: 41 yearly bars, flat or three-dimensional.
void FeedChart(tv::BarChart& chart, bool threeD)
{
    chart.setDataSets(1);
    chart.setPointCount(41);
    chart.setTitle(QStringLiteral("Mortgage balance at start of each Year"));
    chart.setAutoAdvance(1);
    chart.setCurrentPoint(1);
    for (int i = 1; i <= 41; ++i)
        chart.setCurrentLabel(QString::number(i));
    chart.setCurrentPoint(1);
    for (int i = 1; i <= 41; ++i)
        chart.setCurrentValue(tv::Money::fromDouble(400000.0 * (1 - (i - 1) * (i - 1) / 1600.0)));
    chart.setChartType(threeD ? tv::BarChart::ChartType::ThreeDBars : tv::BarChart::ChartType::FlatBars);
    chart.draw(threeD ? tv::BarChart::DrawAction::ThreeD : tv::BarChart::DrawAction::Flat);
}

// The chart alone, 41 yearly bars (a 40-year schedule with its principal),
// rendered into an 800 x 600 image: arg 0 flat, 1 three-dimensional.
void BM_GraphRenderToImage(benchmark::State& state)
{
    const bool threeD = state.range(0) == 1;
    tv::BarChart chart;
    FeedChart(chart, threeD);
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.render(painter, image.rect(), true);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(threeD ? "3D" : "flat");
}
BENCHMARK(BM_GraphRenderToImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The print of the graph: the chart of the window's size drawn again onto a
// high-resolution PDF printer, scaled to the printable width, and the file
// written. Arg 0 flat in grey, 1 three-dimensional in colour.
void BM_GraphPrint(benchmark::State& state)
{
    const bool threeD = state.range(0) == 1;
    tv::BarChart chart;
    chart.resize(700, 540);
    FeedChart(chart, threeD);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    tv::SetPrinterChooser([path](QWidget*) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    });
    for (auto _ : state) {
        const bool printed = tv::PrintDrawing(nullptr, QStringLiteral("graph"), chart.size(), threeD,
            [&chart](QPainter& painter, const QRect& area, bool colour) { chart.render(painter, area, colour); });
        if (!printed || QFileInfo(path).size() < 5000)
            state.SkipWithError("the graph was not printed");
    }
    tv::SetPrinterChooser({});
    state.SetLabel(threeD ? "3D colour" : "flat grey");
}
BENCHMARK(BM_GraphPrint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Show Graph clicked in the mortgage window on the longest plan with
// additional payments, until the graph window is painted. Closing it (not
// timed) brings the mortgage window back for the next pass.
void BM_GraphShow(benchmark::State& state)
{
    bench::ShownLongestPlan shown;
    tv::MortgageWindow* window = shown.window;
    bench::EnterExtraPayments(*window, bench::kSmallExtra);
    window->findChild<QPushButton*>("Calc4")->click();
    QApplication::processEvents();
    auto* showGraph = window->findChild<QPushButton*>("Graphs");
    bench::PaintWatch watch;
    for (auto _ : state) {
        showGraph->click();
        if (!watch.waitForPaint(QStringLiteral("Graphics"))) {
            state.SkipWithError("the graph window was not painted");
            break;
        }
        state.PauseTiming();
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->objectName() == QLatin1String("Graphics") && shown->isVisible())
                shown->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!window->isVisible())
            state.SkipWithError("the mortgage window did not come back");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GraphShow)->Unit(benchmark::kMillisecond);

} // namespace
