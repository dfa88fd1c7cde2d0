/*
 * Turns a chart into PNG or SVG bytes in memory and saves them to a file. Both kinds call the
 * chart's render in colour with the widget's own size, so layout and proportions match the screen.
 * SaveChartImageAs asks for the path, and SaveChartImage picks the format, writes and reports a
 * failure.
 */
#include "ChartImage.h"

#include "BarChart.h"
#include "FileChoice.h"
#include "Messages.h"
#include "SafeFile.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace tv {

QImage ChartImage(const BarChart& chart, int scale)
{
    const QSize size = chart.size();
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Drawn at the chart's own size and scaled, so the picture is the
    // screen's, with its text in proportion, only finer.
    painter.scale(scale, scale);
    // The area is given unscaled, as the painter multiplies it: a chart of 600 by 400 at scale 3
    // fills 1800 by 1200 pixels.
    chart.render(painter, QRect(QPoint(0, 0), size), true);
    return image;
}

QByteArray ChartPng(const BarChart& chart, int scale)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ChartImage(chart, scale).save(&buffer, "PNG");
    return bytes;
}

QByteArray ChartSvg(const BarChart& chart)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // 96 dots an inch is the CSS pixel: a browser shows the picture at the
    // chart's size on the screen.
    svg.setResolution(96);
    svg.setSize(chart.size());
    // Equal to the size above, so one drawing unit is one pixel.
    svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
    svg.setTitle(chart.shown().title);
    svg.setDescription(QStringLiteral("Tallyvane bar chart"));
    QPainter painter(&svg);
    chart.render(painter, QRect(QPoint(0, 0), chart.size()), true);
    // The generator writes its document when painting ends, so this must come before the bytes are
    // returned.
    painter.end();
    return bytes;
}

bool SaveChartImage(QWidget* parent, const BarChart& chart, const QString& path, int scale)
{
    // Any other ending, or none, gives a PNG; scale has no effect on an SVG.
    const bool vector = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const QByteArray bytes = vector ? ChartSvg(chart) : ChartPng(chart, scale);
    // The text for empty bytes, when no write is tried.
    FileError error { 0, QStringLiteral("the image could not be drawn") };
    if (!bytes.isEmpty()
        && WriteFileSafely(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &error))
        return true;
    ShowMessage(parent, SaveFailureText(QStringLiteral("image"), path, error), QStringLiteral("Saving Error"));
    return false;
}

void SaveChartImageAs(QWidget* parent, const BarChart& chart, const QString& suggestedName, int scale)
{
    // Without a chosen name nothing is saved. The result of the save can be ignored, as a failure
    // has already been shown.
    if (const std::optional<QString> path = AskFileName(parent,
            { FileAction::Save, QStringLiteral("Save image"), suggestedName,
                QStringLiteral("PNG images (*.png);;SVG images (*.svg)"), QStringLiteral("png") }))
        SaveChartImage(parent, chart, *path, scale);
}

} // namespace tv
