// A user's whole task in each planner, from the menu to a printed PDF and back.
#include "AppState.h"
#include "MainMenu.h"
#include "Planners.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tv {
namespace {

using test::Find;

// Drives the planners through their windows with simulated keys and clicks: open one from the
// menu, fill it in or calculate, print to a PDF, leave, and find the menu again. Keys go to the
// control that has the focus, so a step depends on where the previous one left it. Answers to
// prompts are prepared before the click that raises them, because the checks follow directly after
// it. Figures read from the window are looked up in the PDF's text, which ties the page to the
// screen. One more test follows the folder of the budget's file dialog over two visits.
QString cell(QWidget* window, const QString& grid, int row, int column)
{
    auto* view = Find<QAbstractItemView>(window, grid);
    return view->model()->index(row, column).data().toString();
}

// Counts through the model, so rows scrolled out of view count too. A cell of blanks alone counts
// as empty, and a model without rows gives 0.
int rowsWithText(QWidget* window, const QString& grid, int column)
{
    auto* view = Find<QAbstractItemView>(window, grid);
    int rows = 0;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (!view->model()->index(r, column).data().toString().trimmed().isEmpty())
            ++rows;
    return rows;
}

// Types into whatever has the focus, as the keyboard would.
void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// The focus is looked up anew at every call: once Enter has moved it on, the next type() lands in
// the following box. Some control must have the focus when this is called.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// An accelerator (Alt and the underlined letter) clicks its button once the
// press animation is over.
void accelerator(QWidget* window, Qt::Key letter)
{
    test::Activate(window); // a closed prompt may have left no window active
    // The window's own focus child is asked for, not the application's. It is null when no control
    // in the window has had the focus, and then the window itself takes the key.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, letter, Qt::AltModifier);
    test::WaitForAccessKeyClick();
}

// Answers the report header prompt with `header` when it comes up.
void answerHeaderPrompt(const QString& header)
{
    // The header is captured by value because this function returns before the prompt opens; a
    // reference would dangle by the time the answer is typed.
    test::WhenModal([header](QWidget* prompt) {
        QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), header);
        QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
    });
}

// Trims the part first, since figures read from grids and labels may be padded with blanks. A
// blank part is found in any text, so a caller should know that its figure is not empty.
bool contains(const std::string& text, const QString& part)
{
    return text.find(part.trimmed().toStdString()) != std::string::npos;
}

// Members are destroyed in reverse order, so the menu goes before the state and the folder it was
// built with.
class Journey : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AppState state;
    std::unique_ptr<MainMenu> menu;
    test::MessageRecorder messages;

    void SetUp() override
    {
        menu = std::make_unique<MainMenu>(state, AllPlanners(), dir.path());
        test::Activate(menu.get());
    }
    QString pdf(const char* name) const { return dir.filePath(name); }

    // Opens a planner with the keyboard and makes its window the active one.
    QWidget* open(Qt::Key accelerator, const QString& name)
    {
        // Space stands for the budget, whose menu button is pressed directly with that key. Any
        // other key is sent as Alt plus the letter.
        if (accelerator == Qt::Key_Space)
            QTest::keyClick(Find<QPushButton>(menu.get(), "ToBudget"), Qt::Key_Space);
        else
            tv::accelerator(menu.get(), accelerator);
        QWidget* planner = test::VisibleWindow(name);
        if (planner)
            test::Activate(planner);
        // Null when no window of that name is visible, so callers assert on the result before
        // using it.
        return planner;
    }
};

