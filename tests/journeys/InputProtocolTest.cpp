// Every yellow box of every window, driven by the gestures a user has for
// putting text into it: the box must show the value its window computes with.
#include "BudgetFileDialog.h"
#include "BudgetFileFormat.h"
#include "BudgetWindow.h"
#include "SavingsBoxes.h"
#include "SavingsWindow.h"
#include "WithinYear.h"
#include "WithinYearCalculator.h"
#include "MortgageWindow.h"
#include "SettingsWindow.h"
#include "FirstPaymentDateDialog.h"
#include "RecordNumberPrompt.h"
#include "InputBox.h"
#include "ReportHeaderPrompt.h"
#include "PayDate.h"
#include "ExtraPaymentsDialog.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace tv {
namespace {

using test::Find;

// The budget as Save File writes it into `folder` (where its dialog opens), read back.
std::optional<BudgetData> SavedBudget(QWidget* budget, const QString& folder)
{
    // Arranged before the click, because the file dialog is modal and the click does not return
    // until the dialog has closed. The lambda then types the name and presses the first button.
    test::WhenModal([](QWidget* dialog) {
        Find<QLineEdit>(dialog, "TextBox")->setText("used.bgt");
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(budget, "FilSave"), Qt::LeftButton);
    // Closing the dialog may leave no window active, so the budget is activated again for whatever
    // the test does next.
    test::Activate(budget);
    QFile file(QDir(folder).filePath("used.bgt"));
    // No file means that the save did not happen. The caller turns the empty result into "no
    // record", so the test fails on a comparison and does not crash.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ReadBudgetText(file.readAll().toStdString());
}

// The first row of a grid, in the given column (a budget's description,
// the savings grid's first year); empty when the grid lists nothing.
QString FirstListed(QWidget* window, const char* grid, int column = 1)
{
    // For an empty grid the index is invalid and its data converts to an empty string, so no row
    // count has to be checked first.
    return Find<QTableView>(window, QString::fromLatin1(grid))->model()->index(0, column).data().toString();
}

// A window under test: its boxes, the command that uses them and what it used.
struct Planner {
    // A QPointer because windows may delete themselves on closing, and a small window lives just
    // as long as its ask(). TearDown tests it before it closes anything.
    QPointer<QWidget> window;
    QString command; // the button that uses the boxes
    Qt::Key accessKey; // its underlined letter
    // Looks for the value where the command left it, in the saved plan, the saved budget, the
    // settings or the answer, and not in the box. The box's text is compared separately. It may
    // act on the window to find out: for a budget it saves the file.
    std::function<std::string(const QString& box)> used; // the value the command used
    // Must be false before the command has run, because a row with a message checks that its first
    // click was stopped.
    std::function<bool()> ran; // whether the command ran
    std::function<void()> close;
    // For a small window that answers its opener: opens it as the opener
    // does (modal, through its ask()), runs the entry in it and keeps the answer.
    std::function<void(const std::function<void(QWidget* dialog)>& entry)> ask = nullptr;
};

// The enumerators are scoped, so Window::BudgetWindow does not clash with the class BudgetWindow
// that open() creates for it.
enum class Window {
    Mortgage,
    Savings,
    YearCalculator,
    BudgetWindow,
    ExtraPayments,
    Date,
    RecordNumber,
    Settings,
    Header
};

enum class Gesture {
    Typed, // typed, Tab, the command clicked
    TypedThenAccessKey, // typed, the command's access key at once
    PastedByKey, // Ctrl+V, then the command clicked
    PastedByMenu, // the context menu's Paste, then the command clicked
    CutByKey, // the selection cut with Ctrl+X, then the command clicked
    DeletedByMenu, // the selection deleted from the context menu, then the command clicked
    PickThenTyped, // the next entry picked from the list, typed, the command clicked
    WheelWithoutFocus, // the wheel turned over the box while another has the focus, the command clicked
    InputMethod, // committed by an input method, then the command's access key
    Dropped, // dropped onto the box from elsewhere, then the command clicked
    Combinations, // key combinations pressed on the box as the window filled it, then the command clicked
    TypedThenCombinations, // typed, key combinations pressed, then the command clicked
};

// Keys pressed with Alt, Ctrl or Meta that no command of any window uses, with
// the text X11 gives them. None of them may type, empty the box or beep.
struct Combination {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Given explicitly because the text of a key with a modifier is what can slip into a box by
    // mistake. Ctrl+K carries the control character 0x0b, while Ctrl+5 and Alt+K carry ordinary
    // printable text.
    const char* text;
};
// Letters, digits and the period are included because number boxes accept the digits and the
// period, while text boxes accept letters too. A combination wrongly taken for typing would
// therefore show in one kind of box or the other.
const Combination kCombinations[] = {
    { Qt::Key_K, Qt::AltModifier, "k" },
    { Qt::Key_T, Qt::AltModifier, "t" },
    { Qt::Key_5, Qt::AltModifier, "5" },
    { Qt::Key_Period, Qt::AltModifier, "." },
    { Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier, "K" },
    { Qt::Key_K, Qt::ControlModifier, "\x0b" },
    { Qt::Key_5, Qt::ControlModifier, "5" },
    { Qt::Key_K, Qt::MetaModifier, "k" },
    { Qt::Key_5, Qt::ControlModifier | Qt::AltModifier, "5" },
};

// Presses every combination on `target` as the window system delivers it
// (shortcut override first, then the key with its text).
void PressCombinations(QWidget* target)
{
    for (const Combination& c : kCombinations) {
        // keyClick would work out the text from the key by itself. sendKeyEvent lets the table say
        // which text comes with the key, and the release is sent too so that no key stays down.
        QTest::sendKeyEvent(QTest::Press, target, c.key, QString::fromLatin1(c.text), c.modifiers);
        QTest::sendKeyEvent(QTest::Release, target, c.key, QString::fromLatin1(c.text), c.modifiers);
    }
}

struct Row {
    // Becomes the test's name in gtest, so it must be unique within its table and free of blanks
    // and signs.
    const char* name;
    Window window;
    const char* box;
    Gesture gesture;
    const char* input; // typed or pasted text
    // Counted from 0 in the text as shown, padding included. In "        10.125%" position 8 is
    // the 1, so cutting one character there leaves 0.125, and position 13 is the 5, so deleting it
    // leaves 10.12.
    int selectFrom = 0; // the selection cut or deleted
    int selectLength = 0;
    // Compared character by character, leading blanks included, so a change in the width of a
    // box's format shows up here.
    const char* shown = ""; // what the box shows afterwards
    // The plain number without currency sign, padding or separators, for example 200000 for a box
    // that shows $200,000.00.
    const char* used = ""; // the value the command used
    // "" demands that no message appeared. Otherwise the first message must have this text, the
    // command must not have run, and a second click must then carry it out.
    const char* message = ""; // a message the capture shows; the command then waits for a second click
    const char* figure = ""; // a result of the command, where one proves what it used
    // The label that holds the figure; "" skips the comparison. It is looked up in the window
    // after the command, so it suits windows that stay open, such as the mortgage window.
    const char* figureField = "";
};

// SetUp opens the row's window through open() and prepares it, the test makes the gesture and runs
// the command, and the functions in `planner` then tell what was used. For windows with an ask()
// the preparing is put off until the test has the window on screen.
class InputProtocol : public ::testing::TestWithParam<Row> {
protected:
    AppState state;
    // Stands in for the main menu the planners return to, so the tests need no MainMenu.
    QWidget menu;
    QTemporaryDir budgetDir;
    // Initialised from `budgetDir`, which must therefore stay declared above it. The folder is
    // given a closing separator. Save File then opens its dialog there, and SavedBudget looks for
    // the file in the same place.
    BudgetFolder budgetFolder { QDir::toNativeSeparators(budgetDir.path() + "/").toStdString() };
    test::MessageRecorder messages;
    ExtraPayments extras;
    QTemporaryDir settingsDir;
    // Created only for the settings window. It outlives that window, because TearDown deletes the
    // dialog before the members are destroyed.
    std::unique_ptr<SettingsStore> store;
    Planner planner;
    // Taken on the button's pressed signal, after the box has been left but before the command
    // acts. With a message the second click overwrites it, so it tells what the successful command
    // saw.
    QString shownAtCommand; // the box's text when the command's button went down
    // Stays empty until ask() has returned, which is how `ran` tells an answered window from one
    // still open.
    std::optional<std::string> answered; // what a small window answered its opener
    std::optional<Money> inserted; // what the within-year calculator inserted

    void SetUp() override
    {
        state.firstPayDate = "1/31/27";
        planner = open(GetParam().window);
        // A window with an ask() does not exist yet, so there is nothing to prepare. The test
        // calls prepare() for it from inside the ask().
        if (!planner.ask)
            prepare();
    }
    // Readies the window for the entry: what the other boxes hold, a watch on the command.
    void prepare()
    {
        test::Activate(planner.window);
        if (GetParam().window == Window::YearCalculator) {
            // A rate, so that Calculate has something to show.
            control("inRate")->setFocus();
            QTest::keyClicks(control("inRate"), "12");
            // Tab leaves the box, so the rate is taken over before the gesture under test begins.
            QTest::keyClick(control("inRate"), Qt::Key_Tab);
        }
        // The window is the context object, so the connection ends with it and the lambda cannot
        // run for a window that has gone.
        QObject::connect(Find<QPushButton>(planner.window, planner.command), &QPushButton::pressed, planner.window,
            [this] { shownAtCommand = shown(control(GetParam().box)); });
        if (GetParam().window == Window::BudgetWindow)
            fillIncomeEntry();
        if (GetParam().window == Window::ExtraPayments) {
            // The payment under test needs a year to belong to. Year 3 is also the entry that
            // open() reads back from the answer.
            control("InYear")->setFocus();
            QTest::keyClicks(control("InYear"), "3");
        }
        // Comes last, so that a message raised while the other boxes were filled does not count
        // against the gesture.
        messages.requests.clear();
    }
    // A complete income entry (100.00 once a year) around the box under test.
    void fillIncomeEntry()
    {
        // Focusing the next box leaves the previous one, which takes over what was typed there.
        // The entry has to be complete because the command adds a whole record.
        for (const char* const* entry : { kIncome[0], kIncome[1], kIncome[2] }) {
            control(entry[0])->setFocus();
            QTest::keyClicks(control(entry[0]), QString::fromLatin1(entry[1]));
        }
        // The last box has no successor to take its focus, so the focus goes back to the first
        // one. Otherwise the number of payments would still be an unfinished entry when the test
        // begins.
        control(kIncome[0][0])->setFocus(); // every box left
    }
    static constexpr const char* kIncome[3][2]
        = { { "InIncDesc", "Pay" }, { "InIncAmt", "100" }, { "InIncFreq", "1" } };
    void TearDown() override
    {
        // A small window that has answered is no longer there, so the pointer is null and nothing
        // is closed.
        if (planner.window)
            planner.close();
        // Windows that delete themselves on closing do so by a deferred event. It is sent now,
        // while the state, the menu and the folder they refer to still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The clipboard is shared by the whole run. Text left by a pasting row could otherwise
        // reach a later test.
        QGuiApplication::clipboard()->clear();
    }

    // Builds the window for a row together with the functions that ask it about itself. Planners
    // and the settings window are created here; small windows that answer an opener are merely
    // described, through answering(), and come into being when the test calls `ask`.
    Planner open(Window window)
    {
        switch (window) {
        case Window::Mortgage: {
            // Not held by a smart pointer: the window is closed in TearDown, and the lambdas keep
            // the plain pointer, which is valid up to then.
            auto* mortgage = new MortgageWindow(state, &menu);
            return { mortgage, "Calc4", Qt::Key_C,
                [mortgage](const QString& box) {
                    // The value as the plan saved holds it.
                    return test::PlanValue(test::PlanText(mortgage),
                        box == "InPrincipal"  ? "principal"
                            : box == "InRate" ? "rate"
                                              : "years");
                },
                [mortgage] { return !Find<QLabel>(mortgage, "InMonthPI")->text().isEmpty(); },
                [mortgage] { mortgage->close(); } };
        }
        case Window::Savings: {
            auto* savings = new SavingsWindow(state, &menu);
            return { savings, "Calc", Qt::Key_C,
                [savings](const QString& box) {
                    // The value as the plan saved holds it.
                    const char* name = box == "InLumpInv" ? "lump sum"
                        : box == "InInvest"               ? "annual amount"
                        : box == "InIncrRate"             ? "increase"
                        : box == "InRate"                 ? "rate"
                        : box == "inInflatRate"           ? "inflation"
                                                          : "years";
                    return test::PlanValue(test::PlanText(savings), name);
                },
                [savings] { return !FirstListed(savings, "Grid1", 0).isEmpty(); }, [savings] { savings->close(); } };
        }
        case Window::BudgetWindow: {
            auto* budget = new BudgetWindow(state, &menu, budgetFolder);
            return { budget, "AddIncome1", Qt::Key_A,
                [this, budget](const QString& box) -> std::string {
                    // The record as the saved file holds it.
                    const std::optional<BudgetData> saved = SavedBudget(budget, budgetDir.path());
                    // Exactly one income record is expected. A command that ran twice would add
                    // two, and this check also makes sure that record 1, the first, exists before
                    // it is read.
                    if (!saved || saved->income.count() != 1)
                        return "no record";
                    const BudgetRecord& record = saved->income.record(1);
                    return box == "InIncDesc" ? record.Description
                        : box == "InIncAmt"   ? record.AnnualAmount.toPlainString()
                                              : record.PaymentsPerYear.toPlainString();
                },
                [budget] { return !FirstListed(budget, "Grid2").isEmpty(); },
                [this, budget] {
                    // A record added and not saved: leave without it, so
                    // no window outlives the test.
                    messages.answers.assign(2, MsgResult::No);
                    // Two answers of No are ready, one for the exit command and one for the close
                    // below, should the budget still be visible.
                    QTest::mouseClick(Find<QPushButton>(budget, "ExitBudget"), Qt::LeftButton);
                    if (budget->isVisible())
                        budget->close();
                } };
        }
        case Window::ExtraPayments:
            // Reads year 3, the one prepare() typed. The value is the amount as stored: 12.345
            // typed is expected back as 12.35, since the cell shows two decimals.
            return answering("UsePrePay", Qt::Key_O, [this](const auto& entry) {
                return test::AnswerOf([this] { return ExtraPaymentsDialog::ask(nullptr, 25, extras); }, entry)
                    .extras.amount[3]
                    .toPlainString();
            });
        case Window::Date:
            return answering("OkExit", Qt::Key_O, [](const auto& entry) {
                const std::optional<QDate> date
                    = test::AnswerOf([] { return FirstPaymentDateDialog::ask(nullptr, QDate(2027, 1, 31)); }, entry);
                // A cancelled dialog counts as the date it was opened with. ShortDateText gives
                // 2030 as "2/1/30" but 1999 in full as "3/15/1999", so the two centuries cannot be
                // confused.
                return ShortDateText(date.value_or(QDate(2027, 1, 31))).toStdString();
            });
        case Window::RecordNumber:
            // The number comes back as an integer, so "007" typed gives "7". A cancelled prompt
            // gives "0", which no row expects.
            return answering("Accept", Qt::Key_O, [](const auto& entry) {
                return std::to_string(
                    test::AnswerOf([] { return RecordNumberPrompt::ask(nullptr, RecordAction::Change); }, entry)
                        .value_or(0));
            });
        case Window::Settings: {
            // Uses a temporary folder of its own, so the test neither reads nor changes the
            // settings of the person who runs it.
            store = std::make_unique<SettingsStore>(settingsDir.path());
            auto* dialog = new SettingsWindow(state, *store, nullptr);
            // The command closes the window, and its values are then read from `state`. The window
            // is owned here, so closing it for good means deleting it.
            return { dialog, "ExitFonts", Qt::Key_X,
                [this](const QString& box) { return box == "InCurrency" ? state.currencySymbol : state.userName; },
                [dialog] { return !dialog->isVisible(); }, [dialog] { delete dialog; } };
        }
        case Window::Header:
            return answering("Acept", Qt::Key_P, [this](const auto& entry) {
                return test::AnswerOf(
                    [this] { return ReportHeaderPrompt::ask(nullptr, state.lastReportHeader); }, entry)
                    .value_or("");
            });
        case Window::YearCalculator: {
            // The callback stores the result that Insert hands over. An empty `inserted`
            // afterwards means that nothing was handed over.
            auto* calculator = new WithinYearCalculator(
                state.currencySymbol, [this](Money amount) { inserted = amount; }, nullptr);
            calculator->setAttribute(Qt::WA_DeleteOnClose);
            return { calculator, "Calc", Qt::Key_C,
                [this, calculator](const QString& box) -> std::string {
                    // The result shown comes from the values used: inserted,
                    // it is the one the boxes' shown values give (monthly)
                    // exactly when those are the values used.
                    QTest::mouseClick(Find<QPushButton>(calculator, "Insert"), Qt::LeftButton);
                    // Reads the text of a box back through the same rule the capture uses, so "
                    // $100.00" becomes 100 again.
                    const auto shownValue = [calculator](const char* name, const NumberRule& rule) {
                        return CaptureBoxText(Find<QLineEdit>(calculator, name)->text().toStdString(), rule, "$").value;
                    };
                    const Money deposit = shownValue("inDeposit", kDepositRule);
                    const Money rate = shownValue("inRate", kDepositRateRule);
                    // The calculator does not give out its inputs, so they are tested through the
                    // result: the shown deposit and rate, worked out for 12 periods, must give
                    // exactly the inserted amount. A rate of 4.125 kept behind a shown 4.13 would
                    // be found here.
                    if (!inserted || WithinYearAmount(deposit, rate, 12) != *inserted)
                        return "a result of other values than shown";
                    return (box == "inDeposit" ? deposit : rate).toPlainString();
                },
                [calculator] { return !Find<QLabel>(calculator, "ResultAnt")->text().isEmpty(); },
                [calculator] {
                    // The window stays a live object through both calls, since its deletion is
                    // deferred until TearDown sends the posted events.
                    calculator->done(0);
                    calculator->close();
                } };
        }
        }
        return {};
    }

    // A small window opened by its ask(): the command ran once it has answered.
    using Answerer = std::function<std::string(const std::function<void(QWidget*)>& entry)>;
    // Wraps an `answer` function that opens the window through its ask() and turns the result into
    // text. `window` is left empty, because the dialog exists only during the ask(); the test
    // fills it in from there.
    Planner answering(const char* command, Qt::Key accessKey, Answerer answer)
    {
        Planner made;
        made.command = QString::fromLatin1(command);
        made.accessKey = accessKey;
        // The box name is ignored: a small window gives one answer, whichever box the row works
        // on.
        made.used = [this](const QString&) { return answered.value_or("no answer"); };
        // While it is shown, the command ran when it closed the window.
        made.ran = [this] { return answered.has_value() || (planner.window && !planner.window->isVisible()); };
        // Nothing to do, as the dialog belongs to its ask() and has ended when that returns.
        made.close = [] {};
        // The assignment happens after the window has answered. While the entry is still running
        // `answered` is empty, and `ran` has to go by the window's visibility.
        made.ask = [this, answer](const std::function<void(QWidget*)>& entry) { answered = answer(entry); };
        return made;
    }

    QWidget* control(const char* name) { return Find<QWidget>(planner.window, QString::fromLatin1(name)); }
    // Finds the line in which text is edited. For a list that is the edit line inside it, where
    // selections and the context menu belong, while the keys are sent to the control itself.
    InputBox* line(QWidget* control)
    {
        auto* box = InputBox::OfFocus(control);
        EXPECT_NE(box, nullptr);
        return box;
    }
    QString shown(QWidget* control)
    {
        if (auto* list = qobject_cast<QComboBox*>(control))
            return list->currentText();
        return static_cast<QLineEdit*>(control)->text();
    }
    void clickCommand() { QTest::mouseClick(Find<QPushButton>(planner.window, planner.command), Qt::LeftButton); }
    // Runs one action of the context menu of `box`.
    static void fromMenu(InputBox* box, const char* action)
    {
        // Queued before the menu opens, so that it runs from the event loop once the menu is up.
        // The entry is found by its object name and not by its text, and it must be enabled,
        // because triggering a disabled one does nothing.
        QTimer::singleShot(0, [action] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* item = menu->findChild<QAction*>(QString::fromLatin1(action));
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(item->isEnabled()) << action;
            item->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(box, &event);
        // Offscreen, the closed menu leaves no window active, as a window manager would.
        test::Activate(box->window());
    }
    // Finds a box to take the focus away from `box`. The wheel and drop rows need it, so those
    // gestures suit only windows with more than one box.
    QWidget* anotherBox(QWidget* box)
    {
        for (auto* other : planner.window->findChildren<InputBox*>())
            if (other->control() != box)
                return other->control();
        return nullptr;
    }
};

// Makes the row's gesture, runs the command, and compares three things: the text in the box when
// the button went down, the value the command used, and where given a figure it worked out. The
// box and the command must agree whichever way the text got in.
TEST_P(InputProtocol, TheBoxShowsWhatTheCommandUses)
{
    const Row& row = GetParam();
    // The entry and the command, in the window; a small window that answers
    // its opener is opened by its ask() and gets them while it is shown.
    const auto enterAndCommand = [&] {
        QWidget* box = control(row.box);
        ASSERT_NE(box, nullptr);
        // `box` and `edit` are the same widget for a plain line but differ for a list. Keys go to
        // `box`, selections and dropped text to `edit`.
        InputBox* edit = line(box);
        const QString input = QString::fromUtf8(row.input);
        box->setFocus();
        switch (row.gesture) {
        case Gesture::Typed:
            // The first key in a box that has just received the focus replaces what it held: "1"
            // typed over 10.125% is expected as 1.000%.
            QTest::keyClicks(box, input);
            // Tab leaves the box before the click, so the entry has been taken over when the
            // command starts. The access-key rows skip this step and show that the command itself
            // sees to it.
            QTest::keyClick(box, Qt::Key_Tab);
            clickCommand();
            break;
        case Gesture::TypedThenAccessKey:
            QTest::keyClicks(box, input);
            QTest::keyClick(box, planner.accessKey, Qt::AltModifier);
            // A button pressed by its access key is clicked with a short animation in Qt, so the
            // command runs a moment later and has to be waited for.
            test::WaitForAccessKeyClick();
            break;
        case Gesture::PastedByKey:
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            clickCommand();
            break;
        case Gesture::PastedByMenu:
            QGuiApplication::clipboard()->setText(input);
            fromMenu(edit, "edit-paste");
            clickCommand();
            break;
        case Gesture::CutByKey:
            // Set by position instead of by keys, so that the row can remove a single digit or a
            // padding blank from the middle of the text.
            edit->setSelection(row.selectFrom, row.selectLength);
            QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
            clickCommand();
            break;
        case Gesture::DeletedByMenu:
            edit->setSelection(row.selectFrom, row.selectLength);
            fromMenu(edit, "edit-delete");
            clickCommand();
            break;
        case Gesture::PickThenTyped:
            // Picks the next entry of the list first. The text typed after that must replace the
            // picked entry and not be added to it.
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClicks(box, input);
            clickCommand();
            break;
        case Gesture::InputMethod: {
            // An input method first shows text that is still being composed and then commits the
            // final one. The composed "~" must leave no trace, and the committed text is filtered
            // like typed text: "12a5000" is expected as 125000.
            QInputMethodEvent composing(QStringLiteral("~"), {});
            QApplication::sendEvent(box, &composing);
            QInputMethodEvent commit;
            commit.setCommitString(input);
            QApplication::sendEvent(box, &commit);
            QTest::keyClick(box, planner.accessKey, Qt::AltModifier);
            test::WaitForAccessKeyClick();
            break;
        }
        case Gesture::Dropped: {
            // The focus goes elsewhere first, so the text arrives in a box the user is not in. It
            // must still be taken over when the command runs.
            anotherBox(box)->setFocus();
            QMimeData data;
            data.setText(input);
            const QPoint at(4, 4);
            // A drop follows an enter and a move, as in a real drag, since a widget says on
            // entering whether it accepts the data. `data` stays in scope until the last of the
            // three events has been handled.
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &move);
            QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
            clickCommand();
            break;
        }
        case Gesture::Combinations:
        case Gesture::TypedThenCombinations: {
            if (row.gesture == Gesture::TypedThenCombinations)
                QTest::keyClicks(box, input);
            // Noted after the typing but before the combinations, so that the comparison shows the
            // effect of the combinations alone. The count of beeps is compared as a difference, as
            // it goes on through the run.
            const QString before = shown(box);
            const int beeps = BeepCount();
            PressCombinations(box);
            EXPECT_EQ(shown(box).toStdString(), before.toStdString()) << "a key combination typed";
            EXPECT_EQ(BeepCount(), beeps) << "a key combination beeped";
            clickCommand();
            break;
        }
        case Gesture::WheelWithoutFocus: {
            // With the focus elsewhere, turning the wheel over a list must not pick another entry.
            // The rate rows therefore expect the value the window was opened with.
            anotherBox(box)->setFocus();
            const QPointF at(box->width() / 2.0, box->height() / 2.0);
            // An angle of -120 is one notch towards the user, which in a list would ordinarily
            // choose the next entry.
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
            clickCommand();
            break;
        }
        }
        if (*row.message) {
            // Leaves only the lambda when it fails, so the comparisons at the end of the test
            // still run and may fail as well.
            ASSERT_FALSE(messages.requests.empty());
            EXPECT_EQ(messages.requests.front().text.toStdString(), row.message);
            EXPECT_FALSE(planner.ran()) << "a capture that shows a message stops the command";
            // The refused entry has been replaced by a valid value by now, so this click carries
            // the command out with it: 45 years has become 40, and "hello" the date the window was
            // opened with.
            clickCommand();
        } else {
            EXPECT_TRUE(messages.requests.empty()) << messages.last().text.toStdString();
        }
    };
    if (planner.ask) {
        planner.ask([&](QWidget* dialog) {
            // Set before prepare(), because that and the gesture look up their controls through
            // `planner.window`.
            planner.window = dialog;
            prepare();
            enterAndCommand();
        });
    } else {
        enterAndCommand();
    }
    EXPECT_TRUE(planner.ran());
    EXPECT_EQ(shownAtCommand.toStdString(), row.shown);
    EXPECT_EQ(planner.used(QString::fromLatin1(row.box)), row.used);
    // The figure is computed from the value in use, so it catches a command that stored one amount
    // and calculated with another.
    if (*row.figureField) {
        EXPECT_EQ(Find<QLabel>(planner.window, QString::fromLatin1(row.figureField))->text().toStdString(), row.figure);
    }
}

// The figures back up the amounts: 200000 gives a payment of $1,835.05 and 100000 half of it,
// $917.53. The Combinations rows expect the box as the window first filled it, and its padding can
// differ from that of an entry: "   $100,000.00" there, but "     $100,000.00" after one. Letters
// and signs are dropped from most amounts, while the inflation rate keeps its minus.
const Row kRows[] = {
    // The mortgage window.
    { "MortgagePrincipalTyped", Window::Mortgage, "InPrincipal", Gesture::Typed, "200000", 0, 0, "     $200,000.00",
        "200000", "", "   $1,835.05", "InMonthPI" },
    { "MortgagePrincipalTypedThenAccessKey", Window::Mortgage, "InPrincipal", Gesture::TypedThenAccessKey, "200000", 0,
        0, "     $200,000.00", "200000", "", "   $1,835.05", "InMonthPI" },
    { "MortgagePrincipalPastedByKey", Window::Mortgage, "InPrincipal", Gesture::PastedByKey, "555", 0, 0,
        "         $555.00", "555" },
    { "MortgagePrincipalPastedNegativeLosesItsSign", Window::Mortgage, "InPrincipal", Gesture::PastedByKey, "-100000",
        0, 0, "     $100,000.00", "100000", "", "     $917.53", "InMonthPI" },
    { "MortgagePrincipalPastedShownAmountByMenu", Window::Mortgage, "InPrincipal", Gesture::PastedByMenu, "$1,000.00",
        0, 0, "       $1,000.00", "1000" },
    { "MortgageRateCut", Window::Mortgage, "InRate", Gesture::CutByKey, "", 8, 1, "          .125%", "0.125" },
    { "MortgageRateDeletedByMenu", Window::Mortgage, "InRate", Gesture::DeletedByMenu, "", 13, 1, "        10.120%",
        "10.12" },
    { "MortgageRateOneIsNotCompletedToTen", Window::Mortgage, "InRate", Gesture::Typed, "1", 0, 0, "         1.000%",
        "1" },
    { "MortgageRefusedFirstKeyEmptiesTheBox", Window::Mortgage, "InRate", Gesture::Typed, "x7", 0, 0, "         7.000%",
        "7" },
    { "MortgageRateWheelWithoutFocus", Window::Mortgage, "InRate", Gesture::WheelWithoutFocus, "", 0, 0,
        "        10.125%", "10.125" },
    { "MortgageRatePickThenTyped", Window::Mortgage, "InRate", Gesture::PickThenTyped, "8", 0, 0, "         8.000%",
        "8" },
    { "MortgageTermThreeIsNotCompletedToThirty", Window::Mortgage, "InTerm", Gesture::Typed, "3", 0, 0,
        "               3", "3" },
    { "MortgageTermPickThenTypedReplaces", Window::Mortgage, "InTerm", Gesture::PickThenTyped, "20", 0, 0,
        "              20", "20" },
    { "MortgageTermPastedByMenu", Window::Mortgage, "InTerm", Gesture::PastedByMenu, "15", 0, 0, "              15",
        "15" },
    { "MortgageTermPastedHugeNegativeIsCapped", Window::Mortgage, "InTerm", Gesture::PastedByKey, "-1000000000000000",
        0, 0, "              40", "40", "Wrong entry, 40 Years limit." },
    { "MortgageTermTypedAboveTheLimitThenAccessKey", Window::Mortgage, "InTerm", Gesture::TypedThenAccessKey, "45", 0,
        0, "              40", "40", "Wrong entry, 40 Years limit." },
    { "MortgagePrincipalBeyondMoney", Window::Mortgage, "InPrincipal", Gesture::PastedByKey, "99999999999999999999", 0,
        0, "     $100,000.00", "100000", "Wrong entry, try again" },
    { "MortgagePrincipalByInputMethod", Window::Mortgage, "InPrincipal", Gesture::InputMethod, "12a5000", 0, 0,
        "     $125,000.00", "125000" },
    { "MortgagePrincipalDropped", Window::Mortgage, "InPrincipal", Gesture::Dropped, "$150,000", 0, 0,
        "     $150,000.00", "150000" },
    // What a box shows after it is left is what is stored, however many decimals were typed.
    { "MortgagePrincipalMoreDecimalsThanShown", Window::Mortgage, "InPrincipal", Gesture::Typed, "12345.678", 0, 0,
        "      $12,345.68", "12345.68" },
    { "MortgageRateMoreDecimalsThanShown", Window::Mortgage, "InRate", Gesture::PastedByKey, "7.1255", 0, 0,
        "         7.126%", "7.126" },
    { "MortgagePrincipalCombinations", Window::Mortgage, "InPrincipal", Gesture::Combinations, "", 0, 0,
        "   $100,000.00", "100000" },
    { "MortgagePrincipalTypedThenCombinations", Window::Mortgage, "InPrincipal", Gesture::TypedThenCombinations,
        "200000", 0, 0, "     $200,000.00", "200000", "", "   $1,835.05", "InMonthPI" },
    { "MortgageRateCombinations", Window::Mortgage, "InRate", Gesture::Combinations, "", 0, 0, "        10.125%",
        "10.125" },
    { "MortgageTermTypedThenCombinations", Window::Mortgage, "InTerm", Gesture::TypedThenCombinations, "3", 0, 0,
        "               3", "3" },
    // The savings window.
    { "SavingsLumpSumCombinations", Window::Savings, "InLumpInv", Gesture::Combinations, "", 0, 0, "            $.00",
        "0" },
    { "SavingsRateTypedThenCombinations", Window::Savings, "InRate", Gesture::TypedThenCombinations, "5", 0, 0,
        "          5.00%", "5" },
    { "SavingsTermCombinations", Window::Savings, "InTerm", Gesture::Combinations, "", 0, 0, "               25",
        "25" },
    { "SavingsRateTypedThenAccessKey", Window::Savings, "InRate", Gesture::TypedThenAccessKey, "5", 0, 0,
        "          5.00%", "5" },
    { "SavingsAnnualPastedByKey", Window::Savings, "InInvest", Gesture::PastedByKey, "555", 0, 0, "      $555.00",
        "555" },
    { "SavingsRatePastedShownAmountByMenu", Window::Savings, "InRate", Gesture::PastedByMenu, "$12.50", 0, 0,
        "         12.50%", "12.5" },
    { "SavingsInflationPastedNegative", Window::Savings, "inInflatRate", Gesture::PastedByKey, "-5", 0, 0,
        "         -5.00%", "-5" },
    { "SavingsLumpSumRefusedFirstKey", Window::Savings, "InLumpInv", Gesture::Typed, "a12", 0, 0, "       $12.00",
        "12" },
    { "SavingsAnnualCutLeavesItsOwnFormReadable", Window::Savings, "InInvest", Gesture::CutByKey, "", 7, 1,
        "      $100.00", "100" },
    { "SavingsTermThreeIsNotCompleted", Window::Savings, "InTerm", Gesture::Typed, "3", 0, 0, "                3",
        "3" },
    { "SavingsLumpSumPickThenTyped", Window::Savings, "InLumpInv", Gesture::PickThenTyped, "7", 0, 0, "        $7.00",
        "7" },
    { "SavingsRateWheelWithoutFocus", Window::Savings, "InRate", Gesture::WheelWithoutFocus, "", 0, 0,
        "         20.00%", "20" },
    { "SavingsTermAboveTheLimit", Window::Savings, "InTerm", Gesture::PastedByKey, "60", 0, 0, "               50",
        "50", "Wrong entry, 50 year limit." },
    { "SavingsRateByInputMethod", Window::Savings, "InRate", Gesture::InputMethod, "7.5", 0, 0, "          7.50%",
        "7.5" },
    { "SavingsTermDropped", Window::Savings, "InTerm", Gesture::Dropped, "-12", 0, 0, "               12", "12" },
    // The within-year calculator.
    { "CalculatorDepositTypedThenAccessKey", Window::YearCalculator, "inDeposit", Gesture::TypedThenAccessKey, "100", 0,
        0, "      $100.00", "100" },
    { "CalculatorRateMoreDecimalsThanShown", Window::YearCalculator, "inRate", Gesture::Typed, "4.125", 0, 0,
        "           4.13%", "4.13" },
    { "CalculatorDepositTypedThenCombinations", Window::YearCalculator, "inDeposit", Gesture::TypedThenCombinations,
        "100", 0, 0, "      $100.00", "100" },
    { "CalculatorRateCombinations", Window::YearCalculator, "inRate", Gesture::Combinations, "", 0, 0,
        "          12.00%", "12" },
    { "CalculatorDepositPastedWithLetters", Window::YearCalculator, "inDeposit", Gesture::PastedByMenu, "1x00", 0, 0,
        "      $100.00", "100" },
};

// The payment rows expect an empty box at the command, since the amount has by then moved on to
// its year. In ExtraYearTypedThenCombinations no amount is entered, so year 3 stays in its box and
// its payment is 0. The amount box takes ten digits of the pasted fifteen, which gives
// 1,234,567,890.00.
const Row kSmallWindowRows[] = {
    // The budget: an income entry of 100.00 once a year, one box at a time.
    { "BudgetAmountTypedThenAccessKey", Window::BudgetWindow, "InIncAmt", Gesture::TypedThenAccessKey, "555", 0, 0,
        "    555.00", "555" },
    { "BudgetAmountPastedByKey", Window::BudgetWindow, "InIncAmt", Gesture::PastedByKey, "555", 0, 0, "    555.00",
        "555" },
    { "BudgetAmountPastedNegativeLosesItsSign", Window::BudgetWindow, "InIncAmt", Gesture::PastedByMenu, "-5", 0, 0,
        "      5.00", "5" },
    { "BudgetAmountPasteKeepsTheLengthLimit", Window::BudgetWindow, "InIncAmt", Gesture::PastedByKey, "123456789012345",
        0, 0, "1,234,567,890.00", "1234567890" },
    { "BudgetAmountDeletedInPlaceReadsItsOwnForm", Window::BudgetWindow, "InIncAmt", Gesture::DeletedByMenu, "", 1, 1,
        "    100.00", "100" },
    { "BudgetAmountRefusedFirstKeyEmptiesTheBox", Window::BudgetWindow, "InIncAmt", Gesture::Typed, "x7", 0, 0,
        "      7.00", "7" },
    { "BudgetPaymentsPastedWithALetter", Window::BudgetWindow, "InIncFreq", Gesture::PastedByKey, "12x", 0, 0,
        "          12", "12" },
    { "BudgetDescriptionPastedWithQuotes", Window::BudgetWindow, "InIncDesc", Gesture::PastedByMenu, "Rent \"A\"", 0, 0,
        "Rent A", "Rent A" },
    { "BudgetDescriptionTypedThenCombinations", Window::BudgetWindow, "InIncDesc", Gesture::TypedThenCombinations,
        "Gas", 0, 0, "Gas", "Gas" },
    { "BudgetAmountCombinations", Window::BudgetWindow, "InIncAmt", Gesture::Combinations, "", 0, 0, "    100.00",
        "100" },
    { "BudgetPaymentsTypedThenCombinations", Window::BudgetWindow, "InIncFreq", Gesture::TypedThenCombinations, "4", 0,
        0, "           4", "4" },
    // The additional payments, for year 3.
    { "ExtraPaymentTypedThenAccessKey", Window::ExtraPayments, "InPayment", Gesture::TypedThenAccessKey, "5000", 0, 0,
        "", "5000" },
    { "ExtraPaymentPastedNegativeLosesItsSign", Window::ExtraPayments, "InPayment", Gesture::PastedByKey, "-5000", 0, 0,
        "", "5000" },
    { "ExtraPaymentPastedByMenu", Window::ExtraPayments, "InPayment", Gesture::PastedByMenu, "$2,500.00", 0, 0, "",
        "2500" },
    { "ExtraPaymentMoreDecimalsThanItsCellShows", Window::ExtraPayments, "InPayment", Gesture::TypedThenAccessKey,
        "12.345", 0, 0, "", "12.35" },
    { "ExtraPaymentTypedThenCombinations", Window::ExtraPayments, "InPayment", Gesture::TypedThenCombinations, "50", 0,
        0, "", "50" },
    { "ExtraYearTypedThenCombinations", Window::ExtraPayments, "InYear", Gesture::TypedThenCombinations, "", 0, 0, "3",
        "0" },
    // The date of the first payment.
    { "DateTypedThenAccessKey", Window::Date, "InDate", Gesture::TypedThenAccessKey, "2/1/30", 0, 0, "2/1/30",
        "2/1/30" },
    { "DatePastedByMenu", Window::Date, "InDate", Gesture::PastedByMenu, "3/15/28", 0, 0, "3/15/28", "3/15/28" },
    { "DateOfTheLastCenturyTypedInFull", Window::Date, "InDate", Gesture::TypedThenAccessKey, "3/15/1999", 0, 0,
        "3/15/1999", "3/15/1999" },
    { "DateNotADateStopsTheCommand", Window::Date, "InDate", Gesture::TypedThenAccessKey, "hello", 0, 0, "1/31/27",
        "1/31/27", "Not a valid date, try again. " },
    { "DateCombinations", Window::Date, "InDate", Gesture::Combinations, "", 0, 0, "1/31/27", "1/31/27" },
    { "DateTypedThenCombinations", Window::Date, "InDate", Gesture::TypedThenCombinations, "2/1/30", 0, 0, "2/1/30",
        "2/1/30" },
    // The record-number prompt.
    { "RecordNumberTypedThenAccessKey", Window::RecordNumber, "CurVal", Gesture::TypedThenAccessKey, "007", 0, 0, "007",
        "7" },
    { "RecordNumberPastedWithLetters", Window::RecordNumber, "CurVal", Gesture::PastedByKey, "1a2", 0, 0, "12", "12" },
    { "RecordNumberPastedNegativeByMenu", Window::RecordNumber, "CurVal", Gesture::PastedByMenu, "-3", 0, 0, "3", "3" },
    { "RecordNumberTypedThenCombinations", Window::RecordNumber, "CurVal", Gesture::TypedThenCombinations, "7", 0, 0,
        "7", "7" },
    // The settings window.
    { "SettingsCurrencyPastedIsCutToTwo", Window::Settings, "InCurrency", Gesture::PastedByKey, "EURO", 0, 0, "EU",
        "EU" },
    { "SettingsCurrencyTypedThenAccessKey", Window::Settings, "InCurrency", Gesture::TypedThenAccessKey, "US$", 0, 0,
        "US", "US" },
    { "SettingsNamePastedWithQuotes", Window::Settings, "InMyName", Gesture::PastedByMenu, "Ann \"Jo\"", 0, 0, "Ann Jo",
        "Ann Jo" },
    { "SettingsCurrencyCombinations", Window::Settings, "InCurrency", Gesture::Combinations, "", 0, 0, " $", " $" },
    { "SettingsNameTypedThenCombinations", Window::Settings, "InMyName", Gesture::TypedThenCombinations, "Ann", 0, 0,
        "Ann", "Ann" },
    // The report header prompt.
    { "HeaderPastedThenAccessKey", Window::Header, "InFName", Gesture::PastedByKey, "Plan for 2027", 0, 0,
        "Plan for 2027", "Plan for 2027" },
    { "HeaderTypedThenCombinations", Window::Header, "InFName", Gesture::TypedThenCombinations, "Plan", 0, 0, "Plan",
        "Plan" },
};

// The same fixture and test are used with two tables. The prefixes SmallWindows and Boxes keep
// their test names apart.
INSTANTIATE_TEST_SUITE_P(SmallWindows, InputProtocol, ::testing::ValuesIn(kSmallWindowRows),
    [](const auto& info) { return std::string(info.param.name); });

// A capture that refuses the entry and keeps the focus in its box shows its
// message once, and the command waits.
TEST(CommandGate, ARefusedYearStopsOkWithOneMessage)
{
    test::MessageRecorder messages;
    // Made directly and shown without ask(), so the test can look at it after the refused command.
    // The term is 25 years, which puts year 99 out of range.
    ExtraPaymentsDialog dialog(25, ExtraPayments {}, nullptr);
    test::Activate(&dialog);
    auto* year = Find<QLineEdit>(&dialog, "InYear");
    year->setFocus();
    QTest::keyClicks(year, "99");
    // The access key is used while the focus is still in the box, so leaving the box and running
    // OK fall together. One message shows that the entry was not checked and reported twice.
    QTest::keyClick(year, Qt::Key_O, Qt::AltModifier);
    test::WaitForAccessKeyClick();
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, " Year number does not exist.");
    EXPECT_TRUE(dialog.isVisible()) << "OK waits";
    EXPECT_TRUE(year->hasFocus());
}

// Key combinations on every control of a planner that takes typing (boxes,
// lists) after a calculation: nothing changes, nothing beeps, the results stay.
TEST(KeyCombinations, LeaveTheMortgageResultsAndListsAsTheyWere)
{
    AppState state;
    QWidget menu;
    test::MessageRecorder messages;
    auto* mortgage = new MortgageWindow(state, &menu);
    test::Activate(mortgage);
    // Calculates with the values the window starts with, because the test needs results that a
    // stray change in a box or list could clear.
    QTest::mouseClick(Find<QPushButton>(mortgage, "Calc4"), Qt::LeftButton);
    const QString payment = Find<QLabel>(mortgage, "InMonthPI")->text();
    ASSERT_FALSE(payment.isEmpty());
    const int beeps = BeepCount();
    for (const char* name : { "InPrincipal", "InRate", "InTerm", "Comperiod", "FreqPmt" }) {
        auto* control = Find<QWidget>(mortgage, QString::fromLatin1(name));
        auto* list = qobject_cast<QComboBox*>(control);
        // Three of the names are boxes and two are lists. The cast tells whether the text comes
        // from a list or from a plain line.
        const QString before = list ? list->currentText() : static_cast<QLineEdit*>(control)->text();
        control->setFocus();
        PressCombinations(control);
        EXPECT_EQ(
            (list ? list->currentText() : static_cast<QLineEdit*>(control)->text()).toStdString(), before.toStdString())
            << name;
        // Compared after each control, so a failure names the one whose keys disturbed the
        // results.
        EXPECT_EQ(Find<QLabel>(mortgage, "InMonthPI")->text().toStdString(), payment.toStdString()) << name;
    }
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_TRUE(messages.requests.empty());
    mortgage->close();
}

// The budget's lists are tried first. A list can jump to the entry that begins with a typed
// letter, so here a combination taken for typing would show as a changed choice. The file dialog
// is then tried with a name already typed.
TEST(KeyCombinations, NeitherChooseInTheBudgetListsNorTypeAFileName)
{
    AppState state;
    QWidget menu;
    BudgetFolder folder;
    test::MessageRecorder messages;
    auto* budget = new BudgetWindow(state, &menu, folder);
    test::Activate(budget);
    const int beeps = BeepCount();
    for (const char* name : { "FreqPeriod", "SortBy" }) {
        auto* list = Find<QComboBox>(budget, QString::fromLatin1(name));
        const QString before = list->currentText();
        list->setFocus();
        PressCombinations(list);
        EXPECT_EQ(list->currentText().toStdString(), before.toStdString()) << name;
    }
    EXPECT_EQ(BeepCount(), beeps);
    // Answers for a question about leaving, should one come: one for the exit command and one for
    // the close after it.
    messages.answers.assign(2, MsgResult::No);
    QTest::mouseClick(Find<QPushButton>(budget, "ExitBudget"), Qt::LeftButton);
    if (budget->isVisible())
        budget->close();

    QTemporaryDir folderOfFiles;
    BudgetFileDialog dialog(FileDialogAction::SaveAs, folderOfFiles.path().toStdString(), "", nullptr);
    test::Activate(&dialog);
    auto* name = Find<QLineEdit>(&dialog, "TextBox");
    name->setFocus();
    // A name is typed before the combinations, so the test notices both an added character and a
    // box that has been emptied.
    QTest::keyClicks(name, "plan");
    PressCombinations(name);
    EXPECT_EQ(name->text().toStdString(), "plan");
}

// In a menu, Alt with an entry's underlined letter still picks the entry.
TEST(KeyCombinations, PickAMenuEntryByItsLetter)
{
    AppState state;
    QTemporaryDir settingsDir;
    SettingsStore store(settingsDir.path());
    test::MessageRecorder messages;
    SettingsWindow window(state, store, nullptr);
    test::Activate(&window);
    auto* name = Find<QLineEdit>(&window, "InMyName");
    name->setFocus();
    name->setText("Ann Jo");
    // Comes after setText, which clears a selection. Three characters from position 3 of "Ann Jo"
    // are " Jo", so cutting them leaves "Ann".
    name->setSelection(3, 3);
    // Queued before the menu is opened, to run once it is up. The letter is sent to the menu and
    // not to the box, which shows that the filter for combinations in boxes does not reach into
    // menus.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::sendKeyEvent(QTest::Press, menu, Qt::Key_T, QStringLiteral("t"), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, menu, Qt::Key_T, QStringLiteral("t"), Qt::AltModifier);
        if (menu->isVisible())
            menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), name->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(name, &event);
    EXPECT_EQ(name->text().toStdString(), "Ann") << "Cu&t was picked";
}

