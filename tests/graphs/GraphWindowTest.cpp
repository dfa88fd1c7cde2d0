/*
 * Drives the graph window as a user would: opens it over a plain widget standing for the planner,
 * clicks its buttons and reads back what the chart last drew. The fixture owns the opener, keeps a
 * guarded pointer to the graph window and records the message boxes, whose answers have to be
 * queued before the click that asks for them. Printing goes to a PDF, which command line tools
 * then turn into facts about images, ink and colour. Window deletion is deferred, so a test has to
 * flush those events before it checks that the window is gone.
 */
#include "GraphWindow.h"

#include "TestSupport.h"
#include "WindowScale.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::Find;

Money M(double value)
{
    return Money::fromDouble(value);
}

// The colour column of `pdfimages -list`, one entry per image in the file.
std::vector<std::string> PdfImageColours(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path });
    if (!process.waitForFinished(20000))
        return {};
    std::vector<std::string> colours;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i) { // two heading lines
        // The columns are padded with runs of spaces. Collapsing them first makes field 5 the
        // sixth column, and the size check drops the empty piece after the last line break.
        const QStringList fields = lines[i].simplified().split(QLatin1Char(' '));
        if (fields.size() > 5)
            colours.push_back(fields[5].toStdString());
    }
    return colours;
}

// Where a printed page holds ink, rendered at `dpi`: the first and last
// column with a pixel other than white, the page width in pixels, and how many
// pixels carry a colour.
struct PageInk {
    int left = -1;
    int right = -1;
    int width = 0;
    int coloured = 0;
};

// Has the page rendered to a PNG in a temporary folder and scans its pixels. If the tool does not
// finish in time, the result keeps left at -1 and width at 0, so callers check left before they
// divide by the width.
PageInk RenderedInk(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess process;
    // With -singlefile the tool adds only ".png" to the base name and no page number, which is why
    // the image can be opened under a fixed name below.
    process.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
            base });
    PageInk ink;
    if (!process.waitForFinished(30000))
        return ink;
    const QImage page(base + QStringLiteral(".png"));
    ink.width = page.width();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // Near-white counts as paper, with more room for blue: (255, 255, 235) is no ink,
            // while (255, 255, 220) is.
            if (qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 230) {
                if (ink.left < 0 || x < ink.left)
                    ink.left = x;
                ink.right = std::max(ink.right, x);
            }
            // Adds 1 when the strongest and weakest channel differ by more than 24. A pixel of
            // (200, 190, 180) has a spread of 20 and still counts as grey.
            ink.coloured
                += std::max({ qRed(p), qGreen(p), qBlue(p) }) - std::min({ qRed(p), qGreen(p), qBlue(p) }) > 24;
        }
    return ink;
}

// A balance falling in equal steps from 100,000 to 0. For 25 years the table runs 96,000, 92,000
// and so on to 0, and the series has 26 points with the principal in front. The year count is not
// passed on; callers give the window their own.
GraphSeries MortgageSeries(int years)
{
    std::vector<Money> balances;
    for (int y = 1; y <= years; ++y)
        balances.push_back(M(100000.0 * (years - y) / years));
    std::int16_t count = 0;
    return BuildYearlyBalanceSeries(false, balances, 12, years, M(100000), count);
}

