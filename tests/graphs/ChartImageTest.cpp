/*
 * Copies and saves the chart of a real graph window and reads the results back from the clipboard
 * and from disk. The fixture opens the window on a 25 year mortgage and switches it to the view
 * under test; the tests then press the shortcuts a user would, with a preset answer in place of
 * the file dialog and a recorder collecting the messages. Bitmaps must come out at twice the
 * chart's size, while the vector image keeps its own.
 */
#include "BarChart.h"
#include "ChartImage.h"
#include "FileChoice.h"
#include "GraphWindow.h"

#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace tv {
namespace {

using test::Find;

// Monthly balances falling in a straight line to zero: for 25 years the first is 100000 * 299 /
// 300, about 99666.67, and the 300th is 0. The count handed back through the last argument is not
// needed here.
GraphSeries Balances(int years)
{
    std::vector<Money> balances;
    for (int y = 1; y <= years * 12; ++y)
        balances.push_back(Money::fromDouble(100000.0 * (years * 12 - y) / (years * 12)));
    std::int16_t count = 0;
    return BuildYearlyBalanceSeries(true, balances, 12, years, Money::fromWhole(100000), count);
}

// How many colours an image holds: a chart, not an empty canvas.
int Colours(const QImage& image)
{
    // Looks at one pixel in nine, so the result is a lower bound; a blank canvas gives 1.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

struct ViewRow {
    const char* name;
    bool threeD;
};

// Each test gets its own window, opener and folder. The state is declared first and so outlives
// the opener, and the window is deleted earlier still, in TearDown.
class ChartImage : public ::testing::TestWithParam<ViewRow> {
protected:
    AppState state;
    std::unique_ptr<QWidget> opener = std::make_unique<QWidget>();
    // Turns null by itself when the window is destroyed, so TearDown can delete it even if it has
    // already gone.
    QPointer<GraphWindow> window;
    test::MessageRecorder messages;
    QTemporaryDir dir;

    void SetUp() override
    {
        window = dynamic_cast<GraphWindow*>(OpenGraphWindow(state,
            { GraphSource::Mortgage, "Mortgage balance at start of each Year", 25, Balances(25) }, opener.get()));
        ASSERT_NE(window, nullptr);
        test::Activate(window);
        if (GetParam().threeD)
            QTest::mouseClick(Find<QPushButton>(window, "ThreeDee"), Qt::LeftButton);
    }
    void TearDown() override
    {
        delete window.data();
        // Objects left to deleteLater would otherwise wait for an event loop that does not run
        // between tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    BarChart* chart() const { return test::FindWidget<BarChart>(window, "Graph1"); }
    QSize chartSize() const { return chart()->size(); }
    // The chart on the screen, at twice the size for comparison.
    QImage screen() const { return chart()->grab().toImage(); }
    // "Save image…" by its shortcut, the file dialog answered with `path`;
    // true when a file is there afterwards and no message was shown.
    bool saveImage(const QString& path)
    {
        // An earlier file at the same path would satisfy the check for existence, so a failed save
        // over it is told by the number of messages having grown.
        const std::size_t told = messages.requests.size();
        SetFileAnswerer([path](const FileRequest&) -> std::optional<QString> { return path; });
        QTest::keyClick(Find<QPushButton>(window, "ExitBut"), Qt::Key_S, Qt::ControlModifier);
        // Takes the answer away again, so that no later save is answered with this path.
        SetFileAnswerer({});
        return messages.requests.size() == told && QFile::exists(path);
    }
};

TEST_P(ChartImage, CtrlCCopiesTheChartAtTwiceItsSize)
{
    // Without this an image copied by an earlier test could pass for this one.
    QApplication::clipboard()->clear();
    chart()->setFocus();
    QTest::keyClick(chart(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), chartSize() * 2);
    EXPECT_GT(Colours(copied), 8);
    // The same picture as on the screen, only finer: halved, it matches the
    // screen's pixels closely (text edges aside).
    const QImage halved = copied.scaled(chartSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const QImage shown = screen().convertToFormat(QImage::Format_RGB32);
    int alike = 0, all = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2, ++all) {
            const QColor a = halved.pixelColor(x, y), b = shown.pixelColor(x, y);
            // The three channel differences are added up: 19 in each makes 57 and counts as alike,
            // 20 in each makes 60 and does not. More than nine tenths of the sampled pixels must
            // be alike, which leaves room for the text edges.
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60)
                ++alike;
        }
    EXPECT_GT(alike, all * 9 / 10);
}

TEST_P(ChartImage, SavedAsPngDecodesWithTwiceTheChartsSize)
{
    const QString path = dir.filePath("graph.png");
    ASSERT_TRUE(saveImage(path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), chartSize() * 2);
    EXPECT_GT(Colours(image), 8);
    EXPECT_TRUE(messages.requests.empty());
}

TEST_P(ChartImage, SavedAsSvgIsAVectorImageOfTheChartsSize)
{
    const QString path = dir.filePath("graph.svg");
    ASSERT_TRUE(saveImage(path));
    QSvgRenderer svg(path);
    ASSERT_TRUE(svg.isValid());
    // The view box is in the chart's own units and is not doubled, since a vector image can be
    // enlarged without loss.
    EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), chartSize()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
    // The title can be found only if it was written as text and not as outlines.
    EXPECT_TRUE(text.contains("Mortgage balance at start of each Year"));
    EXPECT_FALSE(text.contains("<image")); // drawn, not a bitmap inside
    QImage drawn(chartSize(), QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, which could otherwise count as colours of the
    // drawing.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    EXPECT_GT(Colours(drawn), 8);
}

TEST_P(ChartImage, CtrlSAsksForTheNameAndAFailedWriteSaysSo)
{
    std::vector<FileRequest> asked;
    const QString path = dir.filePath("chart.png");
    SetFileAnswerer([&](const FileRequest& request) -> std::optional<QString> {
        asked.push_back(request);
        return path;
    });
    QTest::keyClick(Find<QPushButton>(window, "ExitBut"), Qt::Key_S, Qt::ControlModifier);
    // The answerer refers to local variables of this test, so it must not stay set after them.
    SetFileAnswerer({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].filter, "PNG images (*.png);;SVG images (*.svg)");
    EXPECT_EQ(asked[0].suggestedName, "graph.png");
    EXPECT_FALSE(QImage(path).isNull());

    {
        // A chart needs far more than 100 bytes, so this save, over the file written just before,
        // fails partway. The block ends the limit's life before the checks below.
        test::FileSizeLimit full(100);
        EXPECT_FALSE(saveImage(path));
    }
    ASSERT_FALSE(messages.requests.empty());
    EXPECT_EQ(messages.last().title, "Saving Error");
    EXPECT_EQ(messages.last().text, "The image could not be saved as " + path + ": File too large.");
    EXPECT_FALSE(QImage(path).isNull()); // the earlier file stays whole
    // The failed save must leave no partial or temporary file beside the earlier one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "chart.png" });
}

TEST_P(ChartImage, TheContextMenuOffersCopyAndSaveWithTheirShortcuts)
{
    // Fixes texts, order and shortcuts together. The letters after the ampersands, C, i, P and v,
    // all differ, so each picks a single entry from the keyboard.
    EXPECT_EQ(test::ContextMenuEntries(window, QPoint(40, 40)),
        (QStringList { "&Copy Ctrl+C", "Save &image… Ctrl+S", " ", "&Print… Ctrl+P", "Print Pre&view… Ctrl+Shift+P" }));
}

INSTANTIATE_TEST_SUITE_P(Views, ChartImage, ::testing::Values(ViewRow { "Flat", false }, ViewRow { "ThreeD", true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
