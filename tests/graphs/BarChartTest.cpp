/*
 * Draws bar charts into images without a window and checks them pixel by pixel, since the bars
 * themselves can only be seen in the picture. Most tests go through Render, which has Feed fill a
 * fresh chart and then takes its image; FindBars and CountPixels turn that image back into bar
 * positions, heights and amounts of ink. The comparisons rest on exact palette colours, so they
 * hold only while bar faces are filled without blending. Two tests skip the image and read what
 * the chart reports as shown, to pin down when settings take effect and how the current point
 * moves.
 */
#include "BarChart.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

using ChartType = BarChart::ChartType;
using DrawAction = BarChart::DrawAction;

// Feeds the chart as the graph window does: labels, then values, then draw.
void Feed(BarChart& chart, const std::vector<double>& values, ChartType type, const QString& title = {})
{
    const int n = static_cast<int>(values.size());
    chart.setDataSets(1);
    chart.setPointCount(n);
    chart.setTitle(title);
    chart.setAutoAdvance(1);
    // Points count from 1. With automatic advance on, each label written moves the current point
    // on by one, so the loop needs no index of its own.
    chart.setCurrentPoint(1);
    for (int i = 1; i <= n; ++i)
        chart.setCurrentLabel(QString::number(i));
    // The values must start at the first point again, whatever point the labels ended on;
    // otherwise they would stand under the wrong labels.
    chart.setCurrentPoint(1);
    for (double v : values)
        chart.setCurrentValue(Money::fromDouble(v));
    chart.setChartType(type);
    chart.draw(type == ChartType::ThreeDBars ? DrawAction::ThreeD : DrawAction::Flat);
}

QImage Render(const std::vector<double>& values, ChartType type, bool colour, const QString& title = {},
    QSize size = QSize(800, 600))
{
    BarChart chart;
    Feed(chart, values, type, title);
    return chart.toImage(size, colour);
}

// One bar as measured in an image: its middle pixel column, and its height in pixel rows with the
// outline included.
struct Bar {
    int centre = 0;
    int height = 0;
};

// The bars of a flat colour drawing, read from pixel columns: the lowest row
// holding the bar colour is the foot of every bar; each run of that colour
// along it is a bar, and its height is how far the colour goes up its centre,
// plus the outline row above and below the colour.
std::vector<Bar> FindBars(const QImage& image)
{
    // Only the colour palette's front colour is looked for, so a black and white image would give
    // no bars. A bar below the baseline would pull the foot down to its own lowest row, where the
    // bars above the baseline are missed; the callers that count bars pass no negative values.
    const QRgb front = BarChart::ColourPalette().front.rgb();
    int foot = -1;
    for (int y = image.height() - 1; y >= 0 && foot < 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == front) {
                // The break leaves the row and the loop condition on foot ends the search, so the
                // first hit from below stands.
                foot = y;
                break;
            }
    std::vector<Bar> bars;
    // No pixel of the bar colour means no bars, which is what an empty or all-zero chart should
    // give.
    if (foot < 0)
        return bars;
    int x = 0;
    while (x < image.width()) {
        if (image.pixel(x, foot) != front) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < image.width() && image.pixel(x, foot) == front)
            ++x;
        Bar bar;
        // x already stands one past the run: for columns 100 to 119 it is 120, and the centre is
        // (100 + 120 - 1) / 2 = 109.
        bar.centre = (start + x - 1) / 2;
        int y = foot;
        while (y >= 0 && image.pixel(bar.centre, y) == front)
            --y;
        // y has stopped on the row above the colour. With the foot at row 500 and colour up to row
        // 401, y is 400, so 100 coloured rows and 2 outline rows give 102.
        bar.height = foot - y + 2;
        bars.push_back(bar);
    }
    return bars;
}

bool IsGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

// Counts the pixels of an area that pass a test. QRect's bottom and right are the last row and
// column inside it, hence the <= in both loops; the area has to lie within the image.
int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                ++count;
    return count;
}

// Finds the ink of text. Smoothed letters have paler edges, so each channel may go up to 69
// instead of having to be 0.
bool NearBlack(QRgb pixel)
{
    return qRed(pixel) < 70 && qGreen(pixel) < 70 && qBlue(pixel) < 70;
}

// One case: the number of bars, the step between labels, and the bars, counted from 0, that should
// be labelled.
struct LabelRow {
    const char* name;
    int bars;
    int every;
    std::vector<int> labelled;
};

class ThinnedLabels : public ::testing::TestWithParam<LabelRow> { };

// When labels are thinned out the first and the last bar still carry their year.
TEST_P(ThinnedLabels, FirstAndLastBarAlwaysCarryTheirYear)
{
    EXPECT_EQ(LabelledBars(GetParam().bars, GetParam().every), GetParam().labelled);
}

