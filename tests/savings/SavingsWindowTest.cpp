/*
 * Drives the savings window through the mouse and keyboard events a user would cause and checks
 * what it shows, stores, graphs and prints. The fixture opens a window over a plain widget that
 * stands in for the menu, and records messages instead of showing them. Typing marks an entry as
 * under way and clears the results, leaving a box formats and stores its value, and Calculate
 * fills the grid that the graph and the report use. Further tests cover the help text, the
 * within-year calculator and opening the window from the main menu. Tests must process deferred
 * deletions themselves, since no event loop runs between their steps.
 */
#include "SavingsWindow.h"
#include "BarChart.h"
#include "GraphWindow.h"
#include "WithinYearCalculator.h"
#include "Controls.h"
#include "MainMenu.h"
#include "SavingsHelp.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::Find;

// The state and the menu widget are declared before the window pointer and outlive the window,
// which TearDown closes and deletes while both still exist.
class SavingsWindowTest : public ::testing::Test {
protected:
    AppState state;
    QWidget menu;
    test::MessageRecorder messages;
    // The window deletes itself when closed. A QPointer turns null at that moment, so TearDown and
    // the exit test can ask whether it is still there.
    QPointer<SavingsWindow> window;

    void SetUp() override
    {
        window = new SavingsWindow(state, &menu);
        test::Activate(window);
    }
    void TearDown() override
    {
        if (window)
            window->close();
        // Closing only queues the deletion. Sending the queued events here destroys the window
        // now, before the next test opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QComboBox* box(const char* name) { return Find<QComboBox>(window, name); }
    QPushButton* button(const char* name) { return Find<QPushButton>(window, name); }
    QTableView* grid() { return Find<QTableView>(window, "Grid1"); }
    // Grid rows count the heading row as row 0.
    QModelIndex index(int row, int column) { return grid()->model()->index(row - 1, column); }
    QString cell(int row, int column) { return index(row, column).data().toString(); }
    // The heading row is counted in, to match the numbering used by cell().
    int gridRows() { return grid()->model()->rowCount() + 1; }
    Qt::Alignment alignment(int row, int column)
    {
        return Qt::Alignment(index(row, column).data(Qt::TextAlignmentRole).toInt());
    }

    // Clicks into a box, types, and leaves it with Tab.
    void typeInto(const char* name, const char* keys)
    {
        // The keys alone leave an entry under way. Tab moves the focus on, and that makes the
        // window format and store the value.
        QComboBox* b = box(name);
        b->setFocus();
        QTest::keyClicks(b, keys);
        QTest::keyClick(b, Qt::Key_Tab);
    }
    void calculate() { QTest::mouseClick(button("Calc"), Qt::LeftButton); }
    // A value of the plan the window holds, as a save writes it ("rate", "lump sum").
    std::string stored(const char* name) { return test::PlanValue(test::PlanText(window), name); }

    // What Show Graph gives: the bars of the graph it opens, one a year, or 0
    // after its "no data" message.
    int graphedYears()
    {
        // The count is taken before the click because a test may already have caused messages, and
        // only a new one means that there was no data.
        const std::size_t asked = messages.requests.size();
        QTest::mouseClick(button("Graphs"), Qt::LeftButton);
        if (messages.requests.size() > asked) {
            EXPECT_EQ(messages.last().text, "No Data to work with. Calculate.");
            return 0;
        }
        GraphWindow* graph = test::VisibleWindow<GraphWindow>();
        if (!graph) {
            ADD_FAILURE() << "neither a graph nor a message";
            // -1 can be no real count, so the caller's comparison fails as well as this one.
            return -1;
        }
        const auto bars = static_cast<int>(test::FindWidget<BarChart>(graph, "Graph1")->shown().points.size());
        QTest::mouseClick(Find<QPushButton>(graph, "ExitBut"), Qt::LeftButton);
        // The closed graph must be gone before the next call, or VisibleWindow could find more
        // than the new one. The savings window is then activated again, because focus checks need
        // the active window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::Activate(window);
        return bars;
    }
};

TEST_F(SavingsWindowTest, OpensWithItsDefaultsAndAnEmptyGrid)
{
    EXPECT_EQ(window->windowTitle(), "Investment Growth Calculations");
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(window->isWindow());
    // The box texts include their leading blanks, which line the figures up on the right, so they
    // are compared without trimming.
    struct Expected {
        const char* name;
        const char* text;
        QStringList entries;
    };
    const Expected boxes[] = {
        { "InLumpInv", "            $.00", { "10000", "15000", "20000", "25000", "30000", "35000" } },
        { "InInvest", "    $1,000.00", { "1000", "1500", "2000", "2500", "3000", "3500" } },
        { "InIncrRate", "           .00%", { "3", "4", "5", "6", "7" } },
        { "InRate", "         20.00%", { "10", "12.5", "15", "17.5", "20" } },
        { "inInflatRate", "           .00%", { "3", "4", "5", "6", "7" } },
        { "InTerm", "               25", { "5", "10", "15", "20", "25", "30" } },
    };
    for (const Expected& e : boxes) {
        QComboBox* b = box(e.name);
        ASSERT_NE(b, nullptr) << e.name;
        EXPECT_TRUE(b->isEditable());
        EXPECT_EQ(b->currentText(), e.text) << e.name;
        QStringList entries;
        for (int i = 0; i < b->count(); ++i)
            entries << b->itemText(i);
        EXPECT_EQ(entries, e.entries) << e.name;
        EXPECT_EQ(b->lineEdit()->palette().color(QPalette::Base), InputBoxColor()) << e.name;
    }
    // The formatted defaults and the stored values are separate things, and both must start out
    // the same.
    EXPECT_EQ(stored("annual amount"), "1000");
    EXPECT_EQ(stored("rate"), "20");
    EXPECT_EQ(stored("years"), "25");

    // An empty grid has the minimum of 25 rows plus the heading.
    EXPECT_EQ(gridRows(), 26);
    ASSERT_EQ(grid()->model()->columnCount(), 4);
    const char* headings[] = { "  Year    Number", "   Annual    Investment", "Interest/Growth Compounded",
        "        Current           Value" };
    const int extra[] = { 300, 1400, 1400, 1510 };
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid()->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
        // The widths are given in twips, a base of 1000 plus the column's extra, and are converted
        // for the widget before they are compared.
        EXPECT_EQ(grid()->columnWidth(c), Twips(grid(), 1000 + extra[c]));
        // The blanks break a heading over the lines of the heading row.
        const int headingAlignment = grid()->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        EXPECT_EQ(headingAlignment, int(Qt::AlignCenter | Qt::TextWordWrap)) << c;
    }
    EXPECT_EQ(grid()->horizontalHeader()->height(), Twips(grid(), 560));
    EXPECT_EQ(grid()->selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(button("SmalSav")->text(), "&Year");
    EXPECT_EQ(button("Calc")->text(), "&Calculate");
    EXPECT_EQ(button("Graphs")->text(), "&Show Graph");
    EXPECT_EQ(button("Prt")->text(), "To &Printer");
    EXPECT_EQ(button("Help1")->text(), "Quick &Help");
    EXPECT_EQ(button("ExitButton")->text(), "E&xit to Menu");
}

TEST_F(SavingsWindowTest, CalculateFillsTheYearsAndTheTotalsRow)
{
    calculate();
    EXPECT_TRUE(messages.requests.empty());
    // 25 years, an empty row, the totals and one more row make 28, and the heading makes 29.
    EXPECT_EQ(gridRows(), 29);
    const QStringList row1 = { cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3) };
    EXPECT_EQ(row1, QStringList({ "1", "1,000.00", "200.00", "1,200.00" }));
    const QStringList row2 = { cell(2, 0), cell(2, 1), cell(2, 2), cell(2, 3) };
    EXPECT_EQ(row2, QStringList({ "2", "1,000.00", "440.00", "2,640.00" }));
    EXPECT_EQ(cell(25, 0), "25");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(cell(26, c), "") << "one empty row before the totals";
    const QStringList totals = { cell(27, 0), cell(27, 1), cell(27, 2), cell(27, 3) };
    EXPECT_EQ(totals, QStringList({ "Total:", "$25,000.00", "$541,377.30", "$566,377.30" }));
    EXPECT_EQ(alignment(2, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(alignment(2, 0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(alignment(27, 3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Calculating puts the current cell back at the top left, so the first year is the one in
    // view.
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(grid()->currentIndex().column(), 0);
    EXPECT_EQ(graphedYears(), 25);

    // A shorter term keeps the 26-row grid and leaves nothing of the longer one.
    box("InTerm")->setFocus();
    // The single key replaces the 25 left in the box, so the term is 5 and not 255. The click on
    // Calculate then ends the entry.
    QTest::keyClicks(box("InTerm"), "5");
    calculate();
    // Five years need only 8 rows, so the minimum height applies again.
    EXPECT_EQ(gridRows(), 26);
    EXPECT_EQ(cell(5, 0), "5");
    EXPECT_EQ(cell(6, 0), "");
    EXPECT_EQ(cell(7, 0), "Total:");
    EXPECT_EQ(cell(7, 1), "$5,000.00");
    // Row 25 held year 25 a moment ago, so it would show any figure left from the longer term.
    EXPECT_EQ(cell(25, 0), "");
    EXPECT_EQ(graphedYears(), 5);
}

// Fifty years of large sums: every grid column is wide enough for its figures.
TEST_F(SavingsWindowTest, LargeValuesShowEveryDigit)
{
    typeInto("InLumpInv", "2500000");
    typeInto("InInvest", "250000");
    typeInto("InRate", "12");
    typeInto("InTerm", "50");
    typeInto("InIncrRate", "4");
    calculate();
    // Fifty years fill rows 1 to 50 and row 51 is empty, so the totals stand in row 52. The test
    // stops here if they do not, because the checks below read that row.
    ASSERT_EQ(cell(52, 0), "Total:");
    EXPECT_TRUE(cell(52, 3).startsWith("$")) << cell(52, 3).toStdString();
    EXPECT_TRUE(cell(52, 3).endsWith(".00") || cell(52, 3).contains(QLatin1Char('.')));
    // CutCells names the cells whose text does not fit its column, and the first one is put in the
    // failure message.
    const auto cut = test::CutCells(grid());
    EXPECT_TRUE(cut.empty()) << (cut.empty() ? "" : cut.front());
}

TEST_F(SavingsWindowTest, TypingReplacesTheValueAndLeavingFormatsIt)
{
    calculate();
    // Focus alone must not change the text. The replacement happens on the first key, which is why
    // the next checks follow that key and not the focus.
    box("InRate")->setFocus();
    QTest::keyClicks(box("InRate"), "5");
    EXPECT_EQ(box("InRate")->currentText(), "5") << "the first key replaced the old text";
    EXPECT_EQ(cell(1, 1), "") << "results cleared";
    QTest::keyClicks(box("InRate"), ".5");
    EXPECT_EQ(box("InRate")->currentText(), "5.5") << "the later keys of the entry add to it";
    QTest::keyClick(box("InRate"), Qt::Key_Tab);
    EXPECT_EQ(box("InRate")->currentText(), "          5.50%");
    EXPECT_EQ(stored("rate"), "5.5");
    // The formatted value is stored by now, but storing it does not bring the old results back.
    EXPECT_EQ(graphedYears(), 0) << "nothing to graph until the next Calculate";
    // Once the box is left, the next entry replaces the text again.
    box("InRate")->setFocus();
    QTest::keyClicks(box("InRate"), "5");
    EXPECT_EQ(box("InRate")->currentText(), "5");
    QTest::keyClick(box("InRate"), Qt::Key_Tab);
    EXPECT_EQ(box("InRate")->currentText(), "          5.00%");
    EXPECT_EQ(stored("rate"), "5");

    typeInto("InLumpInv", "12345.678");
    // Leaving the box rounds 12345.678 to two decimals, and the rounded amount is also what goes
    // into the plan. A later calculation therefore agrees with the figure on screen.
    EXPECT_EQ(box("InLumpInv")->currentText(), "   $12,345.68");
    EXPECT_EQ(stored("lump sum"), "12345.68") << "what the box shows is what is stored";
    typeInto("InInvest", "2500");
    EXPECT_EQ(box("InInvest")->currentText(), "    $2,500.00");
    typeInto("InTerm", "30");
    EXPECT_EQ(box("InTerm")->currentText(), "               30");
    EXPECT_EQ(stored("years"), "30");
}

TEST_F(SavingsWindowTest, MinusStartsANegativeRateOnlyInIncreaseAndInflation)
{
    // The beep counter runs on through the whole test, so the checks compare it with an earlier
    // reading and never with zero.
    const int beeps = BeepCount();
    typeInto("inInflatRate", "-5");
    EXPECT_EQ(box("inInflatRate")->currentText(), "         -5.00%");
    EXPECT_EQ(stored("inflation"), "-5");
    typeInto("InIncrRate", "-2.5");
    EXPECT_EQ(stored("increase"), "-2.5");
    EXPECT_EQ(BeepCount(), beeps);

    // Elsewhere the minus is a refused key: as the first key it still empties the box.
    const struct {
        const char* name;
        const char* value;
    } others[] = { { "InLumpInv", "0" }, { "InInvest", "1000" }, { "InRate", "20" }, { "InTerm", "25" } };
    for (const auto& other : others) {
        const int before = BeepCount();
        box(other.name)->setFocus();
        QTest::keyClicks(box(other.name), "-");
        EXPECT_EQ(BeepCount(), before + 1) << other.name;
        EXPECT_EQ(box(other.name)->currentText(), "") << other.name << ": a refused first key empties the box";
        // The refused key left the box empty. Typing the default again restores the plan, so that
        // the calculation at the end has known inputs.
        QTest::keyClicks(box(other.name), other.value);
    }
    // The term box takes digits only.
    const int before = BeepCount();
    box("InTerm")->setFocus();
    QTest::keyClicks(box("InTerm"), ".x");
    // Two refused keys give two beeps, so the decimal point is refused here although the amount
    // and rate boxes accept it.
    EXPECT_EQ(BeepCount(), before + 2);

    calculate();
    // The first year gives 1000 times 1.2, or 1200, and 5 % on top makes 1260. The increase of
    // -2.5 % does not show, because it starts in year 2.
    EXPECT_EQ(cell(1, 3), "1,260.00") << "-5 % inflation adds 5 % of the value";
}

TEST_F(SavingsWindowTest, EnterWalksTheBoxesToCalculate)
{
    const char* chain[] = { "InLumpInv", "InInvest", "InIncrRate", "InRate", "inInflatRate", "InTerm" };
    box(chain[0])->setFocus();
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(box(chain[i])->hasFocus()) << chain[i];
        // Enter is sent to the box the loop expects to have the focus, and the check above it
        // stops at the first wrong step.
        QTest::keyClick(box(chain[i]), Qt::Key_Return);
    }
    EXPECT_TRUE(button("Calc")->hasFocus());
    // An editable combo box can add its text to the list on Enter by default, so the count must
    // still be the five entries it opened with.
    EXPECT_EQ(box("InIncrRate")->count(), 5) << "Enter never adds to the list";
    QTest::keyClick(button("Calc"), Qt::Key_Return);
    EXPECT_EQ(cell(27, 0), "Total:") << "Enter on the button calculates";
}

// An access key does not move the focus out of the box first, so the window has to store the
// unfinished entry before it calculates. At 5 % year 1 then earns 50.00, where the old 20 % would
// give 200.00.
TEST_F(SavingsWindowTest, AccessKeyCalculatesWithTheValueBeingTyped)
{
    box("InRate")->setFocus();
    QTest::keyClicks(box("InRate"), "5");
    QTest::keyClick(box("InRate"), Qt::Key_C, Qt::AltModifier);
    // The click of an access key comes a little later than the key itself, so the checks must wait
    // for it.
    test::WaitForAccessKeyClick();
    EXPECT_EQ(stored("rate"), "5");
    EXPECT_EQ(cell(1, 2), "50.00");
    EXPECT_EQ(box("InRate")->currentText(), "          5.00%");
}

TEST_F(SavingsWindowTest, TermAbove50IsCutTo50)
{
    box("InTerm")->setFocus();
    QTest::keyClicks(box("InTerm"), "60");
    // Enter ends the entry, and the limit is checked then and not while the digits are typed. The
    // cut value is stored and the focus still moves on to Calculate.
    QTest::keyClick(box("InTerm"), Qt::Key_Return);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, "Wrong entry, 50 year limit.");
    EXPECT_EQ(messages.last().title, "Help");
    EXPECT_EQ(box("InTerm")->currentText(), "               50");
    EXPECT_EQ(stored("years"), "50");
    EXPECT_TRUE(button("Calc")->hasFocus());

    QTest::keyClick(button("Calc"), Qt::Key_Space);
    // 50 years give the largest grid: 53 rows and the heading.
    EXPECT_EQ(gridRows(), 54);
    EXPECT_EQ(cell(50, 0), "50");
    EXPECT_EQ(cell(52, 0), "Total:");
    EXPECT_EQ(cell(52, 3), "$54,596,629.00");
}

TEST_F(SavingsWindowTest, OverflowShowsWrongEntryAndNoResults)
{
    // Both entries are valid alone. Their combination multiplies the value by 11 each year until
    // it leaves the money range, so the message comes only from Calculate.
    typeInto("InRate", "1000");
    typeInto("InTerm", "50");
    calculate();
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, "Wrong entry, try again");
    EXPECT_EQ(messages.last().title, "Help");
    // The whole grid is searched, because a calculation that failed late could leave its first
    // years behind.
    for (int row = 1; row < gridRows(); ++row)
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(cell(row, c), "") << row;
    EXPECT_EQ(graphedYears(), 0);

    // Digits beyond any amount are refused too, and the stored value kept.
    typeInto("InLumpInv", "99999999999999999999");
    EXPECT_EQ(messages.last().text, "Wrong entry, try again");
    // The entry cannot be read as an amount, so the box falls back to the stored 0 and shows it in
    // the usual format.
    EXPECT_EQ(stored("lump sum"), "0");
    EXPECT_EQ(box("InLumpInv")->currentText(), "         $.00");
}

TEST_F(SavingsWindowTest, GraphAndPrinterNeedACalculation)
{
    // The recorder takes the place of a real printer and counts the reports opened. At the end of
    // the test that count shows that no attempt to print got as far as a report.
    test::ReportRecorder reports;
    QTest::mouseClick(button("Graphs"), Qt::LeftButton);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, "No Data to work with. Calculate.");
    EXPECT_EQ(messages.last().title, "Advisory");
    QTest::mouseClick(button("Prt"), Qt::LeftButton);
    EXPECT_EQ(messages.last().text, "No data to print. Calculate.");
    EXPECT_EQ(messages.last().title, "Help");

    // Any touch of an input clears the results again: a list pick, the Delete key.
    calculate();
    box("InInvest")->setFocus();
    QTest::keyClick(box("InInvest"), Qt::Key_Delete);
    EXPECT_EQ(cell(1, 1), "");
    QTest::keyClick(box("InInvest"), Qt::Key_Tab);
    // Delete starts an entry without typing anything, so the box may still hold a currency symbol
    // and a thousands separator when it is left. Reading that text must give 1000 again.
    EXPECT_EQ(stored("annual amount"), "1000") << "the formatted amount left by Delete reads as itself, not as 0";
    EXPECT_EQ(box("InInvest")->currentText(), "    $1,000.00");
    EXPECT_EQ(graphedYears(), 0);
    calculate();
    box("InRate")->setFocus();
    // Setting the index in code does not send the activated signal that a user's pick sends, so
    // the test sends it by hand. Index 2 of the rate list is 15.
    box("InRate")->setCurrentIndex(2);
    emit box("InRate")->activated(2);
    EXPECT_EQ(cell(1, 1), "");
    QTest::keyClick(box("InRate"), Qt::Key_Tab);
    EXPECT_EQ(stored("rate"), "15");
    EXPECT_EQ(graphedYears(), 0);

    // A term of 0 still shows year 1 and the totals, but gives nothing to graph or print.
    typeInto("InTerm", "0");
    calculate();
    // 1000 at 15 % is worth 1150 after one year.
    EXPECT_EQ(cell(1, 3), "1,150.00") << "15 % picked from the list";
    EXPECT_EQ(cell(3, 0), "Total:");
    const auto asked = messages.requests.size();
    QTest::mouseClick(button("Prt"), Qt::LeftButton);
    ASSERT_EQ(messages.requests.size(), asked + 1);
    EXPECT_EQ(messages.last().text, "No data to print. Calculate.");
    // The message alone does not prove that printing stopped, so the recorder must show that no
    // report was opened in this test.
    EXPECT_EQ(reports.opened, 0);
}

TEST_F(SavingsWindowTest, QuickHelpTakesTheGridsPlace)
{
    // The symbol changes after the window was built, so the texts below show that the window reads
    // it when needed instead of keeping a copy.
    state.currencySymbol = "EUR";
    calculate();
    QTest::mouseClick(button("Help1"), Qt::LeftButton);
    auto* help = Find<QPlainTextEdit>(window, "TxtBox");
    EXPECT_EQ(button("Help1")->text(), "Close &Help");
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->hasFocus());
    EXPECT_FALSE(button("Prt")->isEnabled());
    EXPECT_FALSE(button("Graphs")->isEnabled());
    // The help text is written with CR LF line ends, while the text box gives back plain LF, so
    // one side is converted before comparing.
    EXPECT_EQ(help->toPlainText(), QString::fromStdString(SavingsQuickHelp("EUR")).replace("\r\n", "\n"));
    EXPECT_TRUE(help->toPlainText().contains("of EUR1,000.00 invested each year for"));

    // Each box stands level with its value of the first example.
    const char* names[] = { "InLumpInv", "InInvest", "InIncrRate", "InRate", "inInflatRate", "InTerm" };
    for (int i = 0; i < 6; ++i) {
        QTextCursor cursor(help->document()->findBlockByNumber(kHelpLineOfInput[i]));
        const QRect line = help->cursorRect(cursor);
        // The line's rectangle is relative to the viewport of the text box, so it is mapped to the
        // window, where the input boxes have their geometry.
        const int lineMiddle = help->viewport()->mapTo(window, line.center()).y();
        const QRect b = box(names[i])->geometry();
        // Half a box height is allowed either way, so that a line still points to its own box when
        // fonts differ in size.
        EXPECT_NEAR(lineMiddle, b.center().y(), b.height() / 2) << names[i];
    }

    // Keys in the help beep; Enter goes to the first box.
    const int beeps = BeepCount();
    QTest::keyClicks(help, "a");
    EXPECT_EQ(BeepCount(), beeps + 1);
    QTest::keyClick(help, Qt::Key_Return);
    EXPECT_TRUE(box("InLumpInv")->hasFocus());
    // While the help is up, touching a box leaves the help alone.
    QTest::keyClicks(box("InLumpInv"), "7");
    EXPECT_TRUE(help->isVisible());

    QTest::mouseClick(button("Help1"), Qt::LeftButton);
    EXPECT_EQ(button("Help1")->text(), "Quick &Help");
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(button("Prt")->isEnabled());
    EXPECT_TRUE(button("Graphs")->isEnabled());
    EXPECT_EQ(cell(1, 1), "");
    // The 7 typed behind the help was never ended with Tab or Enter, and closing the help stores
    // and formats it.
    EXPECT_EQ(stored("lump sum"), "7");
    EXPECT_EQ(box("InLumpInv")->currentText(), "      EUR7.00");
    EXPECT_EQ(graphedYears(), 0) << "closing the help clears the results";
    // No entry is left under way: the next key in a box replaces its text.
    box("InLumpInv")->setFocus();
    QTest::keyClicks(box("InLumpInv"), "7");
    EXPECT_EQ(box("InLumpInv")->currentText(), "7");
    // This ends the entry, so the lump sum is 7 again when the next calculation runs.
    QTest::keyClick(box("InLumpInv"), Qt::Key_Tab);

    // Calculating while the help is up puts the grid back with the results.
    QTest::mouseClick(button("Help1"), Qt::LeftButton);
    calculate();
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_EQ(button("Help1")->text(), "Quick &Help");
    // The first year invests the lump sum of 7 on top of the annual 1000.
    EXPECT_EQ(cell(1, 1), "1,007.00");
}

TEST_F(SavingsWindowTest, HelpTextFollowsItsLayout)
{
    const QString text = QString::fromStdString(SavingsQuickHelp("$"));
    const QStringList lines = text.split("\r\n");
    EXPECT_EQ(lines[0], " Always PgDn to End to read all text.          For results click Calculate.");
    EXPECT_EQ(lines[2], "");
    const char* firstExample[] = { "      0", "1,000.00", "       0%", "      20%", "       0%", "       25" };
    // The table gives the line number of each input's value in the help text, and the window test
    // relies on the same numbers to line the boxes up. A line added to the text must move them
    // too.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(lines[kHelpLineOfInput[i]], firstExample[i]);
    EXPECT_EQ(lines[29], " Shows the future value of $1,000.00 invested each year for");
    EXPECT_EQ(lines[34], "1,000.00") << "second example";
    EXPECT_TRUE(text.contains(" to select Option. Insert this Amount as your Annual Investment.\r\n\r\n"));
    EXPECT_TRUE(text.contains(" $10,000.00, enter this figure in 'Amount of Lump Sum Invested"));
    // The empty lines before the end mark belong to the text, and an editor that trims them would
    // break this check.
    EXPECT_TRUE(text.endsWith("(25, 24, ...1).\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + QString(50, ' ') + "End"));
}

TEST_F(SavingsWindowTest, YearCalculatorResultIsInsertedAsTheAnnualAmount)
{
    calculate();
    // The handler has to be set before the click that opens the dialog, because that click does
    // not return until the dialog is closed.
    test::WhenModal([this](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Investments made during each Year");
        auto* deposit = Find<QLineEdit>(dialog, "inDeposit");
        auto* rate = Find<QLineEdit>(dialog, "inRate");
        auto* result = Find<QLabel>(dialog, "ResultAnt");
        EXPECT_TRUE(Find<QRadioButton>(dialog, "Option1")->isChecked());
        deposit->setFocus();
        QTest::keyClicks(deposit, "100");
        QTest::keyClick(deposit, Qt::Key_Return);
        EXPECT_TRUE(rate->hasFocus());
        EXPECT_EQ(deposit->text(), "      $100.00");
        QTest::keyClicks(rate, "12");
        QTest::keyClick(rate, Qt::Key_Return);
        EXPECT_EQ(rate->text(), "          12.00%");
        EXPECT_TRUE(Find<QPushButton>(dialog, "Calc")->hasFocus());
        QTest::mouseClick(Find<QPushButton>(dialog, "Calc"), Qt::LeftButton);
        // A deposit of 100 a month earns 1 % for each month it stays. The twelve deposits stay 12,
        // 11 and so on down to 1 month, 78 in all, so the interest is 78 and the result 1200 plus
        // 78.
        EXPECT_EQ(result->text(), "    $1,278.00");
        // The options recalculate at once.
        QTest::mouseClick(Find<QRadioButton>(dialog, "Option3"), Qt::LeftButton);
        // Here two deposits of 100 stay a full year and half a year: 12 plus 6 of interest on 200.
        EXPECT_EQ(result->text(), "      $218.00");
        QTest::mouseClick(Find<QRadioButton>(dialog, "Option2"), Qt::LeftButton);
        // Four deposits stay 12, 9, 6 and 3 months, 30 in all, which gives 30 of interest on 400.
        EXPECT_EQ(result->text(), "      $430.00");
        QTest::mouseClick(Find<QPushButton>(dialog, "Insert"), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "the calculator stays open";
        // This is checked from inside the handler, while the dialog is still open, so it proves
        // that Insert passes the amount on at once and not on closing.
        EXPECT_EQ(box("InInvest")->currentText(), "      $430.00") << "the window behind shows it at once";
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitBut"), Qt::LeftButton);
    });
    QTest::mouseClick(button("SmalSav"), Qt::LeftButton);
    EXPECT_EQ(box("InInvest")->currentText(), "      $430.00");
    EXPECT_EQ(stored("annual amount"), "430");
    EXPECT_EQ(cell(1, 1), "") << "closing the calculator clears the results";
    EXPECT_EQ(graphedYears(), 0);
    // No entry is left under way: the next key in a box replaces its text.
    box("InTerm")->setFocus();
    QTest::keyClicks(box("InTerm"), "25");
    EXPECT_EQ(box("InTerm")->currentText(), "25");
    QTest::keyClick(box("InTerm"), Qt::Key_Tab);
    calculate();
    EXPECT_EQ(cell(1, 1), "430.00");

    // The next opening starts empty: neither the amount nor the rate is kept,
    // and leaving without Insert changes nothing.
    test::WhenModal([](QWidget* dialog) {
        auto* deposit = Find<QLineEdit>(dialog, "inDeposit");
        EXPECT_EQ(deposit->text(), "");
        EXPECT_EQ(Find<QLineEdit>(dialog, "inRate")->text(), "");
        deposit->setFocus();
        QTest::keyClicks(deposit, "100");
        QTest::keyClick(deposit, Qt::Key_Tab);
        QTest::mouseClick(Find<QPushButton>(dialog, "Calc"), Qt::LeftButton);
        // The rate box was left empty and reads as 0, so Calc leaves the result as it was, which
        // is empty on a fresh opening.
        EXPECT_EQ(Find<QLabel>(dialog, "ResultAnt")->text(), "") << "a rate of 0 calculates nothing";
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitBut"), Qt::LeftButton);
    });
    QTest::mouseClick(button("SmalSav"), Qt::LeftButton);
    EXPECT_EQ(box("InInvest")->currentText(), "      $430.00");
    EXPECT_EQ(stored("annual amount"), "430");
}

TEST(YearCalculator, RateZeroChangesNothingAndInsertsZero)
{
    // -1 is a value the calculator does not pass in this test, so it shows whether the callback
    // has run.
    Money shown = Money::fromWhole(-1);
    WithinYearCalculator calculator("$", [&](Money m) { shown = m; });
    test::Activate(&calculator);
    auto* deposit = Find<QLineEdit>(&calculator, "inDeposit");
    deposit->setFocus();
    QTest::keyClicks(deposit, "100");
    QTest::keyClick(deposit, Qt::Key_Tab);
    EXPECT_EQ(shown, Money::fromWhole(-1)) << "nothing inserted yet";
    auto* result = Find<QLabel>(&calculator, "ResultAnt");
    // The marker text tells an untouched label from one that was set to an empty or zero result.
    result->setText("kept");
    QTest::mouseClick(Find<QPushButton>(&calculator, "Calc"), Qt::LeftButton);
    EXPECT_EQ(result->text(), "kept");
    QTest::mouseClick(Find<QPushButton>(&calculator, "Insert"), Qt::LeftButton);
    EXPECT_EQ(shown, Money()) << "the rate of 0 inserts 0";

    // Typing into a box empties the result first; the entry's later keys add to it.
    deposit->setFocus();
    QTest::keyClicks(deposit, "5");
    EXPECT_EQ(result->text(), "");
    const int beeps = BeepCount();
    QTest::keyClicks(deposit, "a");
    // A refused key in the middle of an entry beeps but keeps the digits typed so far, so the 0
    // that follows makes 50.
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(deposit->text(), "5");
    QTest::keyClicks(deposit, "0");
    EXPECT_EQ(deposit->text(), "50");
    QTest::keyClick(deposit, Qt::Key_Tab);
    EXPECT_EQ(deposit->text(), "       $50.00");
    // The result inserted is worked out from the 50 the box shows.
    auto* rate = Find<QLineEdit>(&calculator, "inRate");
    rate->setFocus();
    QTest::keyClicks(rate, "12");
    QTest::keyClick(rate, Qt::Key_Tab);
    QTest::mouseClick(Find<QPushButton>(&calculator, "Calc"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(&calculator, "Insert"), Qt::LeftButton);
    // The deposits stay 78 months in all, and 1 % of 50 is 0.50 a month, which makes 39 of
    // interest.
    EXPECT_EQ(shown, Money::fromWhole(639)) << "50 a month at 12 %: 600 and 39 of interest";
}

TEST_F(SavingsWindowTest, PrintsTheLastCalculation)
{
    test::ReportRecorder reports;
    calculate();
    // Printing first asks for a header in a modal prompt, so its answer must be ready before the
    // click on the printer button.
    test::WhenModal([](QWidget* prompt) {
        QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), "Plan A");
        QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
    });
    QTest::mouseClick(button("Prt"), Qt::LeftButton);
    ASSERT_EQ(reports.opened, 1);
    const auto& pages = reports.device->pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][1], " Plan A");
    // The last line of the page holds the totals, so finding the final value there shows that the
    // report used the figures in the grid.
    EXPECT_NE(pages[0].back().find("$566,377.30"), std::string::npos);

    // Cancelling the header prompt prints nothing.
    test::WhenModal([](QWidget* prompt) { QTest::mouseClick(Find<QPushButton>(prompt, "NAcept"), Qt::LeftButton); });
    QTest::mouseClick(button("Prt"), Qt::LeftButton);
    // The count stays at the 1 of the first print, so cancelling stops before a report is opened.
    EXPECT_EQ(reports.opened, 1);
}

TEST_F(SavingsWindowTest, PrintsToAPdfWhenThereIsNoPrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("savings.pdf");
    // The choice is made before the click and sends the output to a file in a temporary directory,
    // which is removed when the test ends.
    test::PdfPrinterChoice choice(path);
    calculate();
    test::WhenModal([](QWidget* prompt) {
        QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), "Savings check");
        QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
    });
    QTest::mouseClick(button("Prt"), Qt::LeftButton);
    // The text is read back out of the finished file, so the checks cover the real printing path
    // and not the recorder.
    const std::string text = test::PdfText(path);
    EXPECT_NE(text.find("Savings check"), std::string::npos);
    EXPECT_NE(text.find("Investment Growth Calculation"), std::string::npos);
    EXPECT_NE(text.find("Annual Interest/Growth Rate(%)"), std::string::npos);
    EXPECT_NE(text.find("$566,377.30"), std::string::npos);
    EXPECT_EQ(test::PdfPageCount(path), 1);
}

