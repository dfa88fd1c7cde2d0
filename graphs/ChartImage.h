#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tv {

class BarChart;

// The chart as it stands on the screen, for a document: in its screen
// colours, without the focus frame.
// A bitmap at `scale` times the chart's size on the screen, sharp in print.
QImage ChartImage(const BarChart& chart, int scale);
// The same picture as PNG file bytes, and as SVG (vector) file bytes sized
// like the chart on the screen.
QByteArray ChartPng(const BarChart& chart, int scale);
QByteArray ChartSvg(const BarChart& chart);

} // namespace tv
