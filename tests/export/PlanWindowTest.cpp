/*
 * Drives the mortgage and savings windows through saving, opening, calculating and printing, with
 * real files in a temporary directory. A test opens a plan file, presses Calculate, takes a
 * snapshot of what the window shows, and compares it with the engine's own figures or with a later
 * snapshot. Damaged files must leave the snapshot as it was and report one message. Windows are
 * made on the heap and deleted by each test while the AppState they were given still exists.
 * Dialog handlers are set up before the click or key that opens the dialog.
 */
#include "SavingsWindow.h"
#include "MortgageWindow.h"
#include "DaysInYear.h"
#include "FileChoice.h"
#include "GridCommands.h"
#include "MortgageFigures.h"
#include "MortgagePlan.h"
#include "PlanCommands.h"
#include "SavingsPlan.h"
#include "GrowthGrid.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::Find;
using test::WriteFile;

// Reads without text translation, so line ends are compared byte for byte. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Everything the mortgage window shows and keeps for the next calculation.
struct MortgageScreen {
    // Filled by Shown() in a fixed order that the tests index into: 0 to 4 are the input boxes, 5
    // the date button, 6 the table choice and 7 to 13 the result labels. A new text belongs at the
    // end, or the indexes have to move with it.
    QStringList texts;
    std::string grid;
    int daysChoice = 0;
    std::string firstPayDate;
    int calcMode = 0;
    // The defaulted comparison covers each field, so one added later is compared without further
    // code.
    bool operator==(const MortgageScreen&) const = default;
};

// GoogleTest finds this by its name and argument and uses it when a comparison fails. The grid is
// cut to 400 characters, so two screens that differ further down the table can print alike.
void PrintTo(const MortgageScreen& screen, std::ostream* out)
{
    *out << screen.texts.join(" | ").toStdString() << "\ndays " << screen.daysChoice << " first " << screen.firstPayDate
         << " mode " << screen.calcMode << "\n"
         << screen.grid.substr(0, 400);
}

// Collects the window's visible texts and the two settings kept in the AppState. The state must be
// the one the window was opened with, or the days and the date belong to another run.
MortgageScreen Shown(MortgageWindow* window, const AppState& state)
{
    MortgageScreen screen;
    // The boxes' values; how far they are padded on opening and after an entry differs.
    screen.texts << Find<QLineEdit>(window, "InPrincipal")->text().trimmed();
    for (const char* list : { "InRate", "InTerm", "Comperiod", "FreqPmt" })
        screen.texts << Find<QComboBox>(window, list)->currentText().trimmed();
    screen.texts << Find<QPushButton>(window, "DateNumber")->text();
    screen.texts << (Find<QRadioButton>(window, "Option1")->isChecked() ? "All" : "Annual");
    for (const char* field :
        { "InDays", "PeriodicR", "NumPmtsYear", "InMonthPI", "EndMortYear", "AllPayments", "TotSavd" })
        screen.texts << Find<QLabel>(window, field)->text();
    // Takes the table as the grid's copy command gives it, which puts all of it into one
    // comparable string.
    screen.grid = GridCommands::Of(Find<QTableView>(window, "Grid4"))->copyText();
    screen.daysChoice = state.daysChoice;
    screen.firstPayDate = state.firstPayDate;
    // The table the next calculation makes, as the plan saved names it.
    screen.calcMode = test::PlanValue(test::PlanText(window), "table") == "every payment" ? 2 : 1;
    return screen;
}

// The amounts are 234567.89 at 5.75 for 25 years. They fit the decimals the boxes keep, so saving
// an opened plan can give back the same bytes; BoxesShowWhatThePlanStores uses amounts that do not
// fit.
MortgagePlan Plan(int days, TableMode mode, bool dates, PaymentFrequency frequency, Compounding compounding)
{
    MortgagePlan plan;
    plan.inputs = { Money::fromRaw(2345678900), Money::fromRaw(57500), Money::fromWhole(25) };
    plan.compounding = compounding;
    plan.frequency = frequency;
    plan.daysChoice = days;
    plan.mode = mode;
    plan.showDates = dates;
    plan.firstPayDate = QDate(2028, 1, 31);
    return plan;
}

