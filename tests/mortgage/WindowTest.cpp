/*
 * Drives a real mortgage window with simulated keys, clicks and focus changes, then checks its
 * labels, grid cells, messages, saved plan text and printouts. The fixture opens one window on an
 * application state and a bare parent widget; its helpers look widgets up by object name, so a
 * renamed widget makes its tests fail. The usual path is to enter values, press the calculate
 * button and read the results; editing an entry or switching tables empties them again. Modal
 * dialogs are scripted beforehand, because the click that opens one is followed at once by checks
 * on its outcome. A parameterised suite replays short step sequences to check the first column's
 * heading, and a last test reaches the window through the main menu.
 */
#include "MortgageWindow.h"
#include "BarChart.h"
#include "ScheduleGrid.h"
#include "GraphWindow.h"
#include "MainMenu.h"
#include "PlanCommands.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::Find;

// Each test gets a new state, menu and window. The defaults behind most expected figures are
// 100,000 at 10.125% over 25 years, paid monthly.
class MortgageWindowTest : public ::testing::Test {
protected:
    // Tests that close the window and open another pass this same state again, which is how they
    // check what is remembered between windows.
    AppState state;
    QWidget menu;
    test::MessageRecorder messages;
    // Does not own the window: it turns null once the window is deleted, which the destructor and
    // the exit test rely on. Tests that reopen the window assign the new one here, so the
    // destructor closes that one.
    QPointer<MortgageWindow> window;

    MortgageWindowTest()
    {
        // A fixed date, so the date window has a known starting value; the date test expects to
        // find exactly this text in its box.
        state.firstPayDate = "1/31/27";
        window = new MortgageWindow(state, &menu);
        // Qt gives keyboard focus only within the active window, and the tests depend on focus
        // moves and hasFocus().
        test::Activate(window);
    }
    ~MortgageWindowTest() override
    {
        // Closing happens in the destructor's body, while the state and menu the window was given
        // still exist. A test that has already got rid of the window leaves a null pointer here.
        if (window)
            window->close();
        QApplication::processEvents();
    }

