// Every yellow box of every window, driven by the gestures a user has for
// putting text into it: the box must show the value its window computes with.
#include "CalcInpt.h"
#include "Calcyear.h"
#include "CdnMort.h"
#include "InputBox.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tv {
namespace {

using test::Find;

// A window under test: its boxes, the command that uses them and what it used.
struct Planner {
    QPointer<QWidget> window;
    QString command;         // the button that uses the boxes
    Qt::Key accessKey;       // its underlined letter
    std::function<std::string(const QString& box)> used; // the value the command used
    std::function<bool()> ran;                           // whether the command ran
    std::function<void()> close;
};

enum class Window { Mortgage, Savings, YearCalculator };

enum class Gesture {
    Typed,              // typed, Tab, the command clicked
    TypedThenAccessKey, // typed, the command's access key at once
    PastedByKey,        // Ctrl+V, then the command clicked
    PastedByMenu,       // the context menu's Paste, then the command clicked
    CutByKey,           // the selection cut with Ctrl+X, then the command clicked
    DeletedByMenu,      // the selection deleted from the context menu, then the command clicked
    PickThenTyped,      // the next entry picked from the list, typed, the command clicked
    WheelWithoutFocus,  // the wheel turned over the box while another has the focus, the command clicked
};

struct Row {
    const char* name;
    Window window;
    const char* box;
    Gesture gesture;
    const char* input;   // typed or pasted text
    int selectFrom = 0;  // the selection cut or deleted
    int selectLength = 0;
    const char* shown = "";   // what the box shows afterwards
    const char* used = "";    // the value the command used
    const char* message = ""; // a message the capture shows; the command then waits for a second click
    const char* figure = "";  // a result of the command, where one proves what it used
    const char* figureField = "";
};

class InputProtocol : public ::testing::TestWithParam<Row> {
protected:
    AppState state;
    QWidget menu;
    test::MessageRecorder messages;
    SavingsInputs calculatorInputs{};
    int calculatorPending = 0;
    Planner planner;

    void SetUp() override
    {
        state.FirstPayDate = "1/31/27";
        state.CalcMode = 1;
        calculatorInputs[CalculatorRateSlot] = Money::fromWhole(12);
        planner = open(GetParam().window);
        test::Activate(planner.window);
    }
    void TearDown() override
    {
        if (planner.window)
            planner.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QGuiApplication::clipboard()->clear();
    }

    Planner open(Window window)
    {
        switch (window) {
        case Window::Mortgage: {
            auto* mortgage = new CdnMort(state, &menu);
            return {mortgage, "Calc4", Qt::Key_C,
                    [mortgage](const QString& box) {
                        const MortInputs& in = mortgage->inputs();
                        return (box == "InPrincipal" ? in.principal : box == "InRate" ? in.rate : in.years)
                            .toPlainString();
                    },
                    [this] { return state.GraphPointCount != 0; }, [mortgage] { mortgage->close(); }};
        }
        case Window::Savings: {
            auto* savings = new CalcInpt(state, &menu);
            return {savings, "Calc", Qt::Key_C,
                    [savings](const QString& box) {
                        const SavingsSlot slot = box == "InLumpInv"      ? LumpSumSlot
                                                 : box == "InInvest"     ? AnnualAmountSlot
                                                 : box == "InIncrRate"   ? IncreaseSlot
                                                 : box == "InRate"       ? RateSlot
                                                 : box == "inInflatRate" ? InflationSlot
                                                                         : YearsSlot;
                        return savings->savingsInputs()[slot].toPlainString();
                    },
                    [this] { return state.GraphPointCount != 0; }, [savings] { savings->close(); }};
        }
        case Window::YearCalculator: {
            auto* calculator = new Calcyear(state, calculatorInputs, calculatorPending, {}, nullptr);
            calculator->setAttribute(Qt::WA_DeleteOnClose);
            return {calculator, "Calc", Qt::Key_C,
                    [this](const QString& box) {
                        return calculatorInputs[box == "inDeposit" ? CalculatorDepositSlot : CalculatorRateSlot]
                            .toPlainString();
                    },
                    [calculator] { return !Find<QLabel>(calculator, "ResultAnt")->text().isEmpty(); },
                    [calculator] { calculator->done(0); calculator->close(); }};
        }
        }
        return {};
    }