TEST_F(SavingsWindowTest, ShowGraphOpensTheGraphOverTheWindow)
{
    calculate();
    QTest::mouseClick(button("Graphs"), Qt::LeftButton);
    GraphWindow* graph = test::VisibleWindow<GraphWindow>();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(test::FindWidget<BarChart>(graph, "Graph1")->shown().title, "Investment value at end of each Year");
    EXPECT_EQ(graph->windowTitle(), "Graphs");
    EXPECT_TRUE(window->isVisible()) << "the savings window stays open underneath";
    // Leaving the planner takes its graph along.
    QPointer<QWidget> watch(graph);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleted or merely hidden are both accepted; only a graph still on screen is wrong.
    EXPECT_TRUE(watch.isNull() || !watch->isVisible());
}

TEST_F(SavingsWindowTest, ExitClosesTheWindowAndShowsTheMenu)
{
    calculate();
    // The menu is hidden first, so that finding it visible afterwards can only come from the exit.
    menu.hide();
    QTest::mouseClick(button("ExitButton"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pointer is null only once the deletion has been processed, so this also shows that the
    // window does not survive its closing.
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(menu.isVisible());
}

TEST(SavingsFromTheMenu, OpensAndReturns)
{
    QTemporaryDir dir;
    AppState state;
    test::MessageRecorder messages;
    Planners planners;
    // The menu opens its planners through functions it is given, so the test supplies one that
    // builds the real savings window.
    planners.savings = [](AppState& s, QWidget* menu) -> QWidget* { return new SavingsWindow(s, menu); };
    MainMenu menu(state, planners, dir.path());
    menu.show();
    QTest::mouseClick(Find<QPushButton>(&menu, "Savings"), Qt::LeftButton);
    SavingsWindow* window = test::VisibleWindow<SavingsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(menu.isVisible());
    QTest::mouseClick(Find<QPushButton>(window, "ExitButton"), Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible());
    // The window was given the state and the menu, so its queued deletion is carried out here
    // while both locals still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace tv