    // Finds a child widget by type and object name. The check is non-fatal because fatal gtest
    // assertions need a void function, so after a failure the null pointer is still returned to
    // the caller.
    template <typename T> T* get(const char* name)
    {
        T* found = Find<T>(window, QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* field) { return get<QLabel>(field)->text(); }
    QAbstractItemModel* grid() { return get<QTableView>("Grid4")->model(); }
    // Grid cell by the grid's own numbering: row 0 is the heading row.
    QString cell(int row, int column)
    {
        if (row == 0)
            return grid()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // Grid row 1 is model row 0, as the heading lives in the header and not in the model. An
        // invalid index yields an empty string, so an empty cell alone does not prove that the row
        // exists; tests that care check gridRows() too.
        return grid()->index(row - 1, column).data().toString();
    }
    int gridRows() { return grid()->rowCount() + 1; }
    // The grid row of the totals; the lines of the table stand above its blank row.
    int totalsRow()
    {
        // Row 0 is skipped because it is the heading. The result is -1 when there is no totals
        // row, as in an emptied grid.
        for (int row = 1; row < gridRows(); ++row)
            if (cell(row, 0) == "Total:")
                return row;
        return -1;
    }
    // A value of the plan the window holds, as a save writes it ("principal", "extra payment").
    std::string stored(const char* name) { return test::PlanValue(test::PlanText(window), name); }
    // One string for each extra payment in the plan, the year and then the amount: 5,000 in year 3
    // reads "3 5000".
    std::vector<std::string> storedExtras() { return test::PlanValues(test::PlanText(window), "extra payment"); }
    void click(const char* button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
    void calculate() { click("Calc4"); }
    // An option button reacts to a click on its circle or caption.
    static void choose(QRadioButton* option)
    {
        // The click goes near the left edge at mid height, where the circle is. The default
        // position, the middle of the widget, can fall to the right of a short caption and select
        // nothing.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    // Types into a box as the user would: focus, keys, then leave it.
    void type(QWidget* box, const QString& keys, QWidget* next)
    {
        // The keys replace what the box held, and the entry is formatted and stored only when the
        // focus leaves. Without the last step the plan would still hold the old value.
        box->setFocus();
        QTest::keyClicks(box, keys);
        next->setFocus();
    }
    QComboBox* rateBox() { return get<QComboBox>("InRate"); }
    QComboBox* termBox() { return get<QComboBox>("InTerm"); }
    // Clicks Show Graph and reads the labels under the bars of the graph that
    // opens, then leaves the graph; none when no graph opens.
    std::vector<std::string> graphedYears()
    {
        click("Graphs");
        GraphWindow* graph = test::VisibleWindow<GraphWindow>();
        // The click ends in a message instead of a graph when nothing is calculated, so a missing
        // graph is a normal result here and not a failure.
        if (!graph)
            return {};
        std::vector<std::string> labels;
        for (const GraphPoint& point : test::FindWidget<BarChart>(graph, "Graph1")->shown().points)
            labels.push_back(point.label);
        QTest::mouseClick(Find<QPushButton>(graph, "ExitBut"), Qt::LeftButton);
        // Qt does not deliver deferred deletions from a plain processEvents() at the same event
        // loop level, so they are sent explicitly; otherwise the closed graph could linger and be
        // found by a later search.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window->isVisible());
        return labels;
    }
    // Show Graph with nothing calculated: the message, and no graph.
    void expectNothingToGraph()
    {
        // Counting first proves that this click raised exactly one message; looking at the last
        // message alone could match one left from earlier in the test.
        const std::size_t shown = messages.requests.size();
        EXPECT_TRUE(graphedYears().empty());
        ASSERT_EQ(messages.requests.size(), shown + 1);
        EXPECT_EQ(messages.last().text, "No Data to work with. Calculate.");
        EXPECT_EQ(messages.last().title, "Advisory");
    }
};

// Pins the state before any calculation. The leading spaces are part of the expected texts, since
// the window pads its values, and the 26 grid rows are the heading plus one for each of the 25
// default years.
TEST_F(MortgageWindowTest, OpensWithTheDefaults)
{
    EXPECT_EQ(window->windowTitle(), "Mortgage Tables");
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(get<QLineEdit>("InPrincipal")->text(), "   $100,000.00");
    EXPECT_EQ(get<QComboBox>("InRate")->currentText(), "        10.125%");
    EXPECT_EQ(get<QComboBox>("InTerm")->currentText(), "            25");
    EXPECT_EQ(get<QComboBox>("InTerm")->count(), 3);
    EXPECT_EQ(get<QComboBox>("Comperiod")->currentText(), "      Monthly");
    EXPECT_EQ(get<QComboBox>("FreqPmt")->itemText(4), " Biweekly(Acc)");
    EXPECT_TRUE(get<QRadioButton>("Option2")->isChecked());
    EXPECT_EQ(get<QPushButton>("DateNumber")->text(), "&View Payment dates");
    EXPECT_EQ(gridRows(), 26);
    EXPECT_EQ(cell(0, 0), " Year Number");
    EXPECT_EQ(cell(0, 5), "Cumulative Principal");
    EXPECT_EQ(get<QLabel>("Label11")->text(), " Principal amount of     mortgage.");
}

TEST_F(MortgageWindowTest, CalculateFillsTheAnnualTableAndTotals)
{
    calculate();
    EXPECT_EQ(text("InDays"), "Normal");
    // 10.125% a year over 12 payments: 0.10125 / 12 = 0.0084375.
    EXPECT_EQ(text("PeriodicR"), "0.0084375");
    EXPECT_EQ(text("NumPmtsYear"), "          12");
    EXPECT_EQ(text("InMonthPI"), "     $917.53");
    EXPECT_EQ(text("EndMortYear"), "       25.00");
    // Slightly less than 300 times the displayed payment, which would be 275,259.00, so the total
    // cannot be checked by multiplying the rounded figure.
    EXPECT_EQ(text("AllPayments"), " $275,258.20");
    EXPECT_EQ(text("TotSavd"), "        $.00");
    // 25 year lines plus four more rows: the heading, a blank row, the totals in row 27 and an
    // empty last row.
    EXPECT_EQ(gridRows(), 29);
    EXPECT_EQ(cell(1, 0), "   1");
    EXPECT_EQ(cell(25, 3), ".00");
    EXPECT_EQ(cell(27, 0), "Total:");
    EXPECT_EQ(cell(27, 5), "$100,000.00");
    const std::vector<std::string> years = graphedYears();
    ASSERT_EQ(years.size(), 25u);
    EXPECT_EQ(years.front(), "1");
    EXPECT_EQ(years.back(), "25");
    // No override cursor may remain once the calculation and the graph are done, or the whole
    // application would keep showing it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Choosing the other table empties the grid, the results and the graph data until the next
// calculation, so figures of one table never stand under the heading of the other.
TEST_F(MortgageWindowTest, SwitchingTablesClearsTheGrid)
{
    calculate();
    choose(get<QRadioButton>("Option1"));
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(text("InMonthPI"), "");
    expectNothingToGraph();
    calculate();
    EXPECT_EQ(cell(0, 0), "  Payment   No.  Year");
    // The same four extra rows as in the annual table, around 25 x 12 = 300 payment lines.
    EXPECT_EQ(gridRows(), 304);
    EXPECT_EQ(cell(300, 0), " 300      25");
    EXPECT_EQ(cell(0, 0), "  Payment   No.  Year");
    choose(get<QRadioButton>("Option2"));
    EXPECT_EQ(cell(300, 0), "");
    calculate();
    EXPECT_EQ(gridRows(), 29);
}

// A calculation shows its table from the first line, wherever the grid was
// scrolled to or its cursor was.
TEST_F(MortgageWindowTest, EachCalculationShowsTheTableFromItsTop)
{
    choose(get<QRadioButton>("Option1"));
    calculate();
    auto* grid = get<QTableView>("Grid4");
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    calculate();
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    // The scroll bar value alone would not show which row is drawn first, so the row at the top
    // edge is checked as well.
    EXPECT_EQ(grid->rowAt(0), 0);

    // Row 250 exists only in the payment table; the annual one has 28 model rows. Going there and
    // back checks that neither the old cursor nor the old scroll position returns with the longer
    // table.
    grid->setCurrentIndex(grid->model()->index(250, 3));
    choose(get<QRadioButton>("Option2"));
    choose(get<QRadioButton>("Option1"));
    calculate();
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 0));
    EXPECT_EQ(cell(300, 0), " 300      25");
    EXPECT_EQ(gridRows(), 304);

    // A shorter table after a longer one: the rows below it go.
    choose(get<QRadioButton>("Option2"));
    calculate();
    EXPECT_EQ(gridRows(), 29);
    EXPECT_EQ(grid->model()->rowCount(), 28);
    EXPECT_EQ(cell(27, 0), "Total:");
}

// The grid keeps its first cell current; a highlighted heading is drawn in bold,
// which the widest heading of the payment table has no room for.
TEST_F(MortgageWindowTest, HeadingsShowWholeAsDrawn)
{
    choose(get<QRadioButton>("Option1"));
    calculate();
    const QHeaderView* header = get<QTableView>("Grid4")->horizontalHeader();
    QFont font = header->font();
    // Measured in bold only if the header highlights its sections, so the check follows the font
    // that is really drawn. The 4 taken from the section width below leave the text a small
    // margin.
    font.setBold(header->highlightSections());
    const QFontMetrics metrics(font);
    for (int column = 0; column < kGridColumns; ++column) {
        const QString heading = cell(0, column);
        EXPECT_LE(metrics.horizontalAdvance(heading), header->sectionSize(column) - 4) << column;
    }
}

// A mortgage of an expensive city: every result field and grid cell shows
// its figure whole, in both table modes.
TEST_F(MortgageWindowTest, LargeMortgageShowsEveryDigit)
{
    // Fifteen times the default principal, so the payments come to about 15 x 275,258.20 =
    // 4,128,873.00. With its dollar sign and commas that is 13 characters, one more than the 12 to
    // which the default results are padded.
    type(get<QLineEdit>("InPrincipal"), "1500000", rateBox());
    for (const char* table : { "Option2", "Option1" }) {
        choose(get<QRadioButton>(table));
        calculate();
        for (const char* field : { "InMonthPI", "EndMortYear", "AllPayments", "TotSavd", "PeriodicR" })
            EXPECT_TRUE(test::ShowsWholeText(get<QLabel>(field))) << field << " " << text(field).toStdString();
        EXPECT_EQ(text("AllPayments").trimmed().size(), 13) << text("AllPayments").toStdString();
        EXPECT_TRUE(text("AllPayments").trimmed().startsWith("$4,")) << text("AllPayments").toStdString();
        EXPECT_TRUE(text("AllPayments").contains(QRegularExpression("\\.\\d\\d$")))
            << text("AllPayments").toStdString();
        const auto cut = test::CutCells(get<QTableView>("Grid4"));
        EXPECT_TRUE(cut.empty()) << table << ": " << (cut.empty() ? "" : cut.front());
    }
}

// Follows one entry through its stages: plain digits while typing, a formatted amount once the
// focus leaves, and a bare number in the saved plan. The first key already clears the results of
// the previous calculation.
TEST_F(MortgageWindowTest, TypeOverInEachBox)
{
    calculate();
    auto* principal = get<QLineEdit>("InPrincipal");
    principal->setFocus();
    QTest::keyClicks(principal, "250000");
    EXPECT_EQ(principal->text(), "250000");
    EXPECT_EQ(text("InMonthPI"), "");
    EXPECT_EQ(cell(1, 1), "");
    rateBox()->setFocus();
    EXPECT_EQ(principal->text(), "     $250,000.00");
    EXPECT_EQ(stored("principal"), "250000");

    type(rateBox(), "12.5", termBox());
    EXPECT_EQ(rateBox()->currentText(), "        12.500%");
    EXPECT_EQ(stored("rate"), "12.5");

    // A term above the limit is not refused but cut to 40, after a single message, and the stored
    // value follows the corrected one.
    type(termBox(), "45", get<QComboBox>("Comperiod"));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, "Wrong entry, 40 Years limit.");
    EXPECT_EQ(messages.last().title, "Help");
    EXPECT_EQ(termBox()->currentText(), "              40");
    EXPECT_EQ(stored("years"), "40");

    calculate();
    EXPECT_EQ(text("EndMortYear"), "       40.00");
}

TEST_F(MortgageWindowTest, KeysOutsideTheFilterBeep)
{
    auto* principal = get<QLineEdit>("InPrincipal");
    principal->setFocus();
    // The counter runs on across tests, so only differences from this starting value mean
    // anything.
    const int beeps = BeepCount();
    // The letter, the minus sign and the comma are dropped with one beep each, leaving "15". The
    // point in "2.5" below gives the fourth beep and makes it 25, and the X on the frequency list
    // gives the fifth.
    QTest::keyClicks(principal, "1a-,5");
    EXPECT_EQ(principal->text(), "15");
    EXPECT_EQ(BeepCount(), beeps + 3);
    type(termBox(), "2.5", get<QComboBox>("Comperiod"));
    EXPECT_EQ(stored("years"), "25");
    QTest::keyClick(get<QComboBox>("FreqPmt"), Qt::Key_X);
    EXPECT_EQ(BeepCount(), beeps + 5);
    EXPECT_EQ(get<QComboBox>("FreqPmt")->currentText(), "      Monthly");
}

// Delete changes the entry without typing a character, so it is checked apart from ordinary keys:
// it too must discard the results and the graph data.
TEST_F(MortgageWindowTest, DeleteKeyClearsTheResults)
{
    calculate();
    auto* principal = get<QLineEdit>("InPrincipal");
    principal->setFocus();
    principal->setCursorPosition(0);
    QTest::keyClick(principal, Qt::Key_Delete);
    EXPECT_EQ(text("InMonthPI"), "");
    EXPECT_EQ(cell(1, 1), "");
    expectNothingToGraph();
}

// Return walks from the principal through rate, term, compounding and payment frequency to the
// calculate button, so a plan can be entered without the mouse.
TEST_F(MortgageWindowTest, EnterMovesAlongTheChain)
{
    get<QLineEdit>("InPrincipal")->setFocus();
    QTest::keyClick(get<QLineEdit>("InPrincipal"), Qt::Key_Return);
    EXPECT_TRUE(rateBox()->hasFocus());
    QTest::keyClick(rateBox(), Qt::Key_Return);
    EXPECT_TRUE(termBox()->hasFocus());
    QTest::keyClick(termBox(), Qt::Key_Return);
    EXPECT_TRUE(get<QComboBox>("Comperiod")->hasFocus());
    QTest::keyClick(get<QComboBox>("Comperiod"), Qt::Key_Return);
    QTest::keyClick(get<QComboBox>("FreqPmt"), Qt::Key_Return);
    EXPECT_TRUE(get<QPushButton>("Calc4")->hasFocus());
}

TEST_F(MortgageWindowTest, HugeAndZeroEntriesEndInTheMessage)
{
    // Thirty nines are all valid digits, so the key filter lets them through and the refusal comes
    // from the value itself. The plan keeps the previous principal.
    type(get<QLineEdit>("InPrincipal"), QString(30, '9'), rateBox());
    EXPECT_EQ(messages.last().text, "Wrong entry, try again");
    EXPECT_EQ(stored("principal"), "100000");

    type(rateBox(), "0", termBox());
    calculate();
    EXPECT_EQ(messages.last().text, "Wrong entry, try again");
    EXPECT_EQ(messages.last().title, "Help");
    // The failing path must also put the normal cursor back, not only a successful calculation.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    expectNothingToGraph();
    EXPECT_EQ(cell(1, 1), "");
    // At a zero rate the usual annuity formula P*r / (1 - (1+r)^-n) becomes 0/0, which would print
    // as nan; the fields must not show such text.
    for (const char* field : { "InDays", "PeriodicR", "InMonthPI", "AllPayments", "TotSavd" }) {
        EXPECT_FALSE(text(field).contains("inf")) << field;
        EXPECT_FALSE(text(field).contains("nan")) << field;
    }
}

// Calculates with another payment frequency and then returns to the first. Getting 917.53 again,
// to the cent, shows that nothing of the earlier choice lingers in the calculation.
TEST_F(MortgageWindowTest, EarlierSubKindHasNoEffect)
{
    get<QComboBox>("FreqPmt")->setCurrentIndex(2);
    calculate();
    EXPECT_EQ(text("InMonthPI"), "     $423.47");
    get<QComboBox>("FreqPmt")->setCurrentIndex(0);
    calculate();
    EXPECT_EQ(text("InMonthPI"), "     $917.53");
}

// Help and grid take turns on one button, whose caption changes with them, and printing is
// disabled while the help is open. Editing an entry meanwhile clears the results without closing
// the help, and the grid then comes back empty.
TEST_F(MortgageWindowTest, QuickHelpHidesAndRestoresTheGrid)
{
    calculate();
    click("Help4");
    auto* help = get<QPlainTextEdit>("TxtBox");
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(get<QTableView>("Grid4")->isVisible());
    EXPECT_FALSE(get<QPushButton>("Ptr3")->isEnabled());
    EXPECT_EQ(get<QPushButton>("Help4")->text(), "Close &Help");
    EXPECT_TRUE(help->toPlainText().startsWith("To change any pre-programmed number"));
    EXPECT_TRUE(help->toPlainText().contains("American = Monthly.  Canadian = Semi-Annual."));
    EXPECT_EQ(help->palette().color(QPalette::Base), QColor(0, 255, 255));

    type(get<QLineEdit>("InPrincipal"), "5", rateBox());
    EXPECT_EQ(text("InMonthPI"), "");
    EXPECT_TRUE(help->isVisible());

    click("Help4");
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(get<QTableView>("Grid4")->isVisible());
    EXPECT_TRUE(get<QPushButton>("Graphs")->isEnabled());
    EXPECT_EQ(cell(1, 1), "");
}

// The heading of the schedule's first column belongs to the table mode and
// date display chosen now, whatever the grid showed before: an emptied grid is
// headed as the opened window's, a calculated one for the table it holds.
enum class Step { Calculate, ChooseAll, ChooseAnnual, ToggleHelp, ToggleDates, OpenAnnualPlan, FailCalculation };
// One case of the suite: the steps to replay on a newly opened window and the heading expected
// afterwards. gtest puts the name into the test's name, so it must be unique and made of letters
// and digits.
struct HeadingRow {
    const char* name;
    std::vector<Step> steps;
    const char* heading;
};

class ScheduleHeading : public MortgageWindowTest, public ::testing::WithParamInterface<HeadingRow> {
protected:
    // Performs one step through the same buttons and boxes a user has, except for opening a plan,
    // which hands the plan text straight to the window's commands.
    void run(Step step)
    {
        switch (step) {
        case Step::Calculate:
            calculate();
            break;
        case Step::ChooseAll:
            choose(get<QRadioButton>("Option1"));
            break;
        case Step::ChooseAnnual:
            choose(get<QRadioButton>("Option2"));
            break;
        case Step::ToggleHelp:
            click("Help4");
            break;
        case Step::ToggleDates:
            test::WhenModal(
                [](QWidget* dialog) { QTest::mouseClick(Find<QPushButton>(dialog, "OkExit"), Qt::LeftButton); });
            click("DateNumber");
            test::Activate(window); // as the closed date window hands the focus back
            break;
        case Step::OpenAnnualPlan:
            // The text was taken by the member initialiser below. The base class is constructed
            // first, so the window was already open and untouched at that point, and the plan
            // holds the defaults.
            ASSERT_TRUE(PlanCommands::Of(window)->put(annualPlan));
            break;
        case Step::FailCalculation:
            type(rateBox(), "0", termBox());
            calculate();
            break;
        }
    }
    // The plan of the opened window: the annual table, no dates.
    std::string annualPlan = test::PlanText(window);
};

TEST_P(ScheduleHeading, FollowsTheChosenTable)
{
    for (Step step : GetParam().steps)
        run(step);
    EXPECT_EQ(cell(0, 0).toStdString(), GetParam().heading);
    // A copy is headed as the grid is, emptied or not.
    auto* grid = get<QTableView>("Grid4");
    // The copy goes to the widget that has the focus, and the clipboard is emptied first so that
    // text from an earlier case cannot pass for this one.
    grid->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QString copied = QApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
    // Tabs become spaces and the heading is simplified, so "  Payment   No.  Year" is compared as
    // "Payment No. Year". Only the start has to match, because the other columns follow on the
    // same line.
    EXPECT_TRUE(copied.replace(QLatin1Char('\t'), QLatin1Char(' ')).startsWith(cell(0, 0).simplified()))
        << copied.toStdString();
}

// The annual table has two headings: " Year Number" while the grid is empty and " Payment  Year"
// once calculated. The payment table and the date display keep theirs in both states, so their
// cases check that the right mode wins after help, table switches, opened plans and failed
// calculations.
INSTANTIATE_TEST_SUITE_P(Paths, ScheduleHeading,
    ::testing::ValuesIn(std::vector<HeadingRow> {
        { "Opened", {}, " Year Number" },
        { "AnnualCalculated", { Step::Calculate }, " Payment  Year" },
        { "HelpClosedOverAnAnnualTable", { Step::Calculate, Step::ToggleHelp, Step::ToggleHelp }, " Year Number" },
        { "AllChosenOverAnAnnualTable", { Step::Calculate, Step::ChooseAll }, "  Payment   No.  Year" },
        { "AnnualChosenOverAllPayments", { Step::ChooseAll, Step::Calculate, Step::ChooseAnnual }, " Year Number" },
        { "HelpClosedOverAllPayments", { Step::ChooseAll, Step::Calculate, Step::ToggleHelp, Step::ToggleHelp },
            "  Payment   No.  Year" },
        { "AllPaymentsCalculated", { Step::ChooseAll, Step::Calculate }, "  Payment   No.  Year" },
        { "DatesShown", { Step::ToggleDates }, " Payment  Date" },
        { "DatesCalculated", { Step::ChooseAll, Step::ToggleDates, Step::Calculate }, " Payment  Date" },
        { "DatesTurnedOffOverADatedTable", { Step::ToggleDates, Step::Calculate, Step::ToggleDates }, " Year Number" },
        { "AnnualPlanOpenedOverAllPayments", { Step::ChooseAll, Step::Calculate, Step::OpenAnnualPlan },
            " Year Number" },
        { "FailedCalculationAfterAllPayments",
            { Step::ChooseAll, Step::Calculate, Step::ChooseAnnual, Step::Calculate, Step::FailCalculation },
            " Year Number" },
        { "CalculatedWhileTheHelpIsOpen", { Step::ChooseAll, Step::ToggleHelp, Step::Calculate },
            "  Payment   No.  Year" },
    }),
    [](const auto& info) { return std::string(info.param.name); });

// Works the extra payments dialog in its three endings, by OK, by erasing all and by its window
// frame, and checks after each one both the stored amounts and what the grid lists below the
// totals.
TEST_F(MortgageWindowTest, ExtraPaymentsWindowAndListing)
{
    test::WhenModal([this](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Additional Payments");
        auto* year = Find<QLineEdit>(dialog, "InYear");
        auto* amount = Find<QLineEdit>(dialog, "InPayment");
        auto* grid = Find<QTableWidget>(dialog, "Grid5");
        // One row for each year of the 25-year term, which is why year 30 is refused just below.
        EXPECT_EQ(grid->rowCount(), 25);
        year->setFocus();
        QTest::keyClicks(year, "30");
        QTest::keyClick(year, Qt::Key_Return);
        EXPECT_EQ(messages.last().text, " Year number does not exist.");
        year->clear();
        QTest::keyClicks(year, "3");
        QTest::keyClick(year, Qt::Key_Return);
        QTest::keyClicks(amount, "5000");
        QTest::keyClick(amount, Qt::Key_Return);
        // Row and column count from zero, so year 3 is row 2, and the amount stands in the second
        // column.
        EXPECT_EQ(grid->item(2, 1)->text(), "5,000.00");
        EXPECT_EQ(year->text(), "");
        amount->setFocus();
        QTest::keyClicks(amount, "10");
        // Leaving the amount box without a year raises the message, and the 10 typed there is not
        // stored: the plan afterwards holds only year 3.
        year->setFocus();
        EXPECT_EQ(messages.last().text, " Must have a valid year number.");
        QTest::mouseClick(Find<QPushButton>(dialog, "UsePrePay"), Qt::LeftButton);
    });
    click("AddPrePay");
    EXPECT_EQ(storedExtras(), std::vector<std::string> { "3 5000" });

    // OK counted one year with an amount: the listing under the totals has
    // its heading, that year and its total.
    calculate();
    const int n = totalsRow() - 2; // the lines of the table
    EXPECT_EQ(n, 22); // paid off in the 22nd year
    // The loan ends 21 and a fraction years in; the started year still takes a line of its own,
    // hence 22 lines in the table.
    EXPECT_EQ(text("EndMortYear").trimmed().left(3), "21.");
    // 22 lines, the four rows around every table, one row for the listed year and four more for
    // the rest of the listing: 31 in all.
    EXPECT_EQ(gridRows(), n + 4 + 1 + 4);
    EXPECT_EQ(cell(n, 0), "  22");
    EXPECT_EQ(cell(n + 2, 0), "Total:");
    EXPECT_EQ(cell(n + 4, 0), "Additional ");
    EXPECT_EQ(cell(n + 6, 0), "Year    3");
    EXPECT_EQ(cell(n + 6, 2), "5,000.00");

    // Choosing a period from the list erases the amounts; typing one does not.
    type(termBox(), "30", get<QComboBox>("Comperiod"));
    EXPECT_EQ(storedExtras(), std::vector<std::string> { "3 5000" });
    auto* term = get<QComboBox>("InTerm");
    term->setCurrentIndex(1);
    // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the signal is
    // sent by hand to stand for picking the entry from the list.
    emit term->activated(1);
    EXPECT_EQ(storedExtras(), std::vector<std::string> {});

    // Erase all counts no year; the frame-closed window below shows it kept.
    test::WhenModal([](QWidget* dialog) { QTest::mouseClick(Find<QPushButton>(dialog, "DoNotUse"), Qt::LeftButton); });
    click("AddPrePay");
    calculate();
    EXPECT_EQ(gridRows(), 29);
    EXPECT_EQ(totalsRow(), 27) << "25 lines, a blank row, the totals and nothing listed below";
    EXPECT_EQ(cell(28, 0), "");

    // Closed by its frame: the amount is stored and applied, the count stays 0,
    // so nothing is listed.
    test::WhenModal([](QWidget* dialog) {
        auto* year = Find<QLineEdit>(dialog, "InYear");
        year->setFocus();
        QTest::keyClicks(year, "2");
        QTest::keyClick(year, Qt::Key_Return);
        QTest::keyClicks(Find<QLineEdit>(dialog, "InPayment"), "1000");
        QTest::keyClick(Find<QLineEdit>(dialog, "InPayment"), Qt::Key_Return);
        dialog->close();
    });
    click("AddPrePay");
    EXPECT_EQ(storedExtras(), std::vector<std::string> { "2 1000" });
    calculate();
    EXPECT_NE(text("TotSavd"), "        $.00") << "the payment applied saves interest";
    // The extra payment shortens the loan, so the number of lines is read from the grid instead of
    // being taken as 25.
    const int lines = totalsRow() - 2;
    EXPECT_EQ(gridRows(), lines + 4) << "nothing listed below the totals";
    EXPECT_EQ(cell(lines + 3, 0), "");
}

// Covers the date window and the dated table together: a refused entry brings back the old date, a
// long written date is accepted and shortened, and the payments are then dated from it month by
// month, 2/28/27 and 3/28/27.
TEST_F(MortgageWindowTest, PaymentDatesFromTheDateWindow)
{
    choose(get<QRadioButton>("Option1"));
    test::WhenModal([this](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Date Input");
        auto* box = Find<QLineEdit>(dialog, "InDate");
        EXPECT_EQ(box->text(), "1/31/27");
        box->setFocus();
        QTest::keyClicks(box, "hello");
        // Moving the focus away makes the box check its text while the dialog stays open, so the
        // message can be read before the button is clicked.
        Find<QPushButton>(dialog, "OkExit")->setFocus();
        EXPECT_EQ(messages.last().text, "Not a valid date, try again. ");
        EXPECT_EQ(messages.last().title, "Entry error");
        EXPECT_EQ(box->text(), "1/31/27");
        QTest::keyClicks(box, "Sunday, February 28, 2027");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), "2/28/27");
        QTest::mouseClick(Find<QPushButton>(dialog, "OkExit"), Qt::LeftButton);
    });
    click("DateNumber");
    EXPECT_EQ(get<QPushButton>("DateNumber")->text(), "&View Payment No.");
    calculate();
    EXPECT_EQ(cell(0, 0), " Payment  Date");
    EXPECT_EQ(cell(1, 0), "2/28/27");
    EXPECT_EQ(cell(2, 0), "3/28/27");
    click("DateNumber");
    EXPECT_EQ(get<QPushButton>("DateNumber")->text(), "&View Payment dates");
    calculate();
    EXPECT_EQ(cell(1, 0), "   1       1");

    // The date stays for the run: the mortgage window opened again starts from it.
    window->close();
    QApplication::processEvents();
    // The second window gets the same state object, which carries the entered date over; a new
    // state would start again from its own date.
    window = new MortgageWindow(state, &menu);
    test::Activate(window);
    QString shown;
    test::WhenModal([&shown](QWidget* dialog) {
        shown = Find<QLineEdit>(dialog, "InDate")->text();
        dialog->close();
    });
    click("DateNumber");
    EXPECT_EQ(shown, "2/28/27");
    choose(get<QRadioButton>("Option1"));
    calculate();
    EXPECT_EQ(cell(1, 0), "2/28/27");
}