TEST_F(Journey, BudgetFromTheMenuToAPrintedStatementAndBack)
{
    QWidget* budget = open(Qt::Key_Space, "Budget");
    ASSERT_NE(budget, nullptr);
    EXPECT_FALSE(menu->isVisible());

    // Income and an expense typed with the keyboard alone.
    Find<QLineEdit>(budget, "InIncDesc")->setFocus();
    // Each Enter moves on to the next control: description, amount, times a year, then the Add
    // button, which Space presses.
    type("Salary");
    press(Qt::Key_Return);
    type("3000");
    press(Qt::Key_Return);
    type("12");
    press(Qt::Key_Return);
    press(Qt::Key_Space); // the Add button has the focus
    Find<QLineEdit>(budget, "InExpDesc")->setFocus();
    // The comma belongs to the description; both the grid and the printed page must show it whole.
    type("Rent, house");
    press(Qt::Key_Return);
    type("1200");
    press(Qt::Key_Return);
    type("12");
    press(Qt::Key_Return);
    press(Qt::Key_Space);

    EXPECT_EQ(cell(budget, "Grid2", 0, 1), "Salary");
    EXPECT_EQ(cell(budget, "Grid2", 0, 2).trimmed(), "36,000.00");
    EXPECT_EQ(cell(budget, "Grid3", 0, 1), "Rent, house");
    // 3,000 x 12 = 36,000 of income less 1,200 x 12 = 14,400 of expense leaves 21,600. The text is
    // kept to be found again on the printed page.
    const QString balance = Find<QLabel>(budget, "NetBalance")->text();
    EXPECT_EQ(balance.trimmed(), "$21,600.00");

    const QString file = pdf("budget.pdf");
    test::PdfPrinterChoice printer(file);
    answerHeaderPrompt("Household 2027");
    QTest::mouseClick(Find<QPushButton>(budget, "Ptr2"), Qt::LeftButton);
    const std::string text = test::PdfText(file);
    for (const QString& part : { QString("Household 2027"), QString("BUDGET STATEMENT"), QString("Salary"),
             QString("Rent, house"), QString("Net Annual Balance ="), balance })
        EXPECT_TRUE(contains(text, part)) << part.toStdString() << "\n" << text;

    // Leaving with unsaved work asks; "No" discards and returns to the menu.
    messages.answers.push_back(MsgResult::No);
    QTest::mouseClick(Find<QPushButton>(budget, "ExitBudget"), Qt::LeftButton);
    // Fatal, because last() below needs at least one recorded request.
    ASSERT_FALSE(messages.requests.empty());
    EXPECT_EQ(messages.last().title, "Changed File in Memory");
    EXPECT_EQ(test::VisibleWindow("Budget"), nullptr);
    EXPECT_TRUE(menu->isVisible());
}

