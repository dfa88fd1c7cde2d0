// Each planner's quick help as the user meets it: opened and closed by its
// button, by mouse and by access key, standing where the planner puts it,
// refusing keys, and leaving the planner's results as that planner does.
#include "AppState.h"
#include "MainMenu.h"
#include "Messages.h"
#include "Planners.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::Find;

// Runs one scenario for each planner and each way of pressing the help button. A Row describes
// what differs between planners: the names of the controls, where the help stands, what Enter does
// and whether closing empties the grid. The fixture opens the planner from the menu and gives it
// results; the test then opens the help, tries keys in it, closes it and opens it again. Results
// must exist before the help opens, or the checks on what closing does to them would mean nothing.
struct Row {
    const char* window;
    const char* menuButton;
    const char* helpButton;
    const char* textBox;
    const char* firstLine;
    // The results grid: the help takes its place when `covers` is set.
    const char* grid;
    bool covers;
    // Commands that act on the results, disabled while the help is up.
    std::vector<const char*> disabled;
    // Where Enter in the help leads; nullptr: Enter beeps like any key.
    const char* enterGoesTo;
    // Closing the help empties the results grid.
    bool closingClears;
};

// pressHelp() acts on this value and rowName() puts it in the test's name.
enum class Gesture { Click, AccessKey };

// googletest finds this through the namespace of Row when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.window;
}

// The values are positional and must keep the order of Row's fields. The budget's last three say:
// no commands disabled, Enter beeps, and the records stay after closing.
const Row kRows[] = {
    { "Budget", "ToBudget", "Help2", "HelpTxt",
        "Background Color: Input boxes are yellow, records white and results green.", "Grid2", false, {}, nullptr,
        false },
    { "CdnMort", "Canadian", "Help4", "TxtBox", "To change any pre-programmed number, click on yellow box", "Grid4",
        true, { "Ptr3", "Graphs" }, "InPrincipal", true },
    { "CalcInpt", "Savings", "Help1", "TxtBox", " Always PgDn to End to read all text.", "Grid1", true,
        { "Prt", "Graphs" }, "InLumpInv", true },
};

// Asks the model, not the view, so the answer does not depend on the grid being visible. Rows may
// remain after clearing: cells that are empty or hold blanks alone do not count.
bool showsAnyCell(const QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (!model->index(row, column).data().toString().trimmed().isEmpty())
                return true;
    return false;
}

// Accepts a focus inside the control as well, for controls made of several widgets. False when
// nothing has the focus.
bool hasFocusIn(QWidget* control)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

class QuickHelp : public ::testing::TestWithParam<std::tuple<Row, Gesture>> {
protected:
    QTemporaryDir dir;
    AppState state;
    test::MessageRecorder messages;
    test::ReportRecorder reports;
    std::unique_ptr<MainMenu> menu;
    // Not owned by the fixture; it stays null until SetUp() has found the window.
    QWidget* planner = nullptr;

    const Row& row() const { return std::get<0>(GetParam()); }

    void SetUp() override
    {
        menu = std::make_unique<MainMenu>(state, AllPlanners(), dir.path());
        test::Activate(menu.get());
        QTest::mouseClick(Find<QPushButton>(menu.get(), row().menuButton), Qt::LeftButton);
        planner = test::VisibleWindow(QString::fromLatin1(row().window));
        // A failure here skips the test's body, which would use the null pointer, but TearDown()
        // still runs.
        ASSERT_NE(planner, nullptr);
        test::Activate(planner);
        showResults();
    }

    // The budget is left with an unsaved record, and leaving it in that state raises a question,
    // so the message recorder is passed along.
    void TearDown() override { test::CloseWindowsBut(menu.get(), messages); }

    // A record in the budget, figures in the other planners.
    void showResults()
    {
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(row().window) == "Budget") {
            Find<QLineEdit>(planner, "InIncDesc")->setFocus();
            // The first three Enters carry the focus through description, amount and times a year
            // to the Add button, and the fourth presses it.
            QTest::keyClicks(QApplication::focusWidget(), "Salary");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), "250");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), "12");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // on the Add button
        } else {
            // Any planner other than the budget and CdnMort is taken to have a button named Calc,
            // so a new row may need its own case here.
            const char* calculate = std::string(row().window) == "CdnMort" ? "Calc4" : "Calc";
            QTest::mouseClick(Find<QPushButton>(planner, calculate), Qt::LeftButton);
        }
    }

    void pressHelp()
    {
        if (std::get<1>(GetParam()) == Gesture::Click) {
            QTest::mouseClick(button(row().helpButton), Qt::LeftButton);
        } else {
            // Sent to whatever has the focus: a control of the planner when opening, and when
            // closing the help itself or the box Enter led to.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
            // The click comes some time after the key; without the wait the checks would see the
            // help's old state.
            test::WaitForAccessKeyClick();
        }
    }

    QPushButton* button(const char* name) { return Find<QPushButton>(planner, name); }
};