TEST_F(MortgageWindowTest, DaysInYearChoiceOutlivesTheWindows)
{
    get<QComboBox>("FreqPmt")->setCurrentIndex(2);
    test::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Accelerated payments");
        EXPECT_TRUE(Find<QRadioButton>(dialog, "IRFactor(1)")->isChecked());
        choose(Find<QRadioButton>(dialog, "IRFactor(0)"));
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitMort"), Qt::LeftButton);
    });
    click("ShowIRF");
    calculate();
    EXPECT_EQ(text("InDays"), "365.25");
    // Kept as displayed, so the second window is compared with the text the first one showed.
    const QString quarterDayRate = text("PeriodicR");

    // Another mortgage window of the same run computes with the choice and shows it selected.
    window->close();
    QApplication::processEvents();
    window = new MortgageWindow(state, &menu);
    test::Activate(window);
    get<QComboBox>("FreqPmt")->setCurrentIndex(2);
    calculate();
    EXPECT_EQ(text("InDays"), "365.25");
    EXPECT_EQ(text("PeriodicR"), quarterDayRate);

    test::WhenModal([](QWidget* dialog) {
        EXPECT_TRUE(Find<QRadioButton>(dialog, "IRFactor(0)")->isChecked());
        // A different choice changes nothing on display until the next calculation, which then
        // shows 360 in place of 365.25.
        choose(Find<QRadioButton>(dialog, "IRFactor(6)"));
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitMort"), Qt::LeftButton);
    });
    click("ShowIRF");
    EXPECT_EQ(text("InDays"), "365.25"); // shown results stay until the next calculation
    calculate();
    EXPECT_EQ(text("InDays"), "360");
}