struct MortgageRow {
    const char* name;
    MortgagePlan plan;
};

std::vector<MortgageRow> MortgageRows()
{
    std::vector<MortgageRow> rows;
    const char* names[] = { "Days365_25", "Days365", "Days364", "Days363", "Days362", "Days361", "Days360" };
    // Odd indexes take the table of all payments with OneWeek, even ones the yearly table with
    // TwoWeeks. Dates are hidden for 1 and 4 only, so the date display does not simply follow the
    // table choice.
    for (int days = 0; days < 7; ++days)
        rows.push_back({ names[days],
            Plan(days, days % 2 ? TableMode::EveryPayment : TableMode::Yearly, days % 3 != 1,
                days % 2 ? PaymentFrequency::OneWeek : PaymentFrequency::TwoWeeks,
                static_cast<Compounding>(days % 5)) });
    MortgagePlan extras
        = Plan(1, TableMode::EveryPayment, true, PaymentFrequency::BiweeklyAcc, Compounding::Semiannual);
    // Fifteen payments in years 2 to 16, growing from 2000 to 16000 and together 135000, which is
    // less than the principal.
    for (int y = 2; y <= 16; ++y)
        extras.extras.amount[static_cast<std::size_t>(y)] = Money::fromWhole(1000 * y);
    rows.push_back({ "FifteenExtraPaymentsWithDates", extras });
    // Payments that do not enter the calculation are still part of the plan: the saved file has to
    // contain both of them, as it is compared with the given file.
    MortgagePlan tooLarge = Plan(2, TableMode::Yearly, false, PaymentFrequency::Monthly, Compounding::Monthly);
    tooLarge.extras.amount[5] = Money::fromWhole(10'000'000); // more than is left: not applied
    tooLarge.extras.amount[30] = Money::fromWhole(7); // past the term
    rows.push_back({ "ExtraPaymentsNotApplied", tooLarge });
    MortgagePlan semimonthly
        = Plan(1, TableMode::EveryPayment, true, PaymentFrequency::Semimonthly, Compounding::Quarterly);
    // January 31 is the last day of its month, a day of the month that February does not have.
    semimonthly.firstPayDate = QDate(2027, 1, 31);
    rows.push_back({ "SemimonthlyFromTheEndOfJanuary", semimonthly });
    return rows;
}

// The rows serve the TEST_P cases. The TEST_F cases use the same members without a row, so they
// must not call GetParam().
class MortgagePlanWindow : public ::testing::TestWithParam<MortgageRow> {
protected:
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir dir;

    static MortgageWindow* Open(AppState& state, QWidget* menu)
    {
        auto* window = new MortgageWindow(state, menu);
        test::Activate(window);
        return window;
    }
    static void Calculate(MortgageWindow* window)
    {
        QTest::mouseClick(Find<QPushButton>(window, "Calc4"), Qt::LeftButton);
    }
};

