// Every window at any scale: each control named for assistive tools by what
// the user reads, inside its parent, and its caption not cut off. Screenshots
// land in TALLYVANE_SHOTS.
#include "AppState.h"
#include "MainMenu.h"
#include "Planners.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace tv {
namespace {

using test::Find;

// Only widgets with an object name count. An unnamed widget, or a part Qt builds for itself under
// a "qt_" name such as a scroll area's viewport, is skipped, so a control left without a name gets
// no check at all.
bool isOurControl(const QWidget* widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Width in pixels of the widest line, in the widget's own font. "Total\nInterest" yields the
// larger of the two widths, not their sum, and empty text yields 0.
int textWidth(const QWidget* widget, QString text)
{
    // A mnemonic marker is not drawn as a character in a caption, so counting it would overstate
    // the width.
    text.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Checks the named descendants of the window at every depth, but not the window itself, and
// returns one "window/control: problem" entry per fault. An empty result means nothing was found.
// One control can add several entries, since the naming and parent checks run before the check for
// its kind.
std::vector<std::string> layoutProblems(QWidget* window)
{
    std::vector<std::string> problems;
    const auto report = [&](const QWidget* widget, const std::string& what) {
        problems.push_back(window->objectName().toStdString() + "/" + widget->objectName().toStdString() + ": " + what);
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo leaves out controls that are hidden within the window, so text that appears
        // after a click is measured only if the caller runs this again afterwards.
        if (!isOurControl(widget) || !widget->isVisibleTo(window))
            continue;
        if (const std::string naming = test::NamingFault(widget); !naming.empty())
            report(widget, naming);
        // geometry() is in the parent's coordinates, as is rect(), so the two compare directly.
        // One pixel of overhang is tolerated: a child at x = -1 passes, one at x = -2 is reported.
        if (QWidget* parent = widget->parentWidget();
            parent && !parent->rect().adjusted(-1, -1, 1, 1).contains(widget->geometry()))
            report(widget, "reaches outside its parent");
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Room for the caption and the button's frame.
            const int room = qobject_cast<QPushButton*>(button) ? button->width() - 4 : button->width() - 18;
            // A push button 100 pixels wide has 96 for its caption. Any other button of that width
            // has 82, as a check box or radio button also needs space for its indicator.
            if (textWidth(button, button->text()) > room)
                report(widget,
                    "caption cut off (" + std::to_string(textWidth(button, button->text())) + " > "
                        + std::to_string(room) + ")");
        } else if (auto* label = qobject_cast<QLabel*>(widget);
                   label && !label->wordWrap() && label->textFormat() != Qt::RichText) {
            // Rich text is kept out of this branch because its markup would be measured as if it
            // were read.
            if (textWidth(label, label->text()) > label->width() + 1)
                report(widget, "text cut off");
        } else if (auto* wrapped = qobject_cast<QLabel*>(widget); wrapped && wrapped->wordWrap()) {
            // Wrapped text runs out of height, not width: the label is asked how tall it must be
            // at its present width, with two pixels of slack. A label 40 high may need 42, but 43
            // is reported.
            if (!wrapped->text().isEmpty() && wrapped->heightForWidth(wrapped->width()) > wrapped->height() + 2)
                report(widget, "wrapped text cut off");
        } else if (auto* view = qobject_cast<QTableView*>(widget)) {
            // Headings are part of what the user reads: none may be cut.
            const QHeaderView* header = view->horizontalHeader();
            // A hidden header ends the loop before the model is touched; a view with a visible
            // header must have a model.
            for (int column = 0; header->isVisible() && column < view->model()->columnCount(); ++column) {
                const QString heading = view->model()->headerData(column, Qt::Horizontal).toString();
                if (textWidth(header, heading) > header->sectionSize(column) - 4)
                    report(widget, "heading " + std::to_string(column) + " cut off");
            }
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            if (textWidth(frame, frame->title()) > frame->width() - 8)
                report(widget, "title cut off");
        }
    }
    // The picture is named after the window alone, so a second check of the same window, as after
    // its help is opened, replaces the first picture.
    if (!qEnvironmentVariableIsEmpty("TALLYVANE_SHOTS")) {
        const QDir shots(qEnvironmentVariable("TALLYVANE_SHOTS"));
        shots.mkpath(QStringLiteral("."));
        window->grab().save(shots.filePath(window->objectName() + QStringLiteral(".png")));
    }
    return problems;
}

// No lines give an empty string, so comparing the result with "" makes a failing test print every
// problem at once.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

class WindowLayout : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the menu goes first, while the state and the
    // directory it was built with still exist.
    QTemporaryDir dir;
    AppState state;
    test::MessageRecorder messages;
    std::unique_ptr<MainMenu> menu;

    void SetUp() override
    {
        menu = std::make_unique<MainMenu>(state, AllPlanners(), dir.path());
        test::Activate(menu.get());
    }
    // The planners opened hold this test's menu: none may outlive it (a
    // later test would find it among the visible windows).
    void TearDown() override
    {
        // Deleting one planner may also delete another that it owns. The QPointer then turns null,
        // and deleting null does nothing.
        std::vector<QPointer<QWidget>> planners;
        // The menu is left out because its unique_ptr owns it.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != menu.get() && top->testAttribute(Qt::WA_DeleteOnClose))
                planners.emplace_back(top);
        for (const QPointer<QWidget>& planner : planners)
            delete planner.data();
    }

    // Checks the modal window that `button` opens, then closes it.
    void checkDialogOf(QWidget* window, const QString& button, const QString& dialogName)
    {
        bool seen = false;
        // The handler has to be in place before the click, because `seen` is read as soon as the
        // click returns. It captures that local by reference, so it must not run later than this
        // call.
        test::WhenModal([&](QWidget* dialog) {
            seen = true;
            EXPECT_EQ(dialog->objectName(), dialogName);
            EXPECT_EQ(joined(layoutProblems(dialog)), "");
            dialog->close();
        });
        QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
        EXPECT_TRUE(seen) << dialogName.toStdString();
    }

    // Returns null when no visible window has that name. Callers must assert on the result before
    // using it.
    QWidget* openPlanner(const QString& button, const QString& name)
    {
        QTest::mouseClick(Find<QPushButton>(menu.get(), button), Qt::LeftButton);
        QWidget* planner = test::VisibleWindow(name);
        if (planner)
            test::Activate(planner);
        return planner;
    }
};

TEST_F(WindowLayout, MenuAndItsWindows)
{
    EXPECT_EQ(joined(layoutProblems(menu.get())), "");
    checkDialogOf(menu.get(), "PTrFnt", "ChangeFnt");
}

TEST_F(WindowLayout, BudgetAndItsWindows)
{
    QWidget* budget = openPlanner("ToBudget", "Budget");
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(joined(layoutProblems(budget)), "");
    checkDialogOf(budget, "FilOpen", "FileInfo");
    // The first check skipped whatever was still hidden, so the layout is measured again once the
    // help is open.
    QTest::mouseClick(Find<QPushButton>(budget, "Help2"), Qt::LeftButton);
    EXPECT_EQ(joined(layoutProblems(budget)), "") << "with the help text shown";
}

TEST_F(WindowLayout, MortgageAndItsWindows)
{
    QWidget* mortgage = openPlanner("Canadian", "CdnMort");
    ASSERT_NE(mortgage, nullptr);
    // Calculating first puts results in the window before its layout is measured.
    QTest::mouseClick(Find<QPushButton>(mortgage, "Calc4"), Qt::LeftButton);
    EXPECT_EQ(joined(layoutProblems(mortgage)), "");
    checkDialogOf(mortgage, "AddPrePay", "PrePay");
    checkDialogOf(mortgage, "ShowIRF", "IrfTable");
    // Leaving the extra payments clears the results: calculate again for the graph.
    QTest::mouseClick(Find<QPushButton>(mortgage, "Calc4"), Qt::LeftButton);
    bool graphShown = false;
    QTest::mouseClick(Find<QPushButton>(mortgage, "Graphs"), Qt::LeftButton);
    // Unlike the dialogs above, the graph is looked up after the click has returned. A missing
    // graph is recorded, not asserted, so the help check below still runs.
    if (QWidget* graph = test::VisibleWindow("Graphics")) {
        graphShown = true;
        EXPECT_EQ(joined(layoutProblems(graph)), "");
        graph->close();
    }
    // On failure this prints the last recorded message, which may tell why no graph came up.
    // last() is called only when there is a message.
    EXPECT_TRUE(graphShown) << (messages.requests.empty() ? std::string("no message")
                                                          : messages.last().text.toStdString());
    QTest::mouseClick(Find<QPushButton>(mortgage, "Help4"), Qt::LeftButton);
    EXPECT_EQ(joined(layoutProblems(mortgage)), "") << "with the help text shown";
}

TEST_F(WindowLayout, SavingsAndItsWindows)
{
    QWidget* savings = openPlanner("Savings", "CalcInpt");
    ASSERT_NE(savings, nullptr);
    // As with the mortgage, the button is pressed before the first check, so that the window is
    // measured in the state it leaves.
    QTest::mouseClick(Find<QPushButton>(savings, "Calc"), Qt::LeftButton);
    EXPECT_EQ(joined(layoutProblems(savings)), "");
    checkDialogOf(savings, "SmalSav", "Calcyear");
    QTest::mouseClick(Find<QPushButton>(savings, "Help1"), Qt::LeftButton);
    EXPECT_EQ(joined(layoutProblems(savings)), "") << "with the help text shown";
}

} // namespace
} // namespace tv