TEST_P(QuickHelp, OpensInItsPlaceAndClosesAsThePlannerDoes)
{
    auto* help = Find<QPlainTextEdit>(planner, row().textBox);
    auto* grid = Find<QTableView>(planner, row().grid);
    ASSERT_NE(help, nullptr);
    ASSERT_NE(grid, nullptr);
    // Fatal, since with an empty grid the check after closing could pass for a planner that never
    // cleared anything.
    ASSERT_TRUE(showsAnyCell(grid)) << "the planner shows results before the help opens";
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(button(row().helpButton)->text(), "Quick &Help");

    pressHelp();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(button(row().helpButton)->text(), "Close &Help");
    EXPECT_TRUE(help->hasFocus());
    // Compared without trimming, so the blank that begins the CalcInpt row's line counts.
    EXPECT_TRUE(help->toPlainText().startsWith(QString::fromLatin1(row().firstLine)))
        << help->toPlainText().left(80).toStdString();
    if (row().covers) {
        EXPECT_FALSE(grid->isVisible());
        // A hidden grid keeps its geometry, so the two can still be compared.
        EXPECT_EQ(help->geometry(), grid->geometry()) << "the help stands where the grid was";
    } else {
        EXPECT_TRUE(grid->isVisible());
        EXPECT_TRUE(planner->rect().contains(help->geometry())) << "the help lies inside its window";
    }
    for (const char* command : row().disabled)
        EXPECT_FALSE(button(command)->isEnabled()) << command;

    // Keys change nothing in the help: they beep, Enter may lead back to the first box.
    const QString shown = help->toPlainText();
    // The counter runs on between checks, so differences from this value are compared. A letter, a
    // digit and a blank make 3 beeps; Enter adds a fourth only where it leads nowhere.
    const int beeps = BeepCount();
    QTest::keyClicks(help, "z1 ");
    EXPECT_EQ(help->toPlainText(), shown);
    EXPECT_EQ(BeepCount(), beeps + 3);
    QTest::keyClick(help, Qt::Key_Return);
    EXPECT_EQ(help->toPlainText(), shown);
    if (row().enterGoesTo) {
        EXPECT_TRUE(hasFocusIn(Find<QWidget>(planner, row().enterGoesTo)));
        EXPECT_EQ(BeepCount(), beeps + 3);
    } else {
        EXPECT_TRUE(help->hasFocus());
        EXPECT_EQ(BeepCount(), beeps + 4);
    }
    EXPECT_TRUE(help->isVisible()) << "only its button closes the help";

    // Where Enter led to a box, the access key is now pressed from that box; in the budget it
    // comes from the help.
    pressHelp();
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(button(row().helpButton)->text(), "Quick &Help");
    EXPECT_TRUE(grid->isVisible());
    for (const char* command : row().disabled)
        EXPECT_TRUE(button(command)->isEnabled()) << command;
    // For the budget closingClears is false, so its record must still show; the other two must
    // show no cell.
    EXPECT_EQ(showsAnyCell(grid), !row().closingClears);

    // Opened again, it shows the same text.
    pressHelp();
    EXPECT_TRUE(help->isVisible());
    // `shown` was read before any key was sent, so this also covers the closing and, in two
    // planners, the cleared results.
    EXPECT_EQ(help->toPlainText(), shown);
}

// googletest needs unique names made of letters, digits and underscores. The budget's two are
// Budget_ByClick and Budget_ByAccessKey.
std::string rowName(const ::testing::TestParamInfo<std::tuple<Row, Gesture>>& info)
{
    return std::string(std::get<0>(info.param).window)
        + (std::get<1>(info.param) == Gesture::Click ? "_ByClick" : "_ByAccessKey");
}

// Three rows by two gestures make six tests.
INSTANTIATE_TEST_SUITE_P(EveryPlanner, QuickHelp,
    ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Values(Gesture::Click, Gesture::AccessKey)), rowName);

} // namespace
} // namespace tv