// Takes a plan from file to window to file, then into a second window with other settings. The
// first half checks the figures against the engine, the second that they depend on the plan and
// not on what the window or the AppState held before.
TEST_P(MortgagePlanWindow, SavedOpenedAndCalculatedGivesTheSameFigures)
{
    const MortgagePlan& plan = GetParam().plan;
    const QString given = dir.filePath("given.mtg");
    const QString saved = dir.filePath("saved.mtg");
    WriteFile(given, WriteMortgagePlan(plan));

    AppState first;
    // Differs from the date in any row, so the snapshot shows the plan's date only if opening the
    // file has stored it in the state.
    first.firstPayDate = "6/1/26";
    // A QPointer becomes null if the window is destroyed in some other way, and then the delete
    // below does nothing.
    QPointer<MortgageWindow> window = Open(first, &menu);
    ASSERT_TRUE(PlanCommands::Of(window)->Open(given));
    Calculate(window);
    const MortgageScreen before = Shown(window, first);
    ASSERT_TRUE(PlanCommands::Of(window)->Save(saved));
    delete window.data();
    // Holds only because the writer gives the same text for the same plan and the boxes have not
    // rounded any value.
    EXPECT_EQ(ReadFile(saved), ReadFile(given));

    // The figures are the engine's for the plan's inputs.
    MortgageRequest request;
    request.inputs = plan.inputs;
    request.compounding = plan.compounding;
    request.frequency = plan.frequency;
    request.mode = plan.mode;
    request.showDates = plan.showDates;
    request.firstPayDate = plan.firstPayDate;
    request.extras = plan.extras;
    // 25 is the term that Plan() gives each row; a row with another term would need its own number
    // here.
    request.extraPayCount = plan.extras.nonZeroYears(25);
    request.days = DaysOptionOf(plan.daysChoice);
    const MortgageResult result = CalculateMortgage(request);
    ASSERT_EQ(result.fault, CalcFault::None);
    const MortgageFigureTexts figures = FigureTexts(result, "$");
    // Indexes into the list made by Shown(): 10 is InMonthPI, 12 is AllPayments and 13 is TotSavd.
    EXPECT_EQ(before.texts[10], QString::fromStdString(figures.payment));
    EXPECT_EQ(before.texts[12], QString::fromStdString(figures.totalPaid));
    EXPECT_EQ(before.texts[13], QString::fromStdString(figures.interestSaved));

    // Another run of the program, other settings: the plan brings its own.
    AppState second;
    // Picks a choice that is not the plan's: 0 when the plan has 6, otherwise 6. With equal
    // settings the comparison could not tell whether opening the plan had set them.
    second.daysChoice = plan.daysChoice == 6 ? 0 : 6;
    second.firstPayDate = "3/3/33";
    window = Open(second, &menu);
    Calculate(window); // results of its own defaults, replaced by the plan's
    ASSERT_TRUE(PlanCommands::Of(window)->Open(saved));
    EXPECT_EQ(Find<QLabel>(window, "AllPayments")->text(), ""); // a changed input clears the results
    Calculate(window);
    // Covers the state as well as the window, so the days choice and first payment date set above
    // must have been replaced by the plan's.
    EXPECT_EQ(Shown(window, second), before);
    EXPECT_TRUE(messages.requests.empty());
    delete window.data();
}

INSTANTIATE_TEST_SUITE_P(Plans, MortgagePlanWindow, ::testing::ValuesIn(MortgageRows()),
    [](const auto& info) { return std::string(info.param.name); });

// Uses amounts finer than the boxes keep: raw 1234567 is 123.4567 and comes out as 123.46, and raw
// 12345 is 1.2345 and comes out as 1.235. The leading blanks are part of the expected texts here,
// while Shown() trims them.
TEST_F(MortgagePlanWindow, BoxesShowWhatThePlanStores)
{
    MortgagePlan plan = Plan(0, TableMode::EveryPayment, true, PaymentFrequency::WeeklyAcc, Compounding::Annual);
    plan.inputs = { Money::fromRaw(1234567), Money::fromRaw(12345), Money::fromWhole(7) };
    const QString path = dir.filePath("p.mtg");
    WriteFile(path, WriteMortgagePlan(plan));
    AppState state;
    QPointer<MortgageWindow> window = Open(state, &menu);
    ASSERT_TRUE(PlanCommands::Of(window)->Open(path));
    EXPECT_EQ(Find<QLineEdit>(window, "InPrincipal")->text(), "         $123.46");
    EXPECT_EQ(Find<QComboBox>(window, "InRate")->currentText(), "         1.235%");
    EXPECT_EQ(Find<QComboBox>(window, "InTerm")->currentText(), "               7");
    EXPECT_EQ(Find<QComboBox>(window, "FreqPmt")->currentText(), "   Weekly(Acc)");
    EXPECT_EQ(Find<QComboBox>(window, "Comperiod")->currentText(), "       Annual");
    // The plan shows dates, so the button offers the other view, the payment numbers.
    EXPECT_EQ(Find<QPushButton>(window, "DateNumber")->text(), "&View Payment No.");
    EXPECT_TRUE(Find<QRadioButton>(window, "Option1")->isChecked());
    // The state keeps the date as text, month first and without leading zeros, so 2028-01-31
    // becomes 1/31/28.
    EXPECT_EQ(state.firstPayDate, "1/31/28");
    EXPECT_EQ(state.daysChoice, 0);
    // What the boxes show is what is stored, as after typing the plan's texts.
    const std::string stored = test::PlanText(window);
    EXPECT_EQ(test::PlanValue(stored, "principal"), "123.46");
    EXPECT_EQ(test::PlanValue(stored, "rate"), "1.235");
    EXPECT_EQ(test::PlanValue(stored, "years"), "7");
    Calculate(window);
    EXPECT_EQ(Find<QLabel>(window, "InDays")->text(), "365.25");
    delete window.data();
}