// AltGr types the characters it gives (X11 reports it apart from Alt), in
// every box that takes text.
struct AltGrRow {
    const char* name;
    Window window;
    const char* box;
    Qt::Key key;
    const char* text;
    const char* shown;
};

class AltGrTypes : public ::testing::TestWithParam<AltGrRow> { };

// Sends a key with its text under GroupSwitchModifier, which is how Qt reports AltGr on X11, and
// expects the character in the box. It is the counterpart of the combination tests, where Alt and
// Ctrl must type nothing.
TEST_P(AltGrTypes, TheCharacterItGives)
{
    const AltGrRow& row = GetParam();
    AppState state;
    QWidget menu;
    BudgetFolder folder;
    QTemporaryDir settingsDir;
    SettingsStore store(settingsDir.path());
    test::MessageRecorder messages;
    std::unique_ptr<QWidget> window;
    switch (row.window) {
    case Window::Settings:
        window = std::make_unique<SettingsWindow>(state, store, nullptr);
        break;
    case Window::Header:
        window = std::make_unique<ReportHeaderPrompt>(state.lastReportHeader, nullptr);
        break;
    case Window::Mortgage:
        window = std::make_unique<MortgageWindow>(state, &menu);
        break;
    default:
        // This table covers three windows. A row for another one stops here and needs a case of
        // its own above.
        FAIL() << "no such window in this table";
    }
    test::Activate(window.get());
    auto* box = Find<QWidget>(window.get(), QString::fromLatin1(row.box));
    box->setFocus();
    const QString text = QString::fromUtf8(row.text);
    QTest::sendKeyEvent(QTest::Press, box, row.key, text, Qt::GroupSwitchModifier);
    QTest::sendKeyEvent(QTest::Release, box, row.key, text, Qt::GroupSwitchModifier);
    // Read while the box still has the focus, so the text is as typed: the principal shows "5" and
    // not yet an amount with sign and decimals. The character has replaced the earlier contents.
    EXPECT_EQ(InputBox::OfFocus(box)->text().toStdString(), row.shown);
}