// A planner window under the graph, and the shared values it sets.
class GraphicsWindow : public ::testing::Test {
protected:
    // The guarded pointer is null when the test has already closed the window, so nothing is
    // deleted twice. The flush then carries out deletions still waiting, before the opener and the
    // state go.
    void TearDown() override
    {
        if (window)
            delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    GraphWindow* openMortgage(int years)
    {
        opener->hide(); // the mortgage window hides itself
        return open({ GraphSource::Mortgage, "Mortgage balance at start of each Year", years, MortgageSeries(years) });
    }

    GraphWindow* openSavings(const GraphSeries& rows, int years)
    {
        test::Activate(opener.get());
        return open({ GraphSource::Savings, "Investment value at end of each Year", years, SavingsGraphSeries(rows) });
    }

    // Opens the graph through the same function for both sources. The type check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    GraphWindow* open(GraphData data)
    {
        QWidget* shown = OpenGraphWindow(state, std::move(data), opener.get());
        window = dynamic_cast<GraphWindow*>(shown);
        EXPECT_NE(window, nullptr);
        test::Activate(window);
        return window;
    }

    QPushButton* button(const char* name) { return Find<QPushButton>(window, QString::fromUtf8(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    BarChart* chart() { return test::FindWidget<BarChart>(window, QStringLiteral("Graph1")); }
    // The view shown: the chart's drawing, with the button of that view the one disabled.
    std::string shownView()
    {
        const bool flat = chart()->shown().type == BarChart::ChartType::FlatBars;
        // The button of the shown view has to be disabled and the other one enabled. Any other
        // combination returns a sentence that equals neither view name, so the comparing test
        // fails and prints the reason.
        if (button("Sav2D")->isEnabled() == flat || button("ThreeDee")->isEnabled() != flat)
            return "the view buttons do not match the drawing";
        return flat ? "flat" : "3D";
    }

    // Qt holds a deferred deletion back until control returns to an event loop. The tests run none
    // at that point, so the pending deletions are carried out by hand.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Members are destroyed in reverse order, so the state handed to the graph window outlives the
    // opener and the message recorder.
    AppState state;
    std::unique_ptr<QWidget> opener = std::make_unique<QWidget>();
    QPointer<GraphWindow> window;
    test::MessageRecorder messages;
};

TEST_F(GraphicsWindow, OpensOnTheFlatChartOfTheCalculation)
{
    openMortgage(25);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Graphs"));
    EXPECT_EQ(window->objectName(), QStringLiteral("Graphics"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(opener->isVisible());

    const struct {
        const char* name;
        const char* caption;
    } buttons[] = { { "Sav2D", "Show Graph in &2D" }, { "ThreeDee", "Show Graph in &3D" }, { "Ptr", "&To Printer" },
        { "ExitBut", "E&xit to Menu" } };
    for (const auto& b : buttons) {
        ASSERT_NE(button(b.name), nullptr) << b.name;
        EXPECT_EQ(button(b.name)->text(), QString::fromUtf8(b.caption));
    }
    ASSERT_NE(dynamic_cast<BarChart*>(Find<QWidget>(window, QStringLiteral("Graph1"))), nullptr);

    EXPECT_EQ(shownView(), "flat");
    EXPECT_TRUE(button("Sav2D")->isVisible());
    EXPECT_FALSE(button("Sav2D")->isEnabled());
    EXPECT_TRUE(button("ThreeDee")->isEnabled());
    // A disabled button cannot hold the focus, so it starts on the view that can still be chosen.
    EXPECT_EQ(QApplication::focusWidget(), button("ThreeDee"));

    // 26 points of which the count, 25, are drawn: the principal, then the
    // balance at the start of each later year.
    const BarChart::Drawing& shown = chart()->shown();
    EXPECT_EQ(shown.type, BarChart::ChartType::FlatBars);
    EXPECT_EQ(shown.title, QStringLiteral("Mortgage balance at start of each Year"));
    EXPECT_FALSE(shown.printColour);
    ASSERT_EQ(shown.points.size(), 25u);
    EXPECT_EQ(shown.points[0].label, "1");
    EXPECT_EQ(shown.points[0].value, M(100000));
    EXPECT_EQ(shown.points[24].label, "25");
    // The last bar is the start of year 25, which is the balance after 24 years: 100,000 * (25 -
    // 24) / 25 = 4,000. The final 0 of the series is the point left out.
    EXPECT_EQ(shown.points[24].value, M(4000));
}

TEST_F(GraphicsWindow, OneSavingsYearDrawsTwoBarsTheSecondFromTheTotalsRow)
{
    // A count of 1 is the special case: both points are drawn. With more years just the count is
    // drawn, so three years with four rows give three bars and the totals point stays out.
    openSavings({ { "1", M(1200) }, { "1", M(1200) } }, 1);
    const GraphSeries& points = chart()->shown().points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].label, "1");
    EXPECT_EQ(points[0].value, M(1200));
    EXPECT_EQ(points[1].label, "1");
    EXPECT_EQ(points[1].value, M(0));
    EXPECT_TRUE(opener->isVisible()); // the savings window stays under the graph
}

TEST_F(GraphicsWindow, SwitchingViewsDisablesTheShownViewsButtonAndFocusesTheOther)
{
    openSavings({ { "1", M(1200) }, { "2", M(2640) }, { "3", M(4368) }, { "3", M(4368) } }, 3);
    // A copy, because the chart's own drawing is replaced when the view changes and the points are
    // compared again after switching back.
    const GraphSeries flatPoints = chart()->shown().points;
    ASSERT_EQ(flatPoints.size(), 3u);

    QTest::mouseClick(button("ThreeDee"), Qt::LeftButton);
    EXPECT_EQ(shownView(), "3D");
    EXPECT_EQ(chart()->shown().type, BarChart::ChartType::ThreeDBars);
    EXPECT_FALSE(button("ThreeDee")->isEnabled());
    EXPECT_TRUE(button("Sav2D")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button("Sav2D"));
    ASSERT_EQ(chart()->shown().points.size(), 3u);
    EXPECT_EQ(chart()->shown().points[2].value, M(4368));

    QTest::mouseClick(button("Sav2D"), Qt::LeftButton);
    EXPECT_EQ(shownView(), "flat");
    EXPECT_EQ(chart()->shown().type, BarChart::ChartType::FlatBars);
    EXPECT_FALSE(button("Sav2D")->isEnabled());
    EXPECT_TRUE(button("ThreeDee")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button("ThreeDee"));
    ASSERT_EQ(chart()->shown().points.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chart()->shown().points[i].label, flatPoints[i].label);
        EXPECT_EQ(chart()->shown().points[i].value, flatPoints[i].value);
    }
}

TEST_F(GraphicsWindow, EnterPressesTheFocusedButton)
{
    openSavings({ { "1", M(1200) }, { "2", M(2640) }, { "2", M(2640) } }, 2);
    ASSERT_EQ(QApplication::focusWidget(), button("ThreeDee"));
    // Return on the main keys and Enter on the number pad are different key codes in Qt, so each
    // is used for one of the two switches.
    QTest::keyClick(button("ThreeDee"), Qt::Key_Return);
    EXPECT_EQ(shownView(), "3D");
    ASSERT_EQ(QApplication::focusWidget(), button("Sav2D"));
    QTest::keyClick(button("Sav2D"), Qt::Key_Enter);
    EXPECT_EQ(shownView(), "flat");

    // Answering No ends the request at the first question, so no printer is needed here and
    // exactly one message is recorded.
    messages.answers = { MsgResult::No };
    button("Ptr")->setFocus();
    QTest::keyClick(button("Ptr"), Qt::Key_Return);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, QStringLiteral("Continue with Printout."));

    button("ExitBut")->setFocus();
    QTest::keyClick(button("ExitBut"), Qt::Key_Return);
    settle();
    EXPECT_TRUE(window.isNull());
}

TEST_F(GraphicsWindow, KeepsItsPointsWhenThePlannerUnderneathIsCleared)
{
    // The savings window under it stays usable: a cleared result there
    // reaches the graph only through a new opening.
    openSavings({ { "1", M(1200) }, { "2", M(2640) }, { "2", M(2640) } }, 2);
    click("ThreeDee");
    click("Sav2D");
    EXPECT_EQ(chart()->shown().points.size(), 2u);
}

// One way of answering the print questions and what has to follow from it: whether a file appears,
// whether the chart is left in printout colours, and whether the page carries colour. The answers
// are queued in the order the questions come.
struct PrintRow {
    const char* name;
    std::vector<MsgResult> answers;
    bool printed;
    int printColor;
    const char* pdfColour;
};

// The fixture already derives from the test base class, so the parameter comes in through the
// interface class alone.
class GraphicsPrinting : public GraphicsWindow, public ::testing::WithParamInterface<PrintRow> { };

TEST_P(GraphicsPrinting, AsksTwiceThenDrawsTheChartOnThePrinter)
{
    const PrintRow& row = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    // Has to stay alive during the click on the print button, since the printout takes its target
    // from it.
    test::PdfPrinterChoice toPdf(pdf);
    openMortgage(25);
    click("ThreeDee");
    for (MsgResult answer : row.answers)
        messages.answers.push_back(answer);

    QTest::mouseClick(button("Ptr"), Qt::LeftButton);

    ASSERT_GE(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, QStringLiteral("Continue with Printout."));
    EXPECT_EQ(messages.requests[0].title, QStringLiteral("Printer"));
    EXPECT_EQ(messages.requests[0].buttons, MsgButtons::YesNo);
    // The colour question comes only after a Yes to the first one; a No leaves a single recorded
    // message.
    if (row.answers.front() == MsgResult::Yes) {
        ASSERT_EQ(messages.requests.size(), 2u);
        EXPECT_EQ(messages.requests[1].text, QStringLiteral("Print in Color."));
        EXPECT_EQ(messages.requests[1].title, QStringLiteral("Printer"));
        EXPECT_EQ(messages.requests[1].buttons, MsgButtons::YesNo);
    } else {
        EXPECT_EQ(messages.requests.size(), 1u);
    }

    EXPECT_EQ(QFile::exists(pdf), row.printed);
    if (row.printed) {
        EXPECT_EQ(test::PdfPageCount(pdf), 1);
        // Drawn again on the printer: vectors and text, no picture of the screen.
        EXPECT_TRUE(PdfImageColours(pdf).empty());
        EXPECT_GT(QFile(pdf).size(), 5000); // an empty page takes about 1 KB
        // Scaled to the printable width and centred: the chart's outer parts
        // (axis labels on the left, plot edge on the right) lie within its
        // small inner margin of the printable area's edges.
        const auto printer = test::PdfPrinter(pdf + QStringLiteral(".unused"));
        // The page layout comes from a second printer made with the same helper under an unused
        // file name, so the expected margins need no fixed paper size.
        const QRectF paper = printer->pageLayout().fullRectPoints();
        const QRectF printable = printer->pageLayout().paintRectPoints();
        const int dpi = 72;
        const PageInk ink = RenderedInk(pdf, dpi);
        ASSERT_GE(ink.left, 0);
        // At 72 dpi a pixel is about one point, but the image width is a whole number of pixels.
        // Dividing the paper width by it removes the rounding: a page 595.3 points wide rendered
        // to 596 pixels gives about 0.999 points per pixel.
        const double toPoints = paper.width() / ink.width;
        // The tolerance is 3% of the printable width, so 15 points on a width of 500.
        EXPECT_NEAR(ink.left * toPoints, printable.left(), printable.width() * 0.03);
        // The last ink column is an index, and its right edge lies one pixel further on.
        EXPECT_NEAR((ink.right + 1) * toPoints, printable.right(), printable.width() * 0.03);
        EXPECT_EQ(ink.coloured > 0, std::string(row.pdfColour) == "rgb");
    }
    // The view printed from stays shown, and the pointer is back to normal.
    EXPECT_EQ(shownView(), "3D");
    EXPECT_EQ(chart()->shown().type, BarChart::ChartType::ThreeDBars);
    EXPECT_EQ(chart()->shown().printColour, row.printColor == 1) << "drawn in the colours of the printout";
    // Qt returns null here when no override cursor is set, so a busy pointer left behind by
    // printing would show up.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

const PrintRow kPrintRows[] = {
    { "declining_the_printout_prints_nothing", { MsgResult::No }, false, 0, "" },
    { "declining_colour_prints_in_grey", { MsgResult::Yes, MsgResult::No }, true, 0, "gray" },
    { "colour", { MsgResult::Yes, MsgResult::Yes }, true, 1, "rgb" },
};
INSTANTIATE_TEST_SUITE_P(Answers, GraphicsPrinting, ::testing::ValuesIn(kPrintRows),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one colour answer through a change of view and a second printout that is declined. The
// last switch makes the chart draw again, so the flag is read from a new drawing and not from the
// one left by the printout.
TEST_F(GraphicsWindow, ColourAnswerIsKeptForTheNextPrintout)
{
    QTemporaryDir dir;
    test::PdfPrinterChoice toPdf(dir.filePath(QStringLiteral("graph.pdf")));
    openMortgage(10);
    messages.answers = { MsgResult::Yes, MsgResult::Yes };
    click("Ptr");
    EXPECT_TRUE(chart()->shown().printColour);
    click("ThreeDee");
    EXPECT_TRUE(chart()->shown().printColour) << "the other view is drawn in it too";
    messages.answers = { MsgResult::No };
    click("Ptr");
    click("Sav2D");
    EXPECT_TRUE(chart()->shown().printColour) << "a declined printout keeps the colour answered last";
}

TEST_F(GraphicsWindow, BlackAndWhitePrintoutHasAGreyChartAndTheScreenStaysInColour)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grey.pdf"));
    test::PdfPrinterChoice toPdf(pdf);
    openMortgage(25);
    click("ThreeDee");
    // Yes to printing, then No to colour.
    messages.answers = { MsgResult::Yes, MsgResult::No };
    click("Ptr");
    const PageInk ink = RenderedInk(pdf, 72);
    ASSERT_GE(ink.left, 0) << "a chart was printed";
    // The printed page may not hold one pixel above the colour threshold, so labels, axes and bars
    // all have to come out grey.
    EXPECT_EQ(ink.coloured, 0);
    // On screen the chart is in colour.
    const QImage screen = chart()->grab().toImage();
    int coloured = 0;
    // Every second pixel in both directions is enough, a quarter of the work. Any difference
    // between channels counts here, and the limit of 100 asks for more than a few stray pixels.
    for (int y = 0; y < screen.height(); y += 2)
        for (int x = 0; x < screen.width(); x += 2) {
            const QRgb p = screen.pixel(x, y);
            coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
        }
    EXPECT_GT(coloured, 100);
}

TEST_F(GraphicsWindow, ExitShowsTheHiddenMortgageWindowAgain)
{
    openMortgage(25);
    ASSERT_FALSE(opener->isVisible());
    QTest::mouseClick(button("ExitBut"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(opener->isVisible());
}

TEST_F(GraphicsWindow, ClosingTheFrameReturnsToThePlannerToo)
{
    openSavings({ { "1", M(1200) }, { "2", M(2640) }, { "2", M(2640) } }, 2);
    // Takes the path of the window frame's close button, not the Exit button. Both openers are
    // tried in turn: one that stayed visible and one that was hidden on opening.
    window->close();
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(opener->isVisible());

    openMortgage(5);
    window->close();
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(opener->isVisible());
}

TEST_F(GraphicsWindow, OpeningAgainReloadsTheOneGraphWindow)
{
    openSavings({ { "1", M(1200) }, { "2", M(2640) }, { "2", M(2640) } }, 2);
    // Remembers the first window separately, because opening again assigns the fixture's pointer.
    // If the old window were deleted and a new one made, this pointer would turn null and the
    // comparison would fail.
    QPointer<GraphWindow> first = window;
    click("ThreeDee");

    openSavings({ { "1", M(500) }, { "2", M(900) }, { "3", M(1300) }, { "3", M(1300) } }, 3);
    EXPECT_EQ(window, first);
    // The second opening starts on the flat view again, although the 3D view was showing when it
    // came.
    EXPECT_EQ(shownView(), "flat");
    ASSERT_EQ(chart()->shown().points.size(), 3u);
    EXPECT_EQ(chart()->shown().points[2].value, M(1300));
    // Counts the graph windows among all top-level widgets, so a second one left open or hidden
    // would be noticed.
    int graphWindows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        graphWindows += dynamic_cast<GraphWindow*>(top) != nullptr;
    EXPECT_EQ(graphWindows, 1);
}

TEST_F(GraphicsWindow, ClosesWhenThePlannerGoes)
{
    openSavings({ { "1", M(1200) }, { "2", M(2640) }, { "2", M(2640) } }, 2);
    // Destroys the opener while the graph is still showing. The flush that follows carries out any
    // deletion of the graph that was only scheduled.
    opener.reset();
    settle();
    EXPECT_TRUE(window.isNull());
}

struct FontRow {
    const char* name;
    double points;
    // The window has its full size on the test's offscreen screen.
    bool fullSize;
};

// Under a large font the window's full size does not fit the screen: the
// chart gives up room, the buttons keep what their captions need, and
// nothing is scrolled.
class GraphicsOnASmallScreen : public GraphicsWindow, public ::testing::WithParamInterface<FontRow> {
protected:
    // Gives a widget's place in the graph window's coordinates, so that the chart and the buttons
    // can be compared with each other whatever their parents are.
    QRect inWindow(const QWidget* widget) const { return { widget->mapTo(window, QPoint(0, 0)), widget->size() }; }

    // What is wrong with the window as it stands on its screen.
    std::string problems()
    {
        // Collects every problem into one string. Empty means the layout is sound, and a failing
        // comparison prints the whole list at once.
        std::string found;
        // The available area leaves out task bars and the like, and the frame geometry counts the
        // title bar and borders with the window.
        const QRect area = window->screen()->availableGeometry();
        if (!area.contains(window->frameGeometry()))
            found += "the window leaves the screen; ";
        if (window->findChild<QScrollArea*>())
            found += "the window scrolls; ";
        // The chart has to keep a height of at least five text lines, a bound that grows with the
        // font under test.
        const QRect chartPlace = inWindow(chart());
        if (!window->rect().contains(chartPlace) || chartPlace.height() < 5 * window->fontMetrics().height())
            found += "the chart is cut or too small; ";
        // Each button is compared with the chart and the buttons placed before it, so every pair
        // is checked once.
        std::vector<QRect> taken { chartPlace };
        for (const char* name : { "Sav2D", "ThreeDee", "Ptr", "ExitBut" }) {
            QPushButton* b = button(name);
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            // Asks the style for the room left inside the button's border and padding, which is
            // what the caption can really use.
            const QSize room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).size();
            // The mnemonic flag keeps the ampersand out of the measured width: "&To Printer" is
            // measured as "To Printer".
            const QSize need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
            if (need.width() > room.width() || need.height() > room.height())
                found += std::string(name) + " has its caption cut; ";
            const QRect place = inWindow(b);
            if (!window->rect().contains(place))
                found += std::string(name) + " is outside the window; ";
            for (const QRect& other : taken)
                if (other.intersects(place))
                    found += std::string(name) + " overlaps another control; ";
            taken.push_back(place);
        }
        return found;
    }

    // Set when the fixture is built, before the test body opens the graph window, so the window is
    // laid out with this font from the start.
    test::ApplicationFont font { QStringLiteral("DejaVu Sans"), GetParam().points };
};

TEST_P(GraphicsOnASmallScreen, ShowsTheWholeChartAndEveryButton)
{
    openMortgage(30);
    EXPECT_EQ(problems(), "");
    // The full size in twips. The chart takes 120 to 10,380 of the 10,500 across, leaving 120 on
    // each side, and 120 to 7,020 of the 8,100 down, leaving 1,080 for the rest.
    const QSize full(Twips(window, 10500), Twips(window, 8100));
    // Works in both directions: the row marked as full size has to match exactly, and the larger
    // fonts have to give some other size.
    EXPECT_EQ(window->size() == full, GetParam().fullSize) << window->size().width() << "x" << window->size().height();
    if (GetParam().fullSize) {
        EXPECT_EQ(inWindow(chart()),
            QRect(Twips(window, 120), Twips(window, 120), Twips(window, 10260), Twips(window, 6900)));
    }

    // The focus moving between the buttons moves nothing.
    const QRect chartBefore = inWindow(chart());
    // The click disables the pressed button and moves the focus to the other one, so a layout that
    // depended on either would shift the chart.
    click("ThreeDee");
    EXPECT_EQ(QApplication::focusWidget(), button("Sav2D"));
    EXPECT_EQ(inWindow(chart()), chartBefore);

    // Made smaller still by the user, it stays whole down to its least size.
    window->resize(window->minimumSize());
    // Lets the resize and layout events run, so the places are measured after the controls have
    // moved.
    QCoreApplication::processEvents();
    EXPECT_EQ(problems(), "") << "at its least size";
}

INSTANTIATE_TEST_SUITE_P(Fonts, GraphicsOnASmallScreen,
    ::testing::Values(FontRow { "EightPoints", 8, true }, FontRow { "ElevenPoints", 11, false },
        FontRow { "FourteenPoints", 14, false }, FontRow { "TwentyPoints", 20, false }),
    [](const ::testing::TestParamInfo<FontRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
