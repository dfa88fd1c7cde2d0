#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QString;
class QWidget;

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

// Writes the chart at `path`: an SVG drawing for a name ending in .svg, else
// a PNG picture at `scale`; false, with a message, when it fails.
bool SaveChartImage(QWidget* parent, const BarChart& chart, const QString& path, int scale);
// The same, at a path asked for ("Save image"), suggesting `suggestedName`.
void SaveChartImageAs(QWidget* parent, const BarChart& chart, const QString& suggestedName, int scale);

} // namespace tv