// For characters without a named key, Qt uses the Unicode code point as the key, and 0x20ac is the
// euro sign. The digit row checks that the number filter lets AltGr through as well.
const AltGrRow kAltGrRows[] = {
    { "SettingsCurrencyEuro", Window::Settings, "InCurrency", Qt::Key(0x20ac), "€", "€" },
    { "SettingsNameAt", Window::Settings, "InMyName", Qt::Key_At, "@", "@" },
    { "HeaderBrace", Window::Header, "InFName", Qt::Key_BraceLeft, "{", "{" },
    { "MortgagePrincipalDigit", Window::Mortgage, "InPrincipal", Qt::Key_5, "5", "5" },
};

INSTANTIATE_TEST_SUITE_P(
    Boxes, AltGrTypes, ::testing::ValuesIn(kAltGrRows), [](const auto& info) { return std::string(info.param.name); });

// A fault no handler foresaw is caught by the application: the message shows
// and the program goes on, the budget not yet saved still there.
TEST(LastResort, AFaultEscapingAHandlerShowsTheMessageAndKeepsTheBudget)
{
    AppState state;
    QWidget menu;
    BudgetFolder folder;
    test::MessageRecorder messages;
    auto* budget = new BudgetWindow(state, &menu, folder);
    test::Activate(budget);
    // Moving to the next box takes over the one before it, and the click on the button does the
    // same for the last. The budget then holds one record that has not been saved.
    for (const auto& [name, keys] :
        { std::pair { "InIncDesc", "Pay" }, { "InIncAmt", "100" }, { "InIncFreq", "12" } }) {
        auto* box = Find<QWidget>(budget, QString::fromLatin1(name));
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(keys));
    }
    QTest::mouseClick(Find<QPushButton>(budget, "AddIncome1"), Qt::LeftButton);
    ASSERT_EQ(FirstListed(budget, "Grid2"), "Pay");

    // Throws from its event handler, which sendEvent calls through the application's notify. The
    // exception has to be caught there: if it came out of sendEvent, it would end this test.
    struct Faulty : QObject {
        bool event(QEvent*) override { throw std::overflow_error("beyond the money range"); }
    } faulty;
    QEvent event(QEvent::User);
    // True tells that the event counts as handled although the handler threw.
    EXPECT_TRUE(QApplication::sendEvent(&faulty, &event));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, "Wrong entry, try again");
    EXPECT_EQ(messages.last().title, "Help");
    EXPECT_TRUE(budget->isVisible());
    EXPECT_EQ(FirstListed(budget, "Grid2"), "Pay");
    // Still unsaved: leaving asks, Yes goes back to it, No leaves.
    messages.answers = { MsgResult::Yes, MsgResult::No };
    budget->close();
    ASSERT_EQ(messages.requests.size(), 2u);
    EXPECT_EQ(messages.last().text, " file in memory will be erased. Do you want to go back and save it to Disk?.");
    EXPECT_EQ(messages.last().title, "Changed File in Memory");
    EXPECT_TRUE(budget->isVisible());
    budget->close();
    EXPECT_EQ(messages.requests.size(), 3u);
    // Leaving the budget has brought the menu back, so the way out still works after the fault.
    EXPECT_TRUE(menu.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, InputProtocol, ::testing::ValuesIn(kRows), [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