// The budget's file dialog opens where the last one ended, on later visits to
// the budget too, until one is cancelled.
TEST_F(Journey, TheBudgetFileDialogReopensWhereItEndedUntilCancelled)
{
    const QString start = QDir::currentPath();
    ASSERT_TRUE(QDir(dir.path()).mkpath("plans"));
    {
        // The inner scope closes the file, so its contents are on disk before a dialog opens it.
        QFile file(QDir(dir.path()).filePath("plans/home.bgt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The amount is stored as a yearly figure: 36000 followed by 12 is expected below as a
        // total of $36,000.00, not multiplied again.
        file.write("1\r\n1,\"Salary\",36000,12\r\n0\r\n");
    }
    // What each dialog showed on opening: its folder and its name box.
    QStringList shown;
    // Clicks a button of the budget that opens a dialog, notes the folder and name box, and only
    // then lets `answer` act, so `shown` holds the state on opening. A failed assertion in here
    // ends just this lambda, not the test.
    auto showDialog = [&shown](const char* button, const std::function<void(QWidget*)>& answer) {
        QWidget* budget = test::VisibleWindow("Budget");
        ASSERT_NE(budget, nullptr);
        test::WhenModal([&shown, answer](QWidget* dialog) {
            shown << Find<QLabel>(dialog, "PathSpec")->text() + " " + Find<QLineEdit>(dialog, "TextBox")->text();
            answer(dialog);
        });
        QTest::mouseClick(Find<QPushButton>(budget, button), Qt::LeftButton);
    };
    auto typeAndAccept = [](QWidget* dialog, const QString& typed) {
        // setText replaces the pattern the box proposes, where typed keys would be added to it.
        Find<QLineEdit>(dialog, "TextBox")->setText(typed);
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    };
    auto cancel = [](QWidget* dialog) { QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(1)"), Qt::LeftButton); };
    auto leave = [this] {
        messages.answers.push_back(MsgResult::No);
        QTest::mouseClick(Find<QPushButton>(test::VisibleWindow("Budget"), "ExitBudget"), Qt::LeftButton);
        // Deferred deletions wait for an event loop to come round. Sending them now removes a
        // window that was left to delete itself before the next visit looks for one of the same
        // name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(menu->isVisible());
    };

    ASSERT_NE(open(Qt::Key_Space, "Budget"), nullptr);
    showDialog("FilOpen", [&](QWidget* dialog) {
        typeAndAccept(dialog, "plans/home.bgt"); // moves to the folder
        typeAndAccept(dialog, "home.bgt");
    });
    EXPECT_EQ(Find<QLabel>(test::VisibleWindow("Budget"), "TotInc")->text().trimmed(), "$36,000.00");
    leave();

    const QString plans = QDir::toNativeSeparators(QDir(dir.path()).filePath("plans"));
    ASSERT_NE(open(Qt::Key_Space, "Budget"), nullptr);
    // The first cancel sees the folder the earlier visit ended in; the second shows that
    // cancelling went back to the starting folder.
    showDialog("FilOpen", cancel);
    showDialog("FilOpen", cancel);
    leave();
    const QString home = QDir::toNativeSeparators(start);
    // Compared as one joined string, so a failure prints the whole sequence: start, plans, start.
    EXPECT_EQ(shown.join(" | ").toStdString(),
        QStringList({ home + " *.bgt", plans + " *.bgt", home + " *.bgt" }).join(" | ").toStdString())
        << "a new budget proposes no name";
}

TEST_F(Journey, MortgageFromTheMenuToAPrintedTableAndBack)
{
    QWidget* mortgage = open(Qt::Key_M, "CdnMort");
    ASSERT_NE(mortgage, nullptr);

    // Nothing is typed first: the calculation runs on the figures the window opens with.
    QTest::mouseClick(Find<QPushButton>(mortgage, "Calc4"), Qt::LeftButton);
    const QString payment = Find<QLabel>(mortgage, "InMonthPI")->text();
    // Needed for the search in the PDF below, which a blank payment would pass.
    EXPECT_FALSE(payment.trimmed().isEmpty());
    EXPECT_GE(rowsWithText(mortgage, "Grid4", 0), 25) << "one row a year for 25 years";
    EXPECT_FALSE(Find<QLabel>(mortgage, "AllPayments")->text().trimmed().isEmpty());

    const QString file = pdf("mortgage.pdf");
    test::PdfPrinterChoice printer(file);
    answerHeaderPrompt("Our house");
    QTest::mouseClick(Find<QPushButton>(mortgage, "Ptr3"), Qt::LeftButton);
    const std::string text = test::PdfText(file);
    EXPECT_TRUE(contains(text, "Our house")) << text;
    EXPECT_TRUE(contains(text, payment)) << payment.toStdString() << "\n" << text;

    accelerator(mortgage, Qt::Key_X);
    EXPECT_EQ(test::VisibleWindow("CdnMort"), nullptr);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(Journey, SavingsFromTheMenuToAPrintedTableAndBack)
{
    QWidget* savings = open(Qt::Key_S, "CalcInpt");
    ASSERT_NE(savings, nullptr);

    accelerator(savings, Qt::Key_C);
    EXPECT_EQ(cell(savings, "Grid1", 0, 0).trimmed(), "1");
    // The expected figures fit together: 1,000 x 1.2 = 1,200, then (1,200 + 1,000) x 1.2 = 2,640.
    EXPECT_EQ(cell(savings, "Grid1", 0, 1).trimmed(), "1,000.00");
    EXPECT_EQ(cell(savings, "Grid1", 0, 3).trimmed(), "1,200.00");
    EXPECT_EQ(cell(savings, "Grid1", 1, 3).trimmed(), "2,640.00");
    // Rows count from 0, so this is the 25th. Finding it in the PDF shows that the print reaches
    // that far down the table.
    const QString lastValue = cell(savings, "Grid1", 24, 3);

    const QString file = pdf("savings.pdf");
    test::PdfPrinterChoice printer(file);
    answerHeaderPrompt("Retirement plan");
    QTest::mouseClick(Find<QPushButton>(savings, "Prt"), Qt::LeftButton);
    const std::string text = test::PdfText(file);
    EXPECT_TRUE(contains(text, "Retirement plan")) << text;
    EXPECT_TRUE(contains(text, "2,640.00")) << text;
    EXPECT_TRUE(contains(text, lastValue)) << lastValue.toStdString() << "\n" << text;

    accelerator(savings, Qt::Key_X);
    EXPECT_EQ(test::VisibleWindow("CalcInpt"), nullptr);
    EXPECT_TRUE(menu->isVisible());
}

} // namespace
} // namespace tv
