#include "BarChart.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// 41 yearly bars (a 40-year schedule with its principal) drawn into an
// 800 x 600 image: arg 0 flat, 1 three-dimensional.
void BM_GraphDraw(benchmark::State& state)
{
    const bool threeD = state.range(0) == 1;
    tv::BarChart chart;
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

    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.render(painter, image.rect(), true);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(threeD ? "3D" : "flat");
}
BENCHMARK(BM_GraphDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