// When the last bar is off the step, it takes the place of the last one on it. With 50 bars and a
// step of 2 the steps end at 48, which gives way to 49; with 11 bars and a step of 3, 9 gives way
// to 10. The first bar is never given up, so two bars at a step of 5 keep both labels.
INSTANTIATE_TEST_SUITE_P(Rows, ThinnedLabels,
    ::testing::Values(LabelRow { "AllWhenThereIsRoom", 4, 1, { 0, 1, 2, 3 } },
        LabelRow { "FiftyYearsAtEverySecond", 50, 2,
            { 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 49 } },
        LabelRow { "FiftyOneYearsEndOnTheStep", 51, 2,
            { 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50 } },
        LabelRow { "EveryThirdOfTen", 10, 3, { 0, 3, 6, 9 } },
        LabelRow { "EveryThirdOfEleven", 11, 3, { 0, 3, 6, 10 } }, LabelRow { "OneBar", 1, 4, { 0 } },
        LabelRow { "TwoBarsNarrow", 2, 5, { 0, 1 } }, LabelRow { "NoBars", 0, 2, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarChartDrawing, FlatBarsStandInPointOrderWithHeightsInProportion)
{
    const std::vector<double> values = { 1000, 2000, 3000, 4000, 4500 };
    const QImage image = Render(values, ChartType::FlatBars, true);
    const std::vector<Bar> bars = FindBars(image);

    ASSERT_EQ(bars.size(), values.size());
    // The first bar is the measure for the others, so it must be tall enough for its rounding to
    // whole pixels to matter little.
    ASSERT_GT(bars[0].height, 20);
    for (std::size_t i = 1; i < bars.size(); ++i) {
        EXPECT_GT(bars[i].centre, bars[i - 1].centre);
        // FindBars goes from left to right, so bar i belongs to value i. The last bar should be
        // 4.5 times the first, which also multiplies the first one's rounding; the 2 pixels allow
        // for that.
        EXPECT_NEAR(bars[i].height, bars[0].height * values[i] / values[0], 2.0) << "bar " << i + 1;
    }
}

TEST(BarChartDrawing, YearLabelsStandUnderTheBars)
{
    const QImage image = Render({ 1000, 2000, 3000 }, ChartType::FlatBars, true);
    const std::vector<Bar> bars = FindBars(image);
    ASSERT_EQ(bars.size(), 3u);
    // The foot of the bars: the lowest row of the first bar's colour.
    const QRgb front = BarChart::ColourPalette().front.rgb();
    int foot = image.height() - 1;
    // Ends only because the first bar was found above, so its centre column is sure to hold the
    // colour.
    while (image.pixel(bars[0].centre, foot) != front)
        --foot;
    for (const Bar& bar : bars)
        EXPECT_GT(CountPixels(image, QRect(bar.centre - 8, foot + 3, 17, 20), NearBlack), 5) << bar.centre;
}

// The values fall from 244000 to 4000, so the last bar has under 2 percent of the first one's
// height and must still show its colour. The bars also need something between them, or FindBars
// would take two for one.
TEST(BarChartDrawing, ManyPointsAllGetABar)
{
    std::vector<double> values;
    for (int i = 1; i <= 41; ++i)
        values.push_back(250000.0 - 6000.0 * i);
    EXPECT_EQ(FindBars(Render(values, ChartType::FlatBars, true)).size(), 41u);
}

TEST(BarChartDrawing, ThreeDimensionalBarsShowALitTopAndADarkSide)
{
    const std::vector<double> values = { 1000, 2000, 3000 };
    const QImage flat = Render(values, ChartType::FlatBars, true);
    const QImage deep = Render(values, ChartType::ThreeDBars, true);
    EXPECT_NE(flat, deep);

    // Top and side colours must be absent from the flat drawing and present in the deep one, which
    // tells the two looks apart more surely than the images merely differing.
    const BarChart::Palette pal = BarChart::ColourPalette();
    auto colourCount = [](const QImage& image, QColor colour) {
        return CountPixels(image, image.rect(), [&](QRgb p) { return p == colour.rgb(); });
    };
    EXPECT_EQ(colourCount(flat, pal.top), 0);
    EXPECT_EQ(colourCount(flat, pal.side), 0);
    EXPECT_GT(colourCount(deep, pal.top), 100);
    EXPECT_GT(colourCount(deep, pal.side), 100);
    EXPECT_GT(colourCount(deep, pal.front), 1000);
}

struct LookRow {
    const char* name;
    ChartType type;
};

class BlackAndWhiteTest : public ::testing::TestWithParam<LookRow> { };

TEST_P(BlackAndWhiteTest, HoldsNoColouredPixel)
{
    // The negative value brings a bar below the baseline into the check, and the title brings in
    // text, whose smoothing must not leave coloured edges either.
    const QImage image = Render(
        { 1000, -500, 3000, 2500 }, GetParam().type, false, QStringLiteral("Investment value at end of each Year"));
    EXPECT_EQ(CountPixels(image, image.rect(), [](QRgb p) { return !IsGrey(p); }), 0);
    // Still a drawing, not a blank page.
    EXPECT_GT(CountPixels(image, image.rect(), [](QRgb p) { return qGray(p) < 200; }), 1000);
}

const LookRow kLookRows[] = { { "flat", ChartType::FlatBars }, { "three_dimensional", ChartType::ThreeDBars } };
INSTANTIATE_TEST_SUITE_P(Looks, BlackAndWhiteTest, ::testing::ValuesIn(kLookRows),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarChartDrawing, TitleIsDrawnCentredAtTheTop)
{
    const std::vector<double> values = { 1000, 2000, 4500 };
    // Columns 240 to 559 lie evenly about the middle, 400, of an 800 pixel wide image. The same
    // band has to be empty without a title, so the ink found there can only be the title's.
    const QRect band(240, 0, 320, 36);
    const QImage titled
        = Render(values, ChartType::FlatBars, true, QStringLiteral("Mortgage balance at start of each Year"));
    const QImage untitled = Render(values, ChartType::FlatBars, true);
    EXPECT_GT(CountPixels(titled, band, NearBlack), 50);
    EXPECT_EQ(CountPixels(untitled, band, NearBlack), 0);
}

// Setters change what the next draw will show, while shown() keeps giving the last drawing.
// Raising the count from 2 to 5 also keeps the values already fed, so the second point is still
// 2000 after the redraw.
TEST(BarChartDrawing, DrawingWaitsForTheDrawAction)
{
    BarChart chart;
    Feed(chart, { 1000, 2000 }, ChartType::FlatBars, QStringLiteral("first"));
    chart.setPointCount(5);
    chart.setTitle(QStringLiteral("second"));
    chart.setChartType(ChartType::ThreeDBars);
    EXPECT_EQ(chart.shown().points.size(), 2u);
    EXPECT_EQ(chart.shown().title, QStringLiteral("first"));
    EXPECT_EQ(chart.shown().type, ChartType::FlatBars);
    chart.draw(DrawAction::ThreeD);
    EXPECT_EQ(chart.shown().points.size(), 5u);
    EXPECT_EQ(chart.shown().points[1].value, Money::fromWhole(2000));
    EXPECT_EQ(chart.shown().type, ChartType::ThreeDBars);
}

TEST(BarChartDrawing, AutomaticAdvanceWritesPointAfterPoint)
{
    BarChart chart;
    chart.setPointCount(3);
    chart.setAutoAdvance(1);
    chart.setCurrentPoint(1);
    for (const char* label : { "1", "2", "3" })
        chart.setCurrentLabel(QString::fromUtf8(label));
    EXPECT_EQ(chart.currentPoint(), 1); // wrapped past the last point
    chart.setCurrentPoint(2);
    chart.setCurrentValue(Money::fromWhole(7));
    EXPECT_EQ(chart.currentPoint(), 3);
    chart.setAutoAdvance(0);
    // With the advance off both values go to point 3, and the later one, 8, replaces the 9.
    chart.setCurrentValue(Money::fromWhole(9));
    chart.setCurrentValue(Money::fromWhole(8));
    chart.draw(DrawAction::Flat);
    const GraphSeries& shown = chart.shown().points;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].label, "1");
    EXPECT_EQ(shown[2].label, "3");
    EXPECT_EQ(shown[1].value, Money::fromWhole(7));
    EXPECT_EQ(shown[2].value, Money::fromWhole(8));
}