struct BadFileRow {
    const char* name;
    std::string text;
};

// Texts refused for different reasons. Half of a good text lacks its later required settings. The
// binary row states its 16 bytes because it has NULs. The last row puts 45 years, more than a
// mortgage may have, in place of the years line and leaves the rest valid.
std::vector<BadFileRow> BadMortgageFiles()
{
    const std::string good
        = WriteMortgagePlan(Plan(2, TableMode::Yearly, false, PaymentFrequency::OneWeek, Compounding::Quarterly));
    return {
        { "Empty", "" },
        { "Truncated", good.substr(0, good.size() / 2) },
        { "SavingsPlan", WriteSavingsPlan({}) },
        { "BudgetFile", "1\r\n1,\"Salary\",1000,12\r\n0\r\n" },
        { "Huge", good + std::string(200'000, '#') },
        { "Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) },
        { "ValueOutOfRange",
            good.substr(0, good.find("years")) + "years = 45\n" + good.substr(good.find("compounding")) },
    };
}

class BadMortgagePlanFile : public ::testing::TestWithParam<BadFileRow> { };

// Opens and calculates a valid plan first, since an empty window could not show that a refused
// file leaves inputs, results and extra payments alone.
TEST_P(BadMortgagePlanFile, IsRefusedAndNothingOnTheScreenChanges)
{
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir dir;
    AppState state;
    QPointer<MortgageWindow> window = new MortgageWindow(state, &menu);
    test::Activate(window);
    // A plan of its own, calculated: results on the screen.
    const QString own = dir.filePath("own.mtg");
    MortgagePlan plan = Plan(4, TableMode::EveryPayment, true, PaymentFrequency::BiweeklyAcc, Compounding::Semiannual);
    plan.extras.amount[2] = Money::fromWhole(900);
    WriteFile(own, WriteMortgagePlan(plan));
    ASSERT_TRUE(PlanCommands::Of(window)->Open(own));
    QTest::mouseClick(Find<QPushButton>(window, "Calc4"), Qt::LeftButton);
    const MortgageScreen before = Shown(window, state);
    const std::vector<std::string> extras = test::PlanValues(test::PlanText(window), "extra payment");
    // Makes sure the extra payment has reached the window; otherwise the comparisons below would
    // find two empty lists equal.
    ASSERT_EQ(extras, std::vector<std::string> { "2 900" });

    const QString bad = dir.filePath("bad.mtg");
    WriteFile(bad, GetParam().text);
    EXPECT_FALSE(PlanCommands::Of(window)->Open(bad));
    // One message for one refused file, and none left over from opening the valid plan before it.
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().title, "Open Plan");
    EXPECT_EQ(messages.last().text, "bad.mtg is not a mortgage plan, or it is damaged. Nothing was changed.");
    EXPECT_EQ(Shown(window, state), before);
    EXPECT_EQ(test::PlanValues(test::PlanText(window), "extra payment"), extras);
    // Calculated again, the table lists the plan's extra payment as before.
    QTest::mouseClick(Find<QPushButton>(window, "Calc4"), Qt::LeftButton);
    // The second calculation draws on what the window keeps out of sight, so a value half replaced
    // by the bad file would show up here even if the screen had still looked the same.
    EXPECT_EQ(Shown(window, state), before);
    delete window.data();
}

INSTANTIATE_TEST_SUITE_P(Files, BadMortgagePlanFile, ::testing::ValuesIn(BadMortgageFiles()),
    [](const auto& info) { return std::string(info.param.name); });

// Covers failures of the file system, where the message carries the path and the system's reason,
// unlike the message for a damaged plan.
TEST_F(MortgagePlanWindow, AMissingFileIsReportedAndAFailedSaveKeepsTheOldFile)
{
    AppState state;
    QPointer<MortgageWindow> window = Open(state, &menu);
    EXPECT_FALSE(PlanCommands::Of(window)->Open(dir.filePath("none.mtg")));
    EXPECT_EQ(messages.last().text, dir.filePath("none.mtg") + " could not be read: No such file or directory.");
    const QString path = dir.filePath("old.mtg");
    WriteFile(path, "old");
    {
        // Makes the save fail with the "File too large" expected below. The inner block keeps this
        // object's life to the one save.
        test::FileSizeLimit full(10);
        EXPECT_FALSE(PlanCommands::Of(window)->Save(path));
    }
    EXPECT_EQ(messages.last().title, "Saving Error");
    EXPECT_EQ(messages.last().text, "The plan could not be saved as " + path + ": File too large.");
    // The old content is still whole, so a failed save must not have emptied or partly overwritten
    // the file.
    EXPECT_EQ(ReadFile(path), "old");
    delete window.data();
}

// The whole way by keyboard: typed inputs and an extra payment, Ctrl+S, a
// new window, Ctrl+O, Calculate.
TEST_F(MortgagePlanWindow, CtrlSAndCtrlOCarryATypedPlanToAnotherWindow)
{
    const QString path = dir.filePath("typed.mtg");
    // Records each request so that the suggested name, the filter and the order of save and open
    // can be checked. The answerer captures this list and the path by reference.
    std::vector<FileRequest> asked;
    SetFileAnswerer([&](const FileRequest& request) -> std::optional<QString> {
        asked.push_back(request);
        return path;
    });
    AppState state;
    state.firstPayDate = "1/31/27"; // as the menu sets it
    QPointer<MortgageWindow> window = Open(state, &menu);
    auto* principal = Find<QLineEdit>(window, "InPrincipal");
    principal->setFocus();
    QTest::keyClicks(principal, "187500.5");
    QTest::keyClick(principal, Qt::Key_Return);
    // Return has moved the focus on, so the rate goes to whichever widget has it now; the saved
    // "rate = 6.25" confirms that this is the right box.
    QTest::keyClicks(QApplication::focusWidget(), "6.25");
    // Set up before the click on AddPrePay, because the dialog opened by that click has to be
    // filled in and closed while it is modal. Return in InYear and InPayment commits each entry
    // before UsePrePay takes them over.
    test::WhenModal([](QWidget* dialog) {
        auto* year = Find<QLineEdit>(dialog, "InYear");
        year->setFocus();
        QTest::keyClicks(year, "4");
        QTest::keyClick(year, Qt::Key_Return);
        QTest::keyClicks(Find<QLineEdit>(dialog, "InPayment"), "12000");
        QTest::keyClick(Find<QLineEdit>(dialog, "InPayment"), Qt::Key_Return);
        QTest::mouseClick(Find<QPushButton>(dialog, "UsePrePay"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(window, "AddPrePay"), Qt::LeftButton);
    Calculate(window);
    const MortgageScreen before = Shown(window, state);
    test::Activate(window); // the extra-payments window has closed
    // The shortcut is sent to the grid and later, for opening, to the Calculate button, so it has
    // to work wherever the focus is and not just in an input box.
    Find<QTableView>(window, "Grid4")->setFocus();
    QTest::keyClick(Find<QTableView>(window, "Grid4"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].action, FileAction::Save);
    EXPECT_EQ(asked[0].suggestedName, "mortgage.mtg");
    EXPECT_EQ(asked[0].filter, "Mortgage plans (*.mtg)");
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("principal = 187500.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rate = 6.25\n"), std::string::npos) << text;
    EXPECT_NE(text.find("extra payment = 4 12000\n"), std::string::npos) << text;
    delete window.data();

    AppState again;
    window = Open(again, &menu);
    Find<QPushButton>(window, "Calc4")->setFocus();
    QTest::keyClick(Find<QPushButton>(window, "Calc4"), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].action, FileAction::Open);
    Calculate(window);
    // The second state was never given a date, so the match requires that the first payment date
    // has come from the file.
    EXPECT_EQ(Shown(window, again), before);
    // The answerer refers to locals of this test and has to be cleared before they go out of
    // scope.
    SetFileAnswerer({});
    delete window.data();
}

// The point near the corner lies on the window's own background and not on one of its boxes, which
// could bring up a menu of their own.
QStringList BackgroundMenu(QWidget* window)
{
    return test::ContextMenuEntries(window, QPoint(5, 5));
}

TEST_F(MortgagePlanWindow, TheBackgroundMenuOffersSaveAndOpenWithTheirShortcuts)
{
    AppState state;
    QPointer<MortgageWindow> window = Open(state, &menu);
    // Each entry is the action's text, a blank and its shortcut. A submenu without a shortcut
    // therefore ends in a blank, and a separator is a single blank.
    EXPECT_EQ(BackgroundMenu(window),
        (QStringList { "&Save plan… Ctrl+S", "&Open plan… Ctrl+O", "Open &Recent ", "Sol&ve for a goal… Ctrl+G",
            "Com&pare plans… Ctrl+M", " ", "&Print… Ctrl+P", "Print Pre&view… Ctrl+Shift+P" }));
    delete window.data();
}

// Savings: the six boxes as shown, and the grid.
QStringList SavingsShown(SavingsWindow* window)
{
    QStringList shown;
    // The texts are kept with their padding, so windows compared by this list must have reached
    // the same state of entry and not just the same values.
    for (const char* box : { "InLumpInv", "InInvest", "InIncrRate", "InRate", "inInflatRate", "InTerm" })
        shown << Find<QComboBox>(window, box)->currentText();
    shown << QString::fromStdString(GridCommands::Of(Find<QTableView>(window, "Grid1"))->copyText());
    return shown;
}

// Raw ten-thousandths for all but the years, which are whole: 1234'5700 is 1234.57.
SavingsPlan Savings(std::int64_t lump, std::int64_t annual, std::int64_t increase, std::int64_t rate,
    std::int64_t inflation, std::int64_t years)
{
    SavingsPlan plan;
    plan.inputs.lumpSum = Money::fromRaw(lump);
    plan.inputs.annualAmount = Money::fromRaw(annual);
    plan.inputs.increase = Money::fromRaw(increase);
    plan.inputs.rate = Money::fromRaw(rate);
    plan.inputs.inflation = Money::fromRaw(inflation);
    plan.inputs.years = Money::fromWhole(years);
    return plan;
}

// The state is a member here, so the windows a test opens one after the other share it, unlike the
// mortgage round trip with its two states.
class SavingsPlanWindow : public ::testing::TestWithParam<SavingsPlan> {
protected:
    QWidget menu;
    test::MessageRecorder messages;
    QTemporaryDir dir;
    AppState state;

    SavingsWindow* Open()
    {
        auto* window = new SavingsWindow(state, &menu);
        test::Activate(window);
        return window;
    }
    static void Calculate(SavingsWindow* window)
    {
        QTest::mouseClick(Find<QPushButton>(window, "Calc"), Qt::LeftButton);
    }
};

// The same round trip for savings: file to window, table against the engine, window to file, then
// into a second window.
TEST_P(SavingsPlanWindow, SavedOpenedAndCalculatedGivesTheSameFigures)
{
    const QString given = dir.filePath("given.svp");
    const QString saved = dir.filePath("saved.svp");
    WriteFile(given, WriteSavingsPlan(GetParam()));
    QPointer<SavingsWindow> window = Open();
    ASSERT_TRUE(PlanCommands::Of(window)->Open(given));
    Calculate(window);
    const QStringList before = SavingsShown(window);
    const GrowthResult expected = CalculateGrowth(GetParam().inputs);
    // Without a calculated outcome there would be no table to compare, so the test stops here.
    ASSERT_EQ(expected.outcome, GrowthOutcome::Calculated);
    // The grid shows the engine's table of the plan, cell for cell.
    const GrowthGrid expectedGrid(expected.table, state.currencySymbol);
    const QAbstractItemModel* grid = Find<QTableView>(window, "Grid1")->model();
    // The row counts have to match before the loop, which runs over the expected rows and would
    // not notice surplus ones in the window.
    ASSERT_EQ(grid->rowCount(), expectedGrid.rowCount());
    for (int row = 0; row < expectedGrid.rowCount(); ++row)
        for (int column = 0; column < kGrowthGridColumns; ++column)
            EXPECT_EQ(grid->index(row, column).data().toString().toStdString(), expectedGrid.cell(row, column))
                << row << ", " << column;
    ASSERT_TRUE(PlanCommands::Of(window)->Save(saved));
    EXPECT_EQ(ReadFile(saved), ReadFile(given));
    delete window.data();

    window = Open();
    // Gives the new window results from its own defaults first, so that the plan has something to
    // replace.
    Calculate(window);
    ASSERT_TRUE(PlanCommands::Of(window)->Open(saved));
    Calculate(window);
    EXPECT_EQ(SavingsShown(window), before);
    EXPECT_TRUE(messages.requests.empty());
    delete window.data();
}

// The rows include a lump sum without yearly amounts, a negative inflation, a negative increase,
// and terms of 1 and 50 years, the longest allowed.
INSTANTIATE_TEST_SUITE_P(Plans, SavingsPlanWindow,
    ::testing::Values(Savings(0, 1000'0000, 0, 20'0000, 0, 25), Savings(30000'0000, 0, 0, 0, -5'0000, 25),
        Savings(1234'5700, 250'0000, 3'5000, 7'2500, 2'0000, 50), Savings(500'0000, 100'0000, -5'0000, 12'5000, 0, 1)));

// Runs the bad texts through a single window one after another, so a change made by an earlier
// file would also fail the later checks. The window's plan text is compared as well as its screen.
TEST_F(SavingsPlanWindow, BadFilesAreRefusedAndNothingOnTheScreenChanges)
{
    QPointer<SavingsWindow> window = Open();
    Calculate(window);
    const QStringList before = SavingsShown(window);
    const std::string plan = test::PlanText(window);
    const std::string good = WriteSavingsPlan(Savings(1, 2, 3, 4, 5, 6));
    // The last line, "years = 6" with its line end, has ten characters, so dropping nine leaves a
    // lone "y". The last text names the years twice.
    for (const std::string& text : { std::string(), good.substr(0, good.size() - 9), WriteMortgagePlan({}),
             good + std::string(100'000, '\n'), std::string("\0\xff\xfe", 3), good + "years = 7\n" }) {
        const QString bad = dir.filePath("bad.svp");
        WriteFile(bad, text);
        EXPECT_FALSE(PlanCommands::Of(window)->Open(bad));
        EXPECT_EQ(messages.last().text, "bad.svp is not a savings plan, or it is damaged. Nothing was changed.");
        EXPECT_EQ(messages.last().title, "Open Plan");
        EXPECT_EQ(SavingsShown(window), before);
        EXPECT_EQ(test::PlanText(window), plan);
    }
    EXPECT_EQ(BackgroundMenu(window),
        (QStringList { "&Save plan… Ctrl+S", "&Open plan… Ctrl+O", "Open &Recent ", "Sol&ve for a goal… Ctrl+G",
            "Com&pare plans… Ctrl+M", " ", "&Print… Ctrl+P", "Print Pre&view… Ctrl+Shift+P" }));
    delete window.data();
}

// The words of a PDF with their places, one a line, to compare pages.
std::string PdfListing(const QString& path)
{
    // Each line holds page, x, y and word, so a word that has moved makes two listings differ just
    // as a changed word does.
    std::string listing;
    for (const test::PdfWord& word : test::PdfWords(path))
        listing += std::to_string(word.page) + ' ' + std::to_string(word.x) + ' ' + std::to_string(word.y) + ' '
            + word.text + '\n';
    return listing;
}

// To Printer, Ctrl+P (the print dialog) and Ctrl+Shift+P (the preview,
// printed from there) from the keyboard give the same pages of the table.
TEST_F(MortgagePlanWindow, CtrlPAndCtrlShiftPPrintTheTableAsToPrinterDoes)
{
    AppState state;
    state.firstPayDate = "1/31/27";
    QPointer<MortgageWindow> window = Open(state, &menu);
    Calculate(window);
    struct Route {
        const char* name;
        // A default QKeyCombination has no Key_P, which is how the loop below tells the button
        // from the two shortcuts.
        QKeyCombination keys; // none: the To Printer button
    };
    std::vector<std::string> listings;
    // The To Printer button comes first because its listing is the one the two shortcuts are
    // compared with.
    for (const Route& route : { Route { "To Printer", {} }, Route { "Print", Qt::CTRL | Qt::Key_P },
             Route { "Print Preview", Qt::CTRL | Qt::SHIFT | Qt::Key_P } }) {
        SCOPED_TRACE(route.name);
        const QString path = dir.filePath(QString::fromLatin1(route.name) + QStringLiteral(".pdf"));
        test::PdfPrinterChoice printer(path);
        const bool dialog = route.keys.key() == Qt::Key_P;
        // Handles the prompt that asks for a name before printing. It is set up ahead of the key
        // or click, as that call opens the prompt.
        test::WhenModal([dialog](QWidget* prompt) {
            QTest::keyClicks(Find<QLineEdit>(prompt, "InFName"), "Our house");
            // Both shortcuts bring up a second dialog after the prompt, the button does not. Its
            // handler has to be waiting before the prompt is accepted.
            if (dialog)
                test::WhenModal([](QWidget* next) {
                    const QCursor* pointer = QApplication::overrideCursor();
                    EXPECT_TRUE(!pointer || pointer->shape() != Qt::WaitCursor) << "no hourglass while choosing";
                    // The preview contains this widget and prints through it; the print dialog has
                    // none, and accepting it starts the printing.
                    if (auto* pages = next->findChild<QPrintPreviewWidget*>())
                        pages->print();
                    // Queued, so the dialog closes once this handler has returned to the event
                    // loop and not while its code is still running on the dialog.
                    QMetaObject::invokeMethod(next, "accept", Qt::QueuedConnection);
                });
            QTest::mouseClick(Find<QPushButton>(prompt, "Acept"), Qt::LeftButton);
        });
        // The window must be the active one for a shortcut to reach it, and the dialogs of the
        // previous round have taken that from it.
        test::Activate(window);
        if (dialog)
            QTest::keyClick(Find<QTableView>(window, "Grid4"), route.keys.key(), route.keys.keyboardModifiers());
        else
            QTest::mouseClick(Find<QPushButton>(window, "Ptr3"), Qt::LeftButton);
        listings.push_back(PdfListing(path));
        // Two empty listings would be equal, so this first makes sure that the name typed into the
        // prompt is on the page.
        EXPECT_NE(listings.back().find("Our"), std::string::npos);
        EXPECT_EQ(listings.back(), listings.front());
    }
    delete window.data();
}

} // namespace
} // namespace tv
