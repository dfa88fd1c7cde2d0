// Every window as a screen reader and a keyboard-only user meet it: the
// accessible tree read in process (names, labels, figures, the chart) and the
// Tab order walked key by key.
#include "Accessibility.h"
#include "AppState.h"
#include "BarChart.h"
#include "MainMenu.h"
#include "Planners.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::Find;

// The interface belongs to Qt, which makes it on first request, so callers must not delete it. The
// helpers below use the result unchecked, so they need a widget that exists.
QAccessibleInterface* accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QString nameOf(QWidget* widget)
{
    return accessible(widget)->text(QAccessible::Name);
}

// Takes the text by value because QString::remove edits in place: "&Rate" comes back as "Rate". It
// drops every ampersand, so a caption that shows a real one would not compare equal.
QString withoutMark(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The labels a reader speaks with `control` (its labelled-by relations).
std::vector<QObject*> labelsOf(QWidget* control)
{
    std::vector<QObject*> labels;
    // Asking for relations by the Label flag gives pairs of an interface and its relation; the
    // object behind the interface is the label widget. The pointers stay owned by the window and
    // are valid as long as it is.
    for (const auto& [iface, relation] : accessible(control)->relations(QAccessible::Label))
        labels.push_back(iface->object());
    return labels;
}

// Compares widgets by identity, not by text, so another label with the same words does not count.
// One match is enough if the control has several labels.
bool labelledBy(QWidget* control, QWidget* label)
{
    const auto labels = labelsOf(control);
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

void type(const QString& text)
{
    // The keys go to whichever widget has the focus, so a caller must have put the focus somewhere
    // in the active window first.
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void press(Qt::Key key)
{
    // The focus is looked up anew on each call, so a run of presses follows it as Enter or Tab
    // moves it from control to control.
    QTest::keyClick(QApplication::focusWidget(), key);
}

// Fixture for all the suites below. The menu is built on state and the directory, so both are
// declared before it: members are destroyed in reverse order and the menu goes first. Tests reach
// a window through visit or openPlanner, which leave planners open for TearDown to close.
class Planners : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AppState state;
    // Tests queue replies in answers and read what was asked from requests and last().
    test::MessageRecorder messages;
    test::ReportRecorder reports;
    std::unique_ptr<MainMenu> menu;

    void SetUp() override
    {
        // The menu must also be activated, since QApplication::focusWidget() is null while none of
        // the program's windows is active.
        menu = std::make_unique<MainMenu>(state, AllPlanners(), dir.path());
        test::Activate(menu.get());
    }

    // The planner windows hold this test's state: none may outlive it.
    void TearDown() override { test::CloseWindowsBut(menu.get(), messages); }

    // Adds one record to the frame whose boxes start with `prefix` ("InInc",
    // "InExp"), with the keyboard along the Enter chain.
    static void addRecord(QWidget* budget, const QString& prefix, const QString& description)
    {
        // Only the first box is found by name: "InInc" leads to InIncDesc. After that, each Enter
        // has to move the focus on, or 250 and 12 would be typed into the wrong box and the last
        // Enter would not reach the button.
        Find<QLineEdit>(budget, prefix + QStringLiteral("Desc"))->setFocus();
        type(description);
        press(Qt::Key_Return);
        type(QStringLiteral("250"));
        press(Qt::Key_Return);
        type(QStringLiteral("12"));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // on the Add button
    }

    // Opens a planner from the menu with figures shown.
    QWidget* openPlanner(const std::string& name)
    {
        // Window name to the menu button that opens it. The lookup uses at(), which throws for a
        // name not listed, so a further planner needs an entry here before a row can use it.
        static const std::map<std::string, const char*> buttons
            = { { "Budget", "ToBudget" }, { "CdnMort", "Canadian" }, { "CalcInpt", "Savings" } };
        QTest::mouseClick(Find<QPushButton>(menu.get(), buttons.at(name)), Qt::LeftButton);
        QWidget* planner = test::VisibleWindow(QString::fromStdString(name));
        // This helper returns a value, so it cannot use ASSERT itself; callers must check for null
        // before they go on.
        if (!planner)
            return nullptr;
        test::Activate(planner);
        // The budget gets its figures from records, one in each frame. Other tests build on this:
        // record 1 exists to be deleted, record 9 does not exist, and the budget counts as unsaved
        // when FileInfo is opened.
        if (name == "Budget") {
            addRecord(planner, QStringLiteral("InInc"), QStringLiteral("Salary"));
            addRecord(planner, QStringLiteral("InExp"), QStringLiteral("Rent"));
        } else {
            // Nothing is typed first, so the results come from the values the window opens with.
            // The amounts in the Chart rows depend on those values.
            QTest::mouseClick(Find<QPushButton>(planner, name == "CdnMort" ? "Calc4" : "Calc"), Qt::LeftButton);
        }
        return planner;
    }

    // Opens the window `name` the way a user reaches it (a planner from the
    // menu, a dialog by its opener's button), runs `check` on it, then
    // closes the dialog.
    void visit(const std::string& name, const std::function<void(QWidget*)>& check)
    {
        // Dialog name to the window that opens it and the button to click there: PrePay means open
        // CdnMort, then click AddPrePay. A name that is neither here nor handled just below is
        // taken for a planner, so a dialog left out would fail in openPlanner.
        static const std::map<std::string, std::pair<std::string, const char*>> dialogs
            = { { "ChangeFnt", { "MenuMain", "PTrFnt" } }, { "FileInfo", { "Budget", "FilOpen" } },
                  { "InRecNum", { "Budget", "CorrectRec1" } }, { "NamInput", { "Budget", "Ptr2" } },
                  { "PrePay", { "CdnMort", "AddPrePay" } }, { "IrfTable", { "CdnMort", "ShowIRF" } },
                  { "DateInput", { "CdnMort", "DateNumber" } }, { "Calcyear", { "CalcInpt", "SmalSav" } } };
        if (name == "MenuMain") {
            check(menu.get());
            return;
        }
        // The chart window is found as a visible window after the click returns, so it does not go
        // through the modal callback below. It is reached from the mortgage and has to be closed
        // here by hand.
        if (name == "Graphics") {
            QWidget* mortgage = openPlanner("CdnMort");
            ASSERT_NE(mortgage, nullptr);
            QTest::mouseClick(Find<QPushButton>(mortgage, "Graphs"), Qt::LeftButton);
            QWidget* graph = test::VisibleWindow(QStringLiteral("Graphics"));
            ASSERT_NE(graph, nullptr);
            test::Activate(graph);
            check(graph);
            graph->close();
            return;
        }
        const auto dialog = dialogs.find(name);
        if (dialog == dialogs.end()) {
            // A planner is left open after the check; TearDown closes it.
            QWidget* planner = openPlanner(name);
            ASSERT_NE(planner, nullptr) << name;
            check(planner);
            return;
        }
        QWidget* opener = dialog->second.first == "MenuMain" ? menu.get() : openPlanner(dialog->second.first);
        ASSERT_NE(opener, nullptr) << name;
        // If the click opens nothing, the callback never runs and its checks are silently skipped.
        // This flag turns that case into a failure.
        bool seen = false;
        // Must be set up before the click at the end: a modal dialog keeps control until it is
        // closed, so code after the click would come too late. The callback captures locals by
        // reference, which works because it runs before visit returns.
        test::WhenModal([&](QWidget* modal) {
            seen = true;
            EXPECT_EQ(modal->objectName().toStdString(), name);
            if (name == "Calcyear") {
                // A figure to read: 100 a month at 12 %.
                Find<QLineEdit>(modal, "inDeposit")->setFocus();
                type(QStringLiteral("100"));
                Find<QLineEdit>(modal, "inRate")->setFocus();
                type(QStringLiteral("12"));
                QTest::mouseClick(Find<QPushButton>(modal, "Calc"), Qt::LeftButton);
            }
            check(modal);
            // An ASSERT that fails inside check returns from check alone, so the dialog is still
            // closed and the click that opened it can return.
            modal->close();
        });
        if (name == "FileInfo")
            messages.answers = { MsgResult::No }; // open over the unsaved budget without saving it
        QTest::mouseClick(Find<QPushButton>(opener, dialog->second.second), Qt::LeftButton);
        // Drops an answer that was not used, so that it cannot reply to a later message in the
        // same test.
        messages.answers.clear();
        EXPECT_TRUE(seen) << name;
    }
};

// ---------------------------------------------------------------------------
// The accessible tree of every window.

struct Pair {
    const char* control;
    // Its meaning depends on the list: for labelledBoxes and results it is the objectName of a
    // QLabel, for namedBoxes and grids it is the exact text a reader should speak.
    const char* other;
};

// What one window should expose. An empty list of results, grids or decorations checks nothing,
// but the two box lists work the other way too: a visible box found in the window and in neither
// list fails the test.
struct TreeRow {
    const char* window;
    std::vector<Pair> labelledBoxes; // box, its label
    std::vector<Pair> namedBoxes; // box without a label of its own, its name
    std::vector<Pair> results; // result field, its caption
    std::vector<Pair> grids; // grid or list, its name
    // Widgets that must exist in the window and yet be missing from the accessible tree.
    std::vector<const char*> decorative;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter; without it a
// failing row would show up as raw bytes.
void PrintTo(const TreeRow& row, std::ostream* out)
{
    *out << row.window;
}

// Every control of ours a reader reaches from the window, depth first. The
// cells of grids and the entries of lists are not entered.
void reach(QAccessibleInterface* iface, std::vector<QWidget*>& found)
{
    // An accessible element need not have a QObject, and the object need not be a widget. Such
    // elements are left out of the result, but their children are still walked below.
    if (QObject* object = iface->object(); object && object->isWidgetType())
        found.push_back(static_cast<QWidget*>(object));
    // The role is tested after the widget was recorded, so a grid, list or drop-down is itself in
    // the result while its contents are not.
    const auto role = iface->role();
    if (role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree
        || role == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            reach(child, found);
}

bool isOurs(const QWidget* widget)
{
    // Qt builds its own helper widgets inside scroll areas and the like, either unnamed or with
    // names such as qt_scrollarea_viewport. The table cannot speak for those, so they are passed
    // over.
    return !widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"));
}

class AccessibleTree : public Planners, public ::testing::WithParamInterface<TreeRow> { };

// Works in both directions: first each widget found in the tree is held against the row, which
// catches controls the row forgot, then each entry of the row is looked up in the window, which
// catches controls that lost their label or name.
TEST_P(AccessibleTree, ReadsWhatTheUserSees)
{
    const TreeRow& row = GetParam();
    visit(row.window, [&](QWidget* window) {
        QAccessibleInterface* root = accessible(window);
        // The title as shown, the modified marker put in for its placeholder.
        EXPECT_EQ(root->text(QAccessible::Name), window->windowHandle()->title()) << "a window is named by its title";

        std::vector<QWidget*> reached;
        reach(root, reached);
        std::set<QString> reachedNames;
        for (QWidget* widget : reached) {
            if (!isOurs(widget))
                continue;
            // Kept for the last loop, which checks that decorations are absent from this set.
            reachedNames.insert(widget->objectName());
            EXPECT_EQ(test::NamingFault(widget), "") << widget->objectName().toStdString();
            EXPECT_FALSE(IsDecorative(widget)) << widget->objectName().toStdString() << " is decorative";
            // No box is left without the label a reader speaks with it.
            const auto role = accessible(widget)->role();
            // The line edit inside an editable drop-down also has the role EditableText. It is
            // excluded by its parent, because the drop-down around it is already counted as the
            // box.
            const bool box = (role == QAccessible::EditableText && !qobject_cast<QComboBox*>(widget->parentWidget()))
                || role == QAccessible::ComboBox;
            const auto listed = [&](const std::vector<Pair>& pairs) {
                return std::any_of(pairs.begin(), pairs.end(),
                    [&](const Pair& p) { return widget->objectName() == QLatin1String(p.control); });
            };
            // Hidden boxes are exempt, so a row need only list the boxes on show at the time of
            // the check.
            if (box && widget->isVisible()) {
                EXPECT_TRUE(listed(row.labelledBoxes) || listed(row.namedBoxes))
                    << widget->objectName().toStdString() << " is a box this table does not know";
            }
        }

        for (const Pair& p : row.labelledBoxes) {
            auto* box = Find<QWidget>(window, p.control);
            auto* label = Find<QLabel>(window, p.other);
            ASSERT_TRUE(box && label) << p.control;
            EXPECT_TRUE(labelledBy(box, label)) << p.control << " is not labelled by " << p.other;
            // Being related to the label is not enough: the name must also be the label's text,
            // less the shortcut mark.
            EXPECT_EQ(nameOf(box), withoutMark(label->text())) << p.control;
        }
        for (const Pair& p : row.namedBoxes) {
            auto* box = Find<QWidget>(window, p.control);
            ASSERT_NE(box, nullptr) << p.control;
            EXPECT_EQ(nameOf(box), QString::fromUtf8(p.other));
        }
        // Results differ from boxes: a result's name is the figure it shows, and its caption is
        // tied to it by the relation alone. Were the name taken from the caption, the reader would
        // never speak the figure.
        for (const Pair& p : row.results) {
            auto* field = Find<QLabel>(window, p.control);
            auto* caption = Find<QLabel>(window, p.other);
            ASSERT_TRUE(field && caption) << p.control;
            EXPECT_EQ(nameOf(field), field->text()) << p.control << " reads otherwise than it shows";
            EXPECT_TRUE(labelledBy(field, caption)) << p.control << " is not tied to " << p.other;
        }
        for (const Pair& p : row.grids) {
            auto* grid = Find<QWidget>(window, p.control);
            ASSERT_NE(grid, nullptr) << p.control;
            EXPECT_EQ(nameOf(grid), QString::fromUtf8(p.other));
        }
        for (const char* name : row.decorative) {
            // Without this check a misspelt name would pass the next one, as it would not be among
            // the reached names either.
            ASSERT_NE(Find<QWidget>(window, name), nullptr) << name;
            EXPECT_EQ(reachedNames.count(QString::fromLatin1(name)), 0u) << name << " is read, but only decorates";
        }
    });
}

// The lists follow the order of the TreeRow members, so MenuMain's four empty braces put its
// labels under decorative. Rows with nothing but empty lists, such as IrfTable and Graphics, still
// check the window title, the naming of each control reached and that no visible box turns up.
INSTANTIATE_TEST_SUITE_P(EveryWindow, AccessibleTree,
    ::testing::Values(TreeRow { "MenuMain", {}, {}, {}, {}, { "Label1", "Label3", "Label4" } },
        TreeRow { "ChangeFnt", { { "InCurrency", "Label3" }, { "InMyName", "Label2" } }, {}, {}, {}, { "Label1" } },
        TreeRow { "Budget",
            { { "InIncDesc", "Label1" }, { "InIncAmt", "Label9" }, { "InIncFreq", "Label10" },
                { "InExpDesc", "Label2" }, { "InExpAmt", "Label11" }, { "InExpFreq", "Label12" },
                { "FreqPeriod", "Label13" }, { "SortBy", "Label5" } },
            {}, { { "TotInc", "Label3" }, { "TotExp", "Label4" }, { "NetBalance", "Label7" } },
            { { "Grid2", "Income records" }, { "Grid3", "Expense records" } }, { "Label14" } },
        TreeRow { "FileInfo", { { "TextBox", "FileNameLabel" }, { "DriveDropDown", "DrivesLabel" } }, {},
            { { "FileTypes", "TypesLabel" } }, { { "FileListBox", "Files" }, { "DirsBox", "Directory:" } }, {} },
        TreeRow { "InRecNum", { { "CurVal", "Label1" } }, {}, {}, {}, {} },
        TreeRow { "NamInput", { { "InFName", "FName" } }, {}, {}, {}, {} },
        TreeRow { "CdnMort",
            { { "InPrincipal", "Label11" }, { "InRate", "Label12" }, { "InTerm", "Label13" }, { "Comperiod", "Label8" },
                { "FreqPmt", "Label5" } },
            {},
            { { "InDays", "Label1" }, { "PeriodicR", "Label2" }, { "NumPmtsYear", "Label6" },
                { "InMonthPI", "Label10" }, { "EndMortYear", "Label4" }, { "AllPayments", "Label7" },
                { "TotSavd", "Label9" } },
            { { "Grid4", "Amortization schedule" } }, {} },
        TreeRow { "PrePay", { { "InYear", "Label1" } }, { { "InPayment", "Amount of Payment" } }, {},
            { { "Grid5", "Additional payments" } }, {} },
        TreeRow { "IrfTable", {}, {}, {}, {}, {} }, TreeRow { "DateInput", { { "InDate", "Label1" } }, {}, {}, {}, {} },
        TreeRow { "CalcInpt",
            { { "InLumpInv", "InLumpInvLabel" }, { "InInvest", "InInvestLabel" }, { "InIncrRate", "InIncrRateLabel" },
                { "InRate", "InRateLabel" }, { "inInflatRate", "inInflatRateLabel" }, { "InTerm", "InTermLabel" } },
            {}, {}, { { "Grid1", "Growth by year" } }, {} },
        TreeRow { "Calcyear", { { "inDeposit", "DepositLabel" }, { "inRate", "RateLabel" } }, {},
            { { "ResultAnt", "ResultLabel" } }, {}, {} },
        TreeRow { "Graphics", {}, {}, {}, {}, {} }));

// ---------------------------------------------------------------------------
// Names follow what the window shows after the user acts.

struct LiveRow {
    const char* window;
    // The control that is read. The act may work on a different one: the Budget row for Label3
    // reads that caption after an entry is picked in FreqPeriod.
    const char* control;
    std::function<void(QWidget* window)> act;
};

void PrintTo(const LiveRow& row, std::ostream* out)
{
    *out << row.window << "/" << row.control;
}

class LiveNames : public Planners, public ::testing::WithParamInterface<LiveRow> { };

TEST_P(LiveNames, FollowTheShownText)
{
    const LiveRow& row = GetParam();
    visit(row.window, [&](QWidget* window) {
        QWidget* control = Find<QWidget>(window, row.control);
        ASSERT_NE(control, nullptr);
        // A list keeps its name (its label's) and shows a new value.
        const bool list = qobject_cast<QComboBox*>(control) != nullptr;
        // The interface is queried again for each reading, so the text after the act is what a
        // reader would get at that moment.
        const auto read = [&] { return accessible(control)->text(list ? QAccessible::Value : QAccessible::Name); };
        const QString before = read();
        row.act(window);
        const QString after = read();
        // The change is checked apart from the final comparison, because an act without effect
        // would leave name and shown text equal and prove nothing.
        EXPECT_NE(after.toStdString(), before.toStdString()) << "what a reader hears stayed as it was";
        QString shown;
        // A control that is neither push button, label nor drop-down leaves the shown text empty
        // and fails, so a row for another kind needs a branch here.
        if (auto* button = qobject_cast<QPushButton*>(control))
            shown = withoutMark(button->text());
        else if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        else if (auto* list = qobject_cast<QComboBox*>(control))
            shown = list->currentText();
        EXPECT_EQ(after.toStdString(), shown.toStdString());
    });
}

void clickButton(QWidget* window, const char* name)
{
    auto* button = Find<QAbstractButton>(window, name);
    // An option is clicked on its caption, not anywhere in its width.
    if (qobject_cast<QRadioButton*>(button))
        button->click();
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

void pickEntry(QWidget* window, const char* list, int index)
{
    auto* box = Find<QComboBox>(window, list);
    box->setCurrentIndex(index);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user. It is emitted by hand so that slots connected to it run as well.
    emit box->activated(index);
}

// Each act has to lead to a text other than the one present when visit hands over the window,
// since the test demands a change. Picking the entry that is already selected would fail the row.
INSTANTIATE_TEST_SUITE_P(EveryKind, LiveNames,
    ::testing::Values(LiveRow { "Budget", "Help2", [](QWidget* w) { clickButton(w, "Help2"); } },
        LiveRow { "Budget", "Label3", [](QWidget* w) { pickEntry(w, "FreqPeriod", 4); } },
        LiveRow { "Budget", "TotInc", [](QWidget* w) { pickEntry(w, "FreqPeriod", 0); } },
        LiveRow { "Budget", "SortBy", [](QWidget* w) { pickEntry(w, "SortBy", 2); } },
        LiveRow { "CdnMort", "Help4", [](QWidget* w) { clickButton(w, "Help4"); } },
        LiveRow { "CdnMort", "InMonthPI",
            [](QWidget* w) {
                // The field holds a calculated figure, so the new frequency is chosen first and
                // the calculation run after it; the second reading is then the payment for entry
                // 5.
                pickEntry(w, "FreqPmt", 5);
                clickButton(w, "Calc4");
            } },
        LiveRow { "CdnMort", "FreqPmt", [](QWidget* w) { pickEntry(w, "FreqPmt", 4); } },
        LiveRow { "CalcInpt", "Help1", [](QWidget* w) { clickButton(w, "Help1"); } },
        LiveRow { "CdnMort", "DateNumber", [](QWidget* w) {
                     // The callback is placed before the click, which does not return until the
                     // dialog is closed. Closing it at once is enough: the button's caption is
                     // expected to have changed all the same.
                     test::WhenModal([](QWidget* dates) { dates->close(); });
                     clickButton(w, "DateNumber");
                 } }));

// A drop-down list is named by its label, never by its entry; two lists
// showing the same entry still read apart.
TEST_F(Planners, DropDownListsAreNamedByTheirLabels)
{
    visit("CdnMort", [](QWidget* window) {
        auto* compounding = Find<QComboBox>(window, "Comperiod");
        auto* frequency = Find<QComboBox>(window, "FreqPmt");
        // This is the condition that gives the test its point: with the same entry in both lists,
        // names taken from the entries would be identical.
        ASSERT_EQ(compounding->currentText(), frequency->currentText());
        // The leading blank and the double blank belong to the label's text and are kept in the
        // name, so a change to the label's spacing must be repeated here.
        EXPECT_EQ(nameOf(compounding), QStringLiteral(" Interest compounding  periods per year."));
        EXPECT_EQ(nameOf(frequency), QStringLiteral(" Frequency and type    of each payment."));
        EXPECT_EQ(accessible(frequency)->text(QAccessible::Value), frequency->currentText());
        EXPECT_EQ(accessible(compounding)->role(), QAccessible::ComboBox);
    });
}

// A message box reads as its title and its text, not as its objectName.
TEST_F(Planners, MessageBoxesReadAsTitleAndText)
{
    SetMessageAnswerer({}); // the real box, for this test
    bool seen = false;
    test::WhenModal([&](QWidget* box) {
        seen = true;
        QAccessibleInterface* iface = accessible(box);
        EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Advisory"));
        EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("No Data to work with. Calculate."));
        EXPECT_EQ(test::NamingFault(box), "");
        box->close();
    });
    // Does not return until the callback set up above has closed the box, so seen is settled by
    // the next line.
    ShowMessage(menu.get(), QStringLiteral("No Data to work with. Calculate."), QStringLiteral("Advisory"));
    EXPECT_TRUE(seen);
}

// ---------------------------------------------------------------------------
// The chart: its title, what it is, and each bar's year and value.

struct ChartRow {
    const char* planner;
    const char* title;
    // Used twice: as the number in the spoken description and as the number of accessible
    // children.
    int bars;
    const char* firstBar; // year: value
    const char* lastBar;
};

void PrintTo(const ChartRow& row, std::ostream* out)
{
    *out << row.planner;
}

class Chart : public Planners, public ::testing::WithParamInterface<ChartRow> { };

// Opens the planner itself because visit reaches the chart from the mortgage alone, while this
// test also needs the one drawn from the savings figures.
TEST_P(Chart, ReadsAsItsTitleAndBars)
{
    const ChartRow& row = GetParam();
    QWidget* planner = openPlanner(row.planner);
    ASSERT_NE(planner, nullptr);
    QTest::mouseClick(Find<QPushButton>(planner, "Graphs"), Qt::LeftButton);
    QWidget* graph = test::VisibleWindow(QStringLiteral("Graphics"));
    ASSERT_NE(graph, nullptr);
    // The concrete type is needed for shown(), whose points are compared with the accessible bars
    // further down.
    auto* chart = dynamic_cast<BarChart*>(Find<QWidget>(graph, "Graph1"));
    ASSERT_NE(chart, nullptr);
    QAccessibleInterface* iface = accessible(chart);
    EXPECT_EQ(iface->role(), QAccessible::Chart);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(row.title));
    EXPECT_TRUE(
        iface->text(QAccessible::Description).startsWith(QStringLiteral("Flat bar chart of %1 bars").arg(row.bars)))
        << iface->text(QAccessible::Description).toStdString();
    // Fatal on a mismatch, because the next lines fetch child 0 and child bars - 1 (24 for 25
    // bars) and use them without a null check.
    ASSERT_EQ(iface->childCount(), row.bars);
    EXPECT_EQ(iface->child(0)->text(QAccessible::Name), QString::fromUtf8(row.firstBar));
    EXPECT_EQ(iface->child(row.bars - 1)->text(QAccessible::Name), QString::fromUtf8(row.lastBar));
    for (int i = 0; i < row.bars; ++i) {
        QAccessibleInterface* bar = iface->child(i);
        ASSERT_NE(bar, nullptr);
        // Walking down and back up must agree: child i reports index i and has the chart as its
        // parent. A reader relies on both to move between bars.
        EXPECT_EQ(iface->indexOfChild(bar), i);
        EXPECT_EQ(bar->parent(), iface);
        EXPECT_EQ(bar->role(), QAccessible::ListItem);
        // Bars and points share one order. For the first savings bar, "1: $1,200.00", the name has
        // to start with the point's label and a colon, and end with the text the bar gives as its
        // value.
        const auto& point = chart->shown().points[static_cast<std::size_t>(i)];
        EXPECT_TRUE(
            bar->text(QAccessible::Name).startsWith(QString::fromStdString(point.label) + QStringLiteral(": ")));
        EXPECT_TRUE(bar->text(QAccessible::Name).endsWith(bar->text(QAccessible::Value)));
    }
    EXPECT_NE(chart->focusPolicy() & Qt::TabFocus, 0) << "the chart takes the focus";
    test::Activate(graph);
    // ExitBut is the last stop in this window's Tab order, so one Tab comes round to the chart.
    // That brings the focus there by key, as a user would.
    Find<QWidget>(graph, "ExitBut")->setFocus();
    press(Qt::Key_Tab);
    ASSERT_TRUE(chart->hasFocus());
    // Taken while the chart has the focus. The next Tab moves on to another control, and the two
    // pictures must differ, or a keyboard user could not see where the focus was.
    const QImage focused = chart->grab().toImage();
    press(Qt::Key_Tab);
    EXPECT_NE(chart->grab().toImage(), focused) << "the focus shows on the chart";

    QTest::mouseClick(Find<QPushButton>(graph, "ThreeDee"), Qt::LeftButton);
    // The same interface is read again after the switch: the description must follow the new
    // style, from "Flat bar chart" to "Three-dimensional", while the number of bars stays.
    EXPECT_TRUE(iface->text(QAccessible::Description).startsWith(QStringLiteral("Three-dimensional")));
    EXPECT_EQ(iface->childCount(), row.bars);
    graph->close();
}

INSTANTIATE_TEST_SUITE_P(BothPlanners, Chart,
    ::testing::Values(
        ChartRow { "CalcInpt", "Investment value at end of each Year", 25, "1: $1,200.00", "25: $566,377.30" },
        ChartRow { "CdnMort", "Mortgage balance at start of each Year", 25, "1: $100,000.00", "25: $10,429.53" }));

// ---------------------------------------------------------------------------
// Tab and Shift+Tab from each window's first box.

struct TabRow {
    const char* window;
    std::vector<const char*> stops; // from the first box, in Tab order
};

void PrintTo(const TabRow& row, std::ostream* out)
{
    *out << row.window;
}

// Every control of `window` that Tab should reach: shown, enabled, taking
// the focus by Tab; of an option group only its selected option.
std::set<QString> tabStops(QWidget* window)
{
    std::set<QString> stops;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // findChildren also returns the contents of windows that are children of this one, hence
        // the comparison of window(). A widget with a focus proxy hands the focus on and is not a
        // stop itself.
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() || widget->focusProxy())
            continue;
        // Qt moves the Tab focus flag among the options itself.
        auto* option = qobject_cast<QRadioButton*>(widget);
        // For an option in an exclusive group being checked decides, whatever its focus flag says
        // at the moment; for anything else the flag decides. In IrfTable this leaves IRFactor(1)
        // as the one stop for its whole group.
        if (option && option->autoExclusive() ? !option->isChecked() : !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // A stop without an objectName enters the set as an empty string, which matches no table
        // entry and so shows up as a failure.
        stops.insert(widget->objectName());
    }
    return stops;
}

std::vector<QString> walk(QWidget* first, Qt::Key key, std::size_t presses)
{
    // The result has one name per key press and leaves out the starting widget, which is checked
    // separately on the next line.
    first->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(focusName(), first->objectName());
    std::vector<QString> visited;
    for (std::size_t i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        visited.push_back(focusName());
    }
    return visited;
}

// Joins the names into one string so that a failed comparison prints both orders in full.
std::string listed(const std::vector<QString>& names)
{
    std::string text;
    for (const QString& name : names)
        text += name.toStdString() + " ";
    return text;
}

class TabOrder : public Planners, public ::testing::WithParamInterface<TabRow> { };

TEST_P(TabOrder, VisitsEveryControlAndComesRound)
{
    const TabRow& row = GetParam();
    visit(row.window, [&](QWidget* window) {
        std::vector<QString> forward;
        for (const char* stop : row.stops)
            forward.push_back(QString::fromLatin1(stop));
        const std::set<QString> expected(forward.begin(), forward.end());
        // Compared as sets, so this says which controls are stops and nothing about their order.
        // The two walks below check the order.
        EXPECT_EQ(tabStops(window), expected) << "the table misses a control, or lists one Tab cannot reach";

        // The first entry is both the start and the end of each walk, so a row must list at least
        // one stop.
        QWidget* first = Find<QWidget>(window, forward.front());
        ASSERT_NE(first, nullptr);
        const std::size_t n = forward.size();

        // Tab: every stop once, then round to the first box.
        std::vector<QString> tabbed(forward.begin() + 1, forward.end());
        // n presses from the first box should end on it again. For DateInput with InDate and
        // OkExit the expected walk is OkExit, InDate.
        tabbed.push_back(forward.front());
        EXPECT_EQ(listed(walk(first, Qt::Key_Tab, n)), listed(tabbed));

        // Shift+Tab: the same stops backwards.
        std::vector<QString> back(forward.rbegin(), forward.rend() - 1);
        // The reversed range stops short of the first box, which is where the walk starts, and it
        // is added at the end as the place to return to. For NamInput that gives NAcept, Acept,
        // InFName.
        back.push_back(forward.front());
        EXPECT_EQ(listed(walk(first, Qt::Key_Backtab, n)), listed(back));
    });
}

// The entries depend on the state in which visit hands over the window: a group of options appears
// by the option selected then, such as Option1 in ChangeFnt, and a control that is disabled at
// that point must be left out.
INSTANTIATE_TEST_SUITE_P(EveryWindow, TabOrder,
    ::testing::Values(TabRow { "MenuMain", { "ToBudget", "Savings", "Canadian", "HowTo", "PTrFnt", "ExitButten" } },
        TabRow { "ChangeFnt", { "InCurrency", "InMyName", "ExitFonts", "Option1" } },
        TabRow { "Budget",
            { "InIncDesc", "InIncAmt", "InIncFreq", "AddIncome1", "CorrectRec1", "DelRecord1", "Grid2", "InExpDesc",
                "InExpAmt", "InExpFreq", "AddExpense2", "CorrectRec2", "DelRecord2", "Grid3", "FreqPeriod", "SortBy",
                "ExitBudget", "Ptr2", "Help2", "FilOpen", "FilSave" } },
        TabRow { "FileInfo", { "TextBox", "FileListBox", "DirsBox", "DriveDropDown", "DlgButton(0)", "DlgButton(1)" } },
        TabRow { "InRecNum", { "CurVal", "Accept", "NoAccept" } },
        TabRow { "NamInput", { "InFName", "Acept", "NAcept" } },
        TabRow { "CdnMort",
            { "InPrincipal", "InRate", "InTerm", "Comperiod", "FreqPmt", "Calc4", "Help4", "Ptr3", "Graphs",
                "AddPrePay", "DateNumber", "ShowIRF", "ExitButt", "Option2", "Grid4" } },
        TabRow { "PrePay", { "InYear", "InPayment", "UsePrePay", "DoNotUse", "Grid5" } },
        TabRow { "IrfTable", { "IRFactor(1)", "ExitMort" } }, TabRow { "DateInput", { "InDate", "OkExit" } },
        TabRow { "CalcInpt",
            { "InLumpInv", "InInvest", "InIncrRate", "InRate", "inInflatRate", "InTerm", "Calc", "SmalSav", "Graphs",
                "Prt", "Help1", "ExitButton", "Grid1" } },
        TabRow { "Calcyear", { "inDeposit", "inRate", "Option1", "Calc", "Insert", "ExitBut" } },
        TabRow { "Graphics", { "Graph1", "ThreeDee", "Ptr", "ExitBut" } }));

// An option group is entered on its selected option, but a move inside the
// group (the arrow keys move the focus to the next option, then select it)
// stays where it went.
TEST_F(Planners, OptionGroupsAreEnteredOnTheSelectedOption)
{
    visit("IrfTable", [](QWidget* window) {
        auto* selected = Find<QRadioButton>(window, "IRFactor(1)");
        ASSERT_TRUE(selected->isChecked());
        EXPECT_EQ(focusName(), QStringLiteral("IRFactor(1)")) << "the window opened";
        Find<QWidget>(window, "ExitMort")->setFocus();
        // The focus comes from ExitMort, outside the group, and by Tab, so asking for option 4
        // must end on the selected option 1.
        Find<QWidget>(window, "IRFactor(4)")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(focusName(), QStringLiteral("IRFactor(1)")) << "entered from outside";
        // Depends on the step before, which left the focus inside the group. The reason is Tab
        // again, so where the focus comes from is what makes the difference.
        Find<QWidget>(window, "IRFactor(2)")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(focusName(), QStringLiteral("IRFactor(2)")) << "moved inside the group";
        Find<QWidget>(window, "IRFactor(5)")->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(focusName(), QStringLiteral("IRFactor(5)")) << "clicked";
    });
}

// ---------------------------------------------------------------------------
// After a calculation or a message the next entry starts in the first box
// (in the budget, the first box of the frame the message was about).

struct FocusRow {
    const char* window;
    // Describes the case in the printed parameter and takes no part in the check.
    const char* what;
    std::function<void(QWidget* window, test::MessageRecorder& messages)> act;
    const char* focus;
};

void PrintTo(const FocusRow& row, std::ostream* out)
{
    *out << row.window << ": " << row.what;
}

class FocusBack : public Planners, public ::testing::WithParamInterface<FocusRow> { };

TEST_P(FocusBack, ToTheFirstBox)
{
    const FocusRow& row = GetParam();
    visit(row.window, [&](QWidget* window) {
        row.act(window, messages);
        // Asks the window for its own focus widget, not the application, so the answer holds even
        // if the window is not the active one after a dialog or message. No focus widget gives an
        // empty name, which matches no row.
        EXPECT_EQ(
            window->focusWidget() ? window->focusWidget()->objectName() : QString(), QString::fromLatin1(row.focus));
    });
}

// Presses `button` after the shown figures were cleared (by `clearing`),
// so that it answers with its "no data" message.
std::function<void(QWidget*, test::MessageRecorder&)> withoutFigures(const char* clearing, const char* button)
{
    // The pointers are copied into the returned function, which runs long after this call. That
    // works because the callers pass string literals, which last for the whole program.
    return [clearing, button](QWidget* window, test::MessageRecorder& messages) {
        clickButton(window, clearing);
        if (std::string(clearing) == "Help1")
            clickButton(window, clearing); // the help closed again clears the results
        // Counted after the clearing clicks, so a message they might cause is not taken for the
        // button's own. The button must add exactly one.
        const std::size_t asked = messages.requests.size();
        clickButton(window, button);
        EXPECT_EQ(messages.requests.size(), asked + 1) << "a message was expected";
    };
}

// Answers the record-number prompt with `number` when it comes up.
void answerPrompt(const QString& number)
{
    // Captures the number by value because the callback runs after this function has returned.
    // Call it before the click that brings up the prompt, which waits until it is answered.
    test::WhenModal([number](QWidget* prompt) {
        QTest::keyClicks(Find<QLineEdit>(prompt, "CurVal"), number);
        QTest::mouseClick(Find<QPushButton>(prompt, "Accept"), Qt::LeftButton);
    });
}

// In the budget the expected box shows which frame the message belongs to: the expense cases must
// return to InExpDesc, not to the window's first box InIncDesc.
INSTANTIATE_TEST_SUITE_P(EveryPlanner, FocusBack,
    ::testing::Values(
        FocusRow { "CdnMort", "calculate", [](QWidget* w, auto&) { clickButton(w, "Calc4"); }, "InPrincipal" },
        FocusRow { "CdnMort", "graph without figures", withoutFigures("Option1", "Graphs"), "InPrincipal" },
        FocusRow { "CdnMort", "print without figures", withoutFigures("Option1", "Ptr3"), "InPrincipal" },
        FocusRow { "CalcInpt", "calculate", [](QWidget* w, auto&) { clickButton(w, "Calc"); }, "InLumpInv" },
        FocusRow { "CalcInpt", "within-year calculator",
            [](QWidget* w, auto&) {
                test::WhenModal([](QWidget* calculator) { calculator->close(); });
                clickButton(w, "SmalSav");
            },
            "InLumpInv" },
        FocusRow { "CalcInpt", "graph without figures", withoutFigures("Help1", "Graphs"), "InLumpInv" },
        FocusRow { "CalcInpt", "print without figures", withoutFigures("Help1", "Prt"), "InLumpInv" },
        FocusRow { "Budget", "incomplete expense",
            [](QWidget* w, test::MessageRecorder& messages) {
                clickButton(w, "AddExpense2");
                EXPECT_EQ(messages.last().text, QStringLiteral(" Not complete. All three boxes must have data."));
            },
            "InExpDesc" },
        FocusRow { "Budget", "change of a record that does not exist",
            [](QWidget* w, test::MessageRecorder& messages) {
                // openPlanner added a single expense, so number 9 is certain to be missing.
                answerPrompt(QStringLiteral("9"));
                clickButton(w, "CorrectRec2");
                EXPECT_EQ(messages.last().text, QStringLiteral(" Record Number does not exist."));
            },
            "InExpDesc" },
        FocusRow { "Budget", "deletion declined",
            [](QWidget* w, test::MessageRecorder& messages) {
                // Queued before the click so that the confirmation finds its answer. Record 1 is
                // the salary added by openPlanner; it has to exist, or the message would not be
                // the question checked below.
                messages.answers.push_back(MsgResult::Cancel);
                answerPrompt(QStringLiteral("1"));
                clickButton(w, "DelRecord1");
                EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Are you sure")));
            },
            "InIncDesc" }));

} // namespace
} // namespace tv