struct OddRow {
    const char* name;
    std::vector<double> values;
    QSize size;
    int bars; // -1: not checked
};

// Extreme input and sizes, each drawn in both looks. Bars are counted in the flat one only, as
// FindBars is made for it.
class OddDrawingTest : public ::testing::TestWithParam<OddRow> { };

TEST_P(OddDrawingTest, DrawsWithoutFault)
{
    const OddRow& row = GetParam();
    for (ChartType type : { ChartType::FlatBars, ChartType::ThreeDBars }) {
        const QImage image = Render(row.values, type, true, QStringLiteral("title"), row.size);
        EXPECT_EQ(image.size(), row.size);
        if (row.bars >= 0 && type == ChartType::FlatBars) {
            EXPECT_EQ(FindBars(image).size(), static_cast<std::size_t>(row.bars));
        }
    }
}

// The largest amount lies just under 922337203685477.5807, the most that 64 bits hold in
// ten-thousandths. A hundred bars in 300 pixels get 3 columns each at best, outlines included, so
// their colour may not show and they are not counted.
const OddRow kOddRows[] = {
    { "no_points", {}, QSize(800, 600), 0 },
    { "all_zero", { 0, 0, 0 }, QSize(800, 600), 0 },
    { "tiny_values", { 0.0001, 0.5 }, QSize(800, 600), -1 },
    { "largest_money", { 922337203685477.0, 1.0e14 }, QSize(800, 600), -1 },
    { "negative_below_the_baseline", { -2000, 1000 }, QSize(800, 600), -1 },
    { "tiny_area", { 1000, 2000 }, QSize(40, 20), -1 },
    { "hundred_points_narrow", std::vector<double>(100, 1000), QSize(300, 200), -1 },
};
INSTANTIATE_TEST_SUITE_P(
    Odd, OddDrawingTest, ::testing::ValuesIn(kOddRows), [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