    QWidget* control(const char* name) { return Find<QWidget>(planner.window, QString::fromLatin1(name)); }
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
    void clickCommand()
    {
        QTest::mouseClick(Find<QPushButton>(planner.window, planner.command), Qt::LeftButton);
    }
    // Runs one action of the context menu of `box`.
    static void fromMenu(InputBox* box, const char* action)
    {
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
    QWidget* anotherBox(QWidget* box)
    {
        for (auto* other : planner.window->findChildren<InputBox*>())
            if (other->control() != box)
                return other->control();
        return nullptr;
    }
};

TEST_P(InputProtocol, TheBoxShowsWhatTheCommandUses)
{
    const Row& row = GetParam();
    QWidget* box = control(row.box);
    ASSERT_NE(box, nullptr);
    InputBox* edit = line(box);
    const QString input = QString::fromUtf8(row.input);
    box->setFocus();
    switch (row.gesture) {
    case Gesture::Typed:
        QTest::keyClicks(box, input);
        QTest::keyClick(box, Qt::Key_Tab);
        clickCommand();
        break;
    case Gesture::TypedThenAccessKey:
        QTest::keyClicks(box, input);
        QTest::keyClick(box, planner.accessKey, Qt::AltModifier);
        QTest::qWait(300); // the access key clicks after the press animation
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
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClicks(box, input);
        clickCommand();
        break;
    case Gesture::WheelWithoutFocus: {
        anotherBox(box)->setFocus();
        const QPointF at(box->width() / 2.0, box->height() / 2.0);
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        clickCommand();
        break;
    }
    }
    if (*row.message) {
        ASSERT_FALSE(messages.requests.empty());
        EXPECT_EQ(messages.requests.front().text.toStdString(), row.message);
        EXPECT_FALSE(planner.ran()) << "a capture that shows a message stops the command";
        clickCommand();
    } else {
        EXPECT_TRUE(messages.requests.empty()) << messages.last().text.toStdString();
    }
    EXPECT_TRUE(planner.ran());
    EXPECT_EQ(shown(box).toStdString(), row.shown);
    EXPECT_EQ(planner.used(QString::fromLatin1(row.box)), row.used);
    if (*row.figureField)
        EXPECT_EQ(Find<QLabel>(planner.window, QString::fromLatin1(row.figureField))->text().toStdString(), row.figure);
}

const Row kRows[] = {
    // The mortgage window.
    {"MortgagePrincipalTyped", Window::Mortgage, "InPrincipal", Gesture::Typed, "200000", 0, 0, "     $200,000.00",
     "200000", "", "   $1,835.05", "InMonthPI"},
    {"MortgagePrincipalTypedThenAccessKey", Window::Mortgage, "InPrincipal", Gesture::TypedThenAccessKey, "200000",
     0, 0, "     $200,000.00", "200000", "", "   $1,835.05", "InMonthPI"},
    {"MortgagePrincipalPastedByKey", Window::Mortgage, "InPrincipal", Gesture::PastedByKey, "555", 0, 0,
     "         $555.00", "555"},
    {"MortgagePrincipalPastedNegativeLosesItsSign", Window::Mortgage, "InPrincipal", Gesture::PastedByKey,
     "-100000", 0, 0, "     $100,000.00", "100000", "", "     $917.53", "InMonthPI"},
    {"MortgagePrincipalPastedShownAmountByMenu", Window::Mortgage, "InPrincipal", Gesture::PastedByMenu,
     "$1,000.00", 0, 0, "       $1,000.00", "1000"},
    {"MortgageRateCut", Window::Mortgage, "InRate", Gesture::CutByKey, "", 8, 1, "          .125%", "0.125"},
    {"MortgageRateDeletedByMenu", Window::Mortgage, "InRate", Gesture::DeletedByMenu, "", 13, 1,
     "        10.120%", "10.12"},
    {"MortgageRateOneIsNotCompletedToTen", Window::Mortgage, "InRate", Gesture::Typed, "1", 0, 0,
     "         1.000%", "1"},
    {"MortgageRefusedFirstKeyEmptiesTheBox", Window::Mortgage, "InRate", Gesture::Typed, "x7", 0, 0,
     "         7.000%", "7"},
    {"MortgageRateWheelWithoutFocus", Window::Mortgage, "InRate", Gesture::WheelWithoutFocus, "", 0, 0,
     "        10.125%", "10.125"},
    {"MortgageRatePickThenTyped", Window::Mortgage, "InRate", Gesture::PickThenTyped, "8", 0, 0, "         8.000%",
     "8"},
    {"MortgageTermThreeIsNotCompletedToThirty", Window::Mortgage, "InTerm", Gesture::Typed, "3", 0, 0,
     "               3", "3"},
    {"MortgageTermPickThenTypedReplaces", Window::Mortgage, "InTerm", Gesture::PickThenTyped, "20", 0, 0,
     "              20", "20"},
    {"MortgageTermPastedByMenu", Window::Mortgage, "InTerm", Gesture::PastedByMenu, "15", 0, 0,
     "              15", "15"},
    {"MortgageTermPastedHugeNegativeIsCapped", Window::Mortgage, "InTerm", Gesture::PastedByKey,
     "-1000000000000000", 0, 0, "              40", "40", "Wrong entry, 40 Years limit."},
    {"MortgageTermTypedAboveTheLimitThenAccessKey", Window::Mortgage, "InTerm", Gesture::TypedThenAccessKey, "45",
     0, 0, "              40", "40", "Wrong entry, 40 Years limit."},
    {"MortgagePrincipalBeyondMoney", Window::Mortgage, "InPrincipal", Gesture::PastedByKey,
     "99999999999999999999", 0, 0, "     $100,000.00", "100000", "Wrong entry, try again"},
    // The savings window.
    {"SavingsRateTypedThenAccessKey", Window::Savings, "InRate", Gesture::TypedThenAccessKey, "5", 0, 0,
     "          5.00%", "5"},
    {"SavingsAnnualPastedByKey", Window::Savings, "InInvest", Gesture::PastedByKey, "555", 0, 0, "      $555.00",
     "555"},
    {"SavingsRatePastedShownAmountByMenu", Window::Savings, "InRate", Gesture::PastedByMenu, "$12.50", 0, 0,
     "         12.50%", "12.5"},
    {"SavingsInflationPastedNegative", Window::Savings, "inInflatRate", Gesture::PastedByKey, "-5", 0, 0,
     "         -5.00%", "-5"},
    {"SavingsLumpSumRefusedFirstKey", Window::Savings, "InLumpInv", Gesture::Typed, "a12", 0, 0, "       $12.00",
     "12"},
    {"SavingsAnnualCutLeavesItsOwnFormReadable", Window::Savings, "InInvest", Gesture::CutByKey, "", 7, 1,
     "      $100.00", "100"},
    {"SavingsTermThreeIsNotCompleted", Window::Savings, "InTerm", Gesture::Typed, "3", 0, 0, "                3",
     "3"},
    {"SavingsLumpSumPickThenTyped", Window::Savings, "InLumpInv", Gesture::PickThenTyped, "7", 0, 0,
     "        $7.00", "7"},
    {"SavingsRateWheelWithoutFocus", Window::Savings, "InRate", Gesture::WheelWithoutFocus, "", 0, 0,
     "         20.00%", "20"},
    {"SavingsTermAboveTheLimit", Window::Savings, "InTerm", Gesture::PastedByKey, "60", 0, 0,
     "               50", "50", "Wrong entry, 50 year limit."},
    // The within-year calculator.
    {"CalculatorDepositTypedThenAccessKey", Window::YearCalculator, "inDeposit", Gesture::TypedThenAccessKey, "100",
     0, 0, "      $100.00", "100"},
    {"CalculatorDepositPastedWithLetters", Window::YearCalculator, "inDeposit", Gesture::PastedByMenu, "1x00", 0, 0,
     "      $100.00", "100"},
};

INSTANTIATE_TEST_SUITE_P(Boxes, InputProtocol, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