TEST_F(MortgageWindowTest, GraphNeedsACalculation)
{
    click("Graphs");
    EXPECT_EQ(messages.last().text, "No Data to work with. Calculate.");
    EXPECT_EQ(messages.last().title, "Advisory");
    EXPECT_TRUE(window->isVisible());

    calculate();
    click("Graphs");
    // The graph takes the place of the mortgage window, which is hidden rather than closed, so its
    // results are still there on return.
    EXPECT_FALSE(window->isVisible());
    GraphWindow* graph = test::VisibleWindow<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->windowTitle(), "Graphs");
    EXPECT_EQ(test::FindWidget<BarChart>(graph, "Graph1")->shown().title, "Mortgage balance at start of each Year");
    EXPECT_EQ(test::FindWidget<BarChart>(graph, "Graph1")->shown().points.size(), 25u);
    graph->close();
    QApplication::processEvents();
}

TEST_F(MortgageWindowTest, ExitShowsTheMenu)
{
    calculate();
    // The menu is hidden first, so that finding it visible later can only come from the exit
    // button.
    menu.hide();
    click("ExitButt");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(window.isNull());
}

// Printing has two conditions, a calculation and an accepted header prompt; declining the prompt
// starts no report. After a successful printout the results are still on display.
TEST_F(MortgageWindowTest, PrintoutNeedsACalculationAndAHeader)
{
    test::ReportRecorder recorder;
    click("Ptr3");
    EXPECT_EQ(messages.last().text, " No data to Print. Calculate.");
    EXPECT_EQ(recorder.opened, 0);

    calculate();
    test::WhenModal([](QWidget* prompt) { QTest::mouseClick(Find<QPushButton>(prompt, "NAcept"), Qt::LeftButton); });
    click("Ptr3");
    EXPECT_EQ(recorder.opened, 0);

    test::WhenModal([](QWidget* prompt) {
        QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), "Our house");
        QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
    });
    click("Ptr3");
    ASSERT_EQ(recorder.device->pages().size(), 1u);
    EXPECT_EQ(recorder.device->pages()[0][1], " Our house");
    EXPECT_EQ(text("InMonthPI"), "     $917.53");
}

TEST_F(MortgageWindowTest, PrintsAPdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mortgage.pdf");
    test::PdfPrinterChoice choice(path);
    choose(get<QRadioButton>("Option1"));
    calculate();
    test::WhenModal([](QWidget* prompt) {
        QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), "Pdf check");
        QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
    });
    click("Ptr3");
    // The 300 payment lines with their headings and totals fill seven pages; a change to the row
    // height, margins or heading of the report moves this number.
    EXPECT_EQ(test::PdfPageCount(path), 7);
    const std::string text = test::PdfText(path);
    EXPECT_NE(text.find("Pdf check"), std::string::npos);
    EXPECT_NE(text.find("Mortgage Table"), std::string::npos);
    EXPECT_NE(text.find("$275,258.20"), std::string::npos);
    EXPECT_NE(text.find("Page 1"), std::string::npos);
    // The first payment's interest (it is also the cumulative interest, further
    // right) stands to the left of its balance.
    double interestX = -1, balanceX = -1;
    for (const test::PdfWord& word : test::PdfWords(path)) {
        // First interest: 100,000 x 0.0084375 = 843.75. The cumulative column repeats this figure
        // further right, so only the first match is kept; the starting value of -1 makes the final
        // checks fail if the word is not found.
        if (word.page == 1 && word.text == "843.75" && interestX < 0)
            interestX = word.x;
        // The balance after one payment: 917.53 - 843.75 = 73.78 goes to principal, and 100,000 -
        // 73.78 = 99,926.22.
        if (word.page == 1 && word.text == "99,926.22")
            balanceX = word.x;
    }
    EXPECT_GT(interestX, 0);
    EXPECT_GT(balanceX, interestX);
}

// Uses no fixture, because here the menu itself has to create the window through the planner
// function it is given. It then follows the round trip: menu hidden, window calculating with the
// usual defaults, window deleted on exit and menu visible again.
TEST(MortgageFromTheMenu, OpensAndReturns)
{
    QTemporaryDir dir;
    AppState state;
    test::MessageRecorder messages;
    Planners planners;
    planners.mortgage = [](AppState& s, QWidget* menu) -> QWidget* { return new MortgageWindow(s, menu); };
    MainMenu menu(state, planners, dir.path());
    menu.show();
    QTest::mouseClick(Find<QPushButton>(&menu, "Canadian"), Qt::LeftButton);
    QPointer<MortgageWindow> window;
    // The window is created behind the menu's click and not handed back, so it is searched for
    // among the application's top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* mortgage = dynamic_cast<MortgageWindow*>(top))
            window = mortgage;
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(menu.isVisible());
    QTest::mouseClick(Find<QPushButton>(window, "Calc4"), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>(window, "InMonthPI")->text(), "     $917.53");
    QTest::mouseClick(Find<QPushButton>(window, "ExitButt"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(menu.isVisible());
    menu.background()->hide();
}

} // namespace
} // namespace tv
