// Every window of the program under the fonts desktops give (an application
// font of 8 to 14 points, or a theme's fonts for single kinds of control), on
// the screen and at the scale of the run (QT_QPA_PLATFORM's offscreen
// configuration or a display, QT_SCALE_FACTOR): every caption, heading, box
// text and cell fits whole in its control, every command can be reached, and
// every window's frame lies on the screen's available area.
#include "Accessibility.h"
#include "AppState.h"
#include "MainMenu.h"
#include "MortgageWindow.h"
#include "Planners.h"
#include "TestSupport.h"
#include "WindowScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::Find;

std::string str(const QString& text)
{
    return text.toStdString();
}

std::string size(const QSize& s)
{
    return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// The widest word of `text` (a wrapped text breaks between words only).
int widestWord(const QFontMetrics& metrics, QString text)
{
    text.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

class Faults {
public:
    explicit Faults(QWidget* window)
        : window_(window)
    {
    }

    void add(const QWidget* widget, const std::string& what)
    {
        text_ += str(window_->objectName()) + "/" + str(widget->objectName()) + " (" + widget->metaObject()->className()
            + "): " + what + "\n";
    }
    // A text that needs `need` where its control gives it `room`.
    void room(const QWidget* widget, const QString& text, const QSize& need, const QSize& room)
    {
        if (need.width() > room.width() || need.height() > room.height())
            add(widget, "\"" + str(text) + "\" needs " + size(need) + ", has " + size(room));
    }
    const std::string& text() const { return text_; }

private:
    QWidget* window_;
    std::string text_;
};

void checkButton(Faults& faults, QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    faults.room(button, button->text(), need, room.size());
}

void checkLabel(Faults& faults, QLabel* label)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return;
    const QRect room
        = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap()) {
        faults.room(label, label->text(), metrics.size(Qt::TextShowMnemonic, label->text()), room.size());
        return;
    }
    const int height = label->heightForWidth(label->width());
    if (height > label->height())
        faults.add(label,
            "\"" + str(label->text()) + "\" wrapped needs " + std::to_string(height) + " high, has "
                + std::to_string(label->height()));
    if (widestWord(metrics, label->text()) > room.width())
        faults.add(label, "a word of \"" + str(label->text()) + "\" is wider than " + std::to_string(room.width()));
}

void checkFrameTitle(Faults& faults, QGroupBox* frame)
{
    if (frame->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    if (!frame->rect().contains(label))
        faults.add(frame, "title \"" + str(frame->title()) + "\" reaches outside the frame");
}

void checkBox(Faults& faults, QLineEdit* box)
{
    if (box->text().trimmed().isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    // The box keeps a small margin around its text inside its contents.
    const QRect room = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins())
                           .adjusted(2, 1, -2, -1);
    const QFontMetrics metrics = box->fontMetrics();
    // The blanks that right-align a figure may scroll out of view; the figure may not.
    const QString shown = box->text().trimmed();
    faults.room(box, shown, QSize(metrics.horizontalAdvance(shown), metrics.height()), room.size());
}

void checkList(Faults& faults, QComboBox* list)
{
    if (list->isEditable())
        return; // its box is checked as a box
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    option.frame = list->hasFrame();
    const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    const QFontMetrics metrics = list->fontMetrics();
    const QString shown = list->currentText();
    faults.room(list, shown, QSize(metrics.horizontalAdvance(shown), metrics.height()), room.size());
}

void checkGrid(Faults& faults, QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    if (header->isVisible()) {
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QFontMetrics metrics = header->fontMetrics();
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
            const int flags = grid->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
            const QRect room(0, 0, header->sectionSize(column) - 2 * margin, header->height() - 2 * margin);
            const QRect need = metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, heading);
            faults.room(grid, heading, need.size(), room.size());
            if ((flags & Qt::TextWordWrap) && widestWord(metrics, heading) > room.width())
                faults.add(grid, "a word of the heading \"" + str(heading) + "\" is wider than its column");
        }
    }
    for (const std::string& cell : test::CutCells(grid))
        faults.add(grid, "cell " + cell + " cut");
}

// A command outside the window's client area must be one the window scrolls to.
void checkReachable(Faults& faults, QWidget* window, QWidget* control)
{
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    if (window->rect().contains(inWindow))
        return;
    for (QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto* scroller = qobject_cast<QScrollArea*>(up)) {
            const QRect inContent(control->mapTo(scroller->widget(), QPoint(0, 0)), control->size());
            if (scroller->widget()->rect().contains(inContent))
                return;
        }
    }
    faults.add(control, "cannot be reached: outside the window, which does not scroll to it");
}

bool underWindowManager()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void checkOnScreen(Faults& faults, QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // At a scale above 1 a border of part of a pixel shows as a whole one.
    const int slack = window->devicePixelRatioF() > 1 ? 1 : 0;
    const QRect area = screen->availableGeometry().adjusted(-slack, -slack, slack, slack);
    // The window system's own record of the frame: the widget's copy of it can
    // be left stale while a window manager frames a window at a scale above 1.
    const auto frameOf = [window] {
        return window->windowHandle() ? window->windowHandle()->frameGeometry() : window->frameGeometry();
    };
    const auto inside = [&] { return area.contains(frameOf()); };
    // A window manager frames a window, and the program moves it, a little
    // after it is shown.
    if (underWindowManager()) {
        (void)QTest::qWaitFor([&] { return frameOf() != window->geometry(); }, 1000);
        (void)QTest::qWaitFor(inside, 2500);
    }
    if (!inside()) {
        const QRect frame = frameOf();
        faults.add(window,
            "frame " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + size(frame.size())
                + " (client " + size(window->size()) + ") is not inside the screen's area " + size(area.size()));
    }
}

std::string faultsOf(QWidget* window)
{
    Faults faults(window);
    checkOnScreen(faults, window);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            checkButton(faults, button);
            if (qobject_cast<QPushButton*>(button))
                checkReachable(faults, window, button);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            checkLabel(faults, label);
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            checkFrameTitle(faults, frame);
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            checkBox(faults, box);
            checkReachable(faults, window, box);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            checkList(faults, list);
        } else if (auto* grid = qobject_cast<QTableView*>(widget)) {
            checkGrid(faults, grid);
        }
    }
    if (!qEnvironmentVariableIsEmpty("TALLYVANE_SHOTS")) {
        const QDir shots(qEnvironmentVariable("TALLYVANE_SHOTS"));
        shots.mkpath(QStringLiteral("."));
        window->grab().save(shots.filePath(window->objectName() + QStringLiteral(".png")));
    }
    return faults.text();
}

struct FontRow {
    const char* name;
    // None: the fonts the desktop's theme gives, as the program starts with them.
    const char* family;
    double points;
    // The kinds of control a theme gives the font to, the application's font
    // staying the design font; none: the application's font.
    std::vector<const char*> classes;
};

// The font a desktop theme is set to for this run ("family,points" in
// TALLYVANE_THEME_FONT, as journeys.WindowFitUnderQt6ct sets qt6ct), if any.
struct ThemeFont {
    QString family;
    double points = 0;
};

std::optional<ThemeFont> themeFontOfTheRun()
{
    const QStringList given = qEnvironmentVariable("TALLYVANE_THEME_FONT").split(QLatin1Char(','));
    if (given.size() != 2)
        return std::nullopt;
    return ThemeFont { given[0], given[1].toDouble() };
}

class WindowFit : public ::testing::TestWithParam<FontRow> {
protected:
    QFont saved = QApplication::font();
    QTemporaryDir dir;
    AppState state;
    test::MessageRecorder messages;
    test::ReportRecorder reports;
    std::unique_ptr<MainMenu> menu;
    // Each window met, with what is wrong in it.
    std::string faults;
    std::vector<std::string> seen;

    void SetUp() override
    {
        const FontRow& row = GetParam();
        if (!row.family && !themeFontOfTheRun())
            GTEST_SKIP() << "no desktop theme is set for this run (TALLYVANE_THEME_FONT)";
        if (row.family) {
            QFont font(QString::fromLatin1(row.family));
            font.setPointSizeF(row.points);
            if (row.classes.empty())
                QApplication::setFont(font);
            for (const char* className : row.classes)
                QApplication::setFont(font, className);
            // As at start-up under a desktop that gives these fonts.
            QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
            UseProgramFont(*qApp);
        }
        // The guide in the program's own window, as where no viewer is installed.
        QFile guide(QDir(dir.path()).filePath(QStringLiteral("qmruse.html")));
        if (guide.open(QIODevice::WriteOnly))
            guide.write("<html><body><h1>How to use</h1><p>The planners.</p></body></html>");
        guide.close();
        menu = std::make_unique<MainMenu>(state, AllPlanners(), dir.path());
        test::Activate(menu.get());
    }

    void TearDown() override
    {
        if (!menu)
            return;
        std::vector<QPointer<QWidget>> others;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != menu.get())
                others.emplace_back(top);
        menu.reset();
        for (const QPointer<QWidget>& other : others)
            delete other.data();
        QApplication::setFont(saved);
        QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
        UseProgramFont(*qApp);
    }

    // Clicks the button `name` of `window`; a missing one is a fault.
    void click(QWidget* window, const char* name)
    {
        if (auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name)))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            faults += str(window->objectName()) + ": no button " + name + "\n";
    }

    void check(QWidget* window)
    {
        seen.push_back(str(window->objectName()));
        faults += faultsOf(window);
    }

    // Checks the modal window `button` opens, then closes it.
    void checkDialogOf(QWidget* window, const char* button)
    {
        bool opened = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            watch.stop();
            opened = true;
            QApplication::setActiveWindow(dialog);
            check(dialog);
            dialog->close();
        });
        watch.start();
        click(window, button);
        if (!opened)
            faults += str(window->objectName()) + "/" + button + ": opened no window\n";
    }

    QWidget* openPlanner(const char* button, const char* name)
    {
        click(menu.get(), button);
        QWidget* planner = test::VisibleWindow(QString::fromLatin1(name));
        if (planner)
            test::Activate(planner);
        return planner;
    }

    void checkGraphOf(QWidget* planner)
    {
        click(planner, "Graphs");
        if (QWidget* graph = test::VisibleWindow("Graphics")) {
            check(graph);
            graph->close();
        } else {
            faults += str(planner->objectName()) + ": no graph shown\n";
        }
    }

    void addRecord(QWidget* budget, const char* prefix, const char* description)
    {
        Find<QLineEdit>(budget, QString::fromLatin1(prefix) + QStringLiteral("Desc"))->setFocus();
        // Each Enter moves along the frame's chain, the last one on Add.
        for (const char* typed : { description, "2500.75", "12", "" }) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
};

TEST_P(WindowFit, EveryWindowReadsWholeOnTheScreen)
{
    check(menu.get());
    checkDialogOf(menu.get(), "PTrFnt");
    test::Activate(menu.get());
    click(menu.get(), "HowTo");
    // Where the desktop opens the guide in a viewer of its own, there is no window of ours.
    if (QWidget* help = test::VisibleWindow("HelpWindow")) {
        check(help);
        help->close();
    }

    if (QWidget* budget = openPlanner("ToBudget", "Budget")) {
        addRecord(budget, "InInc", "Salary and other income");
        addRecord(budget, "InExp", "Rent of the flat and more");
        check(budget);
        messages.answers = { MsgResult::No }; // open over the unsaved records
        checkDialogOf(budget, "FilOpen");
        checkDialogOf(budget, "CorrectRec1");
        checkDialogOf(budget, "DelRecord2");
        checkDialogOf(budget, "Ptr2");
        click(budget, "Help2");
        check(budget);
        budget->close();
    }

    if (QWidget* mortgage = openPlanner("Canadian", "CdnMort")) {
        click(mortgage, "Calc4");
        check(mortgage);
        checkDialogOf(mortgage, "AddPrePay");
        checkDialogOf(mortgage, "ShowIRF");
        checkDialogOf(mortgage, "DateNumber");
        click(mortgage, "Calc4");
        checkDialogOf(mortgage, "Ptr3");
        checkGraphOf(mortgage);
        mortgage->close();
    }

    if (QWidget* savings = openPlanner("Savings", "CalcInpt")) {
        click(savings, "Calc");
        check(savings);
        checkDialogOf(savings, "SmalSav");
        click(savings, "Calc");
        checkDialogOf(savings, "Prt");
        checkGraphOf(savings);
        savings->close();
    }

    EXPECT_EQ(faults, "");
    std::string met;
    for (const std::string& name : seen)
        if (met.find(" " + name + " ") == std::string::npos)
            met += " " + name + " ";
    for (const char* name : { "MenuMain", "ChangeFnt", "Budget", "FileInfo", "InRecNum", "NamInput", "CdnMort",
             "PrePay", "IrfTable", "DateInput", "Graphics", "CalcInpt", "Calcyear" })
        EXPECT_NE(met.find(std::string(" ") + name + " "), std::string::npos) << name << " was not checked";
}

INSTANTIATE_TEST_SUITE_P(Fonts, WindowFit,
    ::testing::Values(FontRow { "design_eight_points", "Liberation Sans", 8, {} },
        FontRow { "ten_points_wide_family", "DejaVu Sans", 10, {} },
        FontRow { "eleven_points", "Liberation Sans", 11, {} },
        FontRow { "fourteen_points_wide_family", "DejaVu Sans", 14, {} },
        FontRow { "theme_fonts_per_kind_of_control", "DejaVu Sans", 11,
            { "QPushButton", "QLabel", "QGroupBox", "QRadioButton", "QCheckBox", "QLineEdit", "QComboBox",
                "QHeaderView", "QAbstractItemView" } }),
    [](const auto& info) { return std::string(info.param.name); });

// The same check under the fonts a desktop theme gives the program at start-up.
INSTANTIATE_TEST_SUITE_P(DesktopTheme, WindowFit, ::testing::Values(FontRow { "theme_fonts", nullptr, 0, {} }),
    [](const auto& info) { return std::string(info.param.name); });

// Under a desktop theme the program starts with the theme's fonts, keeps them,
// and its windows draw in them and grow their layout for them.
TEST(DesktopThemeFont, IsTheProgramsFontAndItsWindowsGrowForIt)
{
    const std::optional<ThemeFont> theme = themeFontOfTheRun();
    if (!theme)
        GTEST_SKIP() << "no desktop theme is set for this run (TALLYVANE_THEME_FONT)";
    const auto expectTheThemes = [&](const QFont& font, const char* what) {
        EXPECT_EQ(str(font.family()), str(theme->family)) << what;
        EXPECT_EQ(font.pointSizeF(), theme->points) << what;
        // Drawn in that font, not in a stand-in for a missing one.
        EXPECT_EQ(str(QFontInfo(font).family()), str(theme->family)) << what;
    };
    expectTheThemes(QApplication::font(), "the application's font");
    expectTheThemes(QFontDatabase::systemFont(QFontDatabase::GeneralFont), "the theme's general font");
    expectTheThemes(QFontDatabase::systemFont(QFontDatabase::FixedFont), "the theme's fixed font");

    AppState state;
    QWidget menu;
    MortgageWindow window(state, &menu);
    expectTheThemes(Find<QLabel>(&window, QStringLiteral("Label8"))->font(), "a caption");
    expectTheThemes(Find<QPushButton>(&window, QStringLiteral("Calc4"))->font(), "a button");
    EXPECT_GE(LayoutScale(&window), theme->points / DesignFont().pointSizeF());
}

// DejaVu Sans 14 as the application's font for a test's life, whichever way
// the test ends: at that size the planners are cut to the offscreen screen.
class LargeApplicationFont {
public:
    LargeApplicationFont()
    {
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPointSize(14);
        QApplication::setFont(large);
    }
    ~LargeApplicationFont() { QApplication::setFont(saved_); }
    LargeApplicationFont(const LargeApplicationFont&) = delete;
    LargeApplicationFont& operator=(const LargeApplicationFont&) = delete;

private:
    const QFont saved_ = QApplication::font();
};

// In a window cut to the screen, a control the keyboard moves to scrolls into view.
TEST(CutWindow, AControlTakingTheFocusComesIntoView)
{
    const LargeApplicationFont large;
    AppState state;
    QWidget menu;
    QPointer<QWidget> window = new MortgageWindow(state, &menu);
    test::Activate(window);
    auto* scroller = window->findChild<QScrollArea*>();
    if (scroller) {
        for (const char* name : { "ExitButt", "InPrincipal", "Calc4", "ShowIRF" }) {
            auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr) << name;
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QRect inView(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(scroller->viewport()->rect().contains(inView))
                << name << " at " << inView.x() << "," << inView.y() << " focus "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        }
    }
    delete window.data();
    if (!scroller)
        GTEST_SKIP() << "the screen holds the whole window";
}

// Moved into the scrolled stand-in, a window's controls show as they would
// uncut: the quick help, hidden until asked for, stays hidden over the grid.
TEST(CutWindow, ControlsShowAsTheyWouldUncut)
{
    const LargeApplicationFont large;
    AppState state;
    QWidget menu;
    QPointer<QWidget> window = new MortgageWindow(state, &menu);
    test::Activate(window);
    const bool cut = window->findChild<QScrollArea*>() != nullptr;
    EXPECT_FALSE(Find<QPlainTextEdit>(window, QStringLiteral("TxtBox"))->isVisible());
    EXPECT_TRUE(Find<QTableView>(window, QStringLiteral("Grid4"))->isVisible());
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->objectName().isEmpty()) {
            EXPECT_TRUE(button->isVisible()) << str(button->objectName());
        }
    }
    delete window.data();
    if (!cut)
        GTEST_SKIP() << "the screen holds the whole window";
}

// The menu and the planners opened from it under a font too large for the
// screen, each cut to it and scrolled.
struct OpeningRow {
    const char* name;
    const char* command; // the menu's button that opens the window; none: the menu
    const char* window;
};

class CutWindowOpening : public ::testing::TestWithParam<OpeningRow> {
protected:
    void SetUp() override
    {
        QFont large(QStringLiteral("DejaVu Sans"));
        large.setPointSize(24);
        QApplication::setFont(large);
        menu = std::make_unique<MainMenu>(state, AllPlanners(), dir.path());
        test::Activate(menu.get());
    }

    void TearDown() override
    {
        delete planner.data();
        menu.reset();
        QApplication::setFont(saved);
    }

    // Opens the row's window and waits until it has the focus (a window
    // manager activates and frames it in its own time); null when it did not.
    QWidget* open()
    {
        QWidget* window = menu.get();
        if (*GetParam().command) {
            QTest::mouseClick(Find<QPushButton>(menu.get(), QString::fromLatin1(GetParam().command)), Qt::LeftButton);
            window = test::VisibleWindow(QString::fromLatin1(GetParam().window));
            planner = window;
        }
        const bool focused = window && QTest::qWaitFor([&] {
            return QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget());
        });
        return focused ? window : nullptr;
    }

    const QFont saved = QApplication::font();
    QTemporaryDir dir;
    AppState state;
    std::unique_ptr<MainMenu> menu;
    QPointer<QWidget> planner;
};

// A cut window opens scrolled only as far as its focused control needs: the
// menu shows its title, a planner the caption above its first box.
TEST_P(CutWindowOpening, IsScrolledNoFurtherThanItsFocusNeeds)
{
    QWidget* window = open();
    ASSERT_NE(window, nullptr) << GetParam().window << " is not shown with the focus";
    auto* scroller = window->findChild<QScrollArea*>();
    if (!scroller)
        GTEST_SKIP() << "the screen holds the whole window";
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(scroller->widget()->isAncestorOf(focus));
    const QRect place(focus->mapTo(scroller->widget(), QPoint(0, 0)), focus->size());
    const auto neededY = [&] { return std::max(0, place.bottom() + 1 + 8 - scroller->viewport()->height()); };
    const auto neededX = [&] { return std::max(0, place.right() + 1 + 8 - scroller->viewport()->width()); };
    // Enough to show the control whole, with the few pixels of margin that
    // bringing it into view adds; a window manager's frame may cut the window
    // again meanwhile.
    const bool scrolledAsNeeded = QTest::qWaitFor([&] {
        return scroller->verticalScrollBar()->value() <= neededY()
            && scroller->horizontalScrollBar()->value() <= neededX();
    });
    EXPECT_TRUE(scrolledAsNeeded) << str(focus->objectName()) << " at " << place.x() << "," << place.y()
                                  << " in a view of " << scroller->viewport()->width() << "x"
                                  << scroller->viewport()->height() << " scrolled to "
                                  << scroller->horizontalScrollBar()->value() << ","
                                  << scroller->verticalScrollBar()->value();
}

// In a cut window, a box the focus comes back to comes into view with its
// caption: after a command far below it took the focus (as its access key
// does), the box is not left at the edge of the view, its caption out of sight.
TEST_P(CutWindowOpening, ABoxComesIntoViewWithItsCaption)
{
    QWidget* window = open();
    ASSERT_NE(window, nullptr) << GetParam().window << " is not shown with the focus";
    auto* scroller = window->findChild<QScrollArea*>();
    if (!scroller)
        GTEST_SKIP() << "the screen holds the whole window";
    // The command lowest in the window.
    QPushButton* far = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible()
            && (!far || button->mapTo(window, QPoint(0, 0)).y() > far->mapTo(window, QPoint(0, 0)).y()))
            far = button;
    ASSERT_NE(far, nullptr);
    const auto inView = [&](const QWidget* widget) {
        const QRect place(widget->mapTo(scroller->viewport(), QPoint(0, 0)), widget->size());
        return scroller->viewport()->rect().contains(place);
    };
    int captions = 0;
    for (QLabel* caption : window->findChildren<QLabel*>()) {
        QWidget* box = caption->buddy();
        if (!box || !box->isVisible() || !(box->focusPolicy() & Qt::TabFocus) || caption->text().isEmpty())
            continue;
        // Only where the view can hold both.
        const QRect both = QRect(box->mapTo(window, QPoint(0, 0)), box->size())
                               .united(QRect(caption->mapTo(window, QPoint(0, 0)), caption->size()));
        if (both.width() > scroller->viewport()->width() || both.height() > scroller->viewport()->height())
            continue;
        ++captions;
        far->setFocus(Qt::ShortcutFocusReason);
        box->setFocus(Qt::OtherFocusReason);
        const bool bothInView = QTest::qWaitFor([&] { return inView(box) && inView(caption); }, 1000);
        EXPECT_TRUE(bothInView) << str(box->objectName()) << (inView(box) ? " in view" : " out of view")
                                << ", its caption " << str(caption->objectName())
                                << (inView(caption) ? " in view" : " out of view");
    }
    if (captions == 0)
        GTEST_SKIP() << "no box with a caption the view can hold with it";
}

// A cut window's scroll bars draw in the desktop's colours, not in the
// window's own: the menu's white text would leave their arrows white on a
// light groove.
TEST_P(CutWindowOpening, ScrollBarsDrawInTheDesktopsColours)
{
    QWidget* window = open();
    ASSERT_NE(window, nullptr) << GetParam().window << " is not shown with the focus";
    auto* scroller = window->findChild<QScrollArea*>();
    if (!scroller)
        GTEST_SKIP() << "the screen holds the whole window";
    for (QScrollBar* bar : { scroller->horizontalScrollBar(), scroller->verticalScrollBar() }) {
        const QPalette desktop = QApplication::palette(bar);
        for (const QPalette::ColorRole role :
            { QPalette::WindowText, QPalette::ButtonText, QPalette::Window, QPalette::Button }) {
            EXPECT_EQ(bar->palette().color(role), desktop.color(role))
                << (bar->orientation() == Qt::Vertical ? "vertical" : "horizontal") << " role " << role << ": "
                << str(bar->palette().color(role).name()) << " instead of " << str(desktop.color(role).name());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CutWindow, CutWindowOpening,
    ::testing::Values(OpeningRow { "Menu", "", "MenuMain" }, OpeningRow { "Budget", "ToBudget", "Budget" },
        OpeningRow { "Mortgage", "Canadian", "CdnMort" }, OpeningRow { "Savings", "Savings", "CalcInpt" }),
    [](const auto& info) { return std::string(info.param.name); });

// A planner cut to the screen is cut before the window system makes its
// window: the window is made at the size it is shown at, so that opening it
// sizes it once and paints it once (a window resized on its way to the
// screen costs the opening the window system's notices and round trips).
struct PlannerRow {
    const char* name;
    PlannerFactory Planners::*factory;
};

class OpeningEvents : public QObject {
public:
    QSize madeAt;
    int resizes = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange && !madeAt.isValid())
            madeAt = static_cast<QWidget*>(watched)->size();
        resizes += event->type() == QEvent::Resize;
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

class CutPlannerOpening : public ::testing::TestWithParam<PlannerRow> { };

TEST_P(CutPlannerOpening, IsMadeAtItsSizeSizedOnceAndPaintedOnce)
{
    const LargeApplicationFont large;
    AppState state;
    QWidget menu;
    // Opened from the menu on the screen, as in the program: its frame tells
    // what the window system will add to the planner's.
    test::Activate(&menu);
    const Planners planners = AllPlanners();
    OpeningEvents seen;
    QPointer<QWidget> window = (planners.*GetParam().factory)(state, &menu);
    window->installEventFilter(&seen);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    const bool cut = window->findChild<QScrollArea*>() != nullptr;
    EXPECT_EQ(seen.madeAt, window->size());
    EXPECT_EQ(seen.resizes, 1);
    EXPECT_EQ(seen.paints, 1);
    delete window.data();
    if (!cut)
        GTEST_SKIP() << "the screen holds the whole window";
}

INSTANTIATE_TEST_SUITE_P(CutWindow, CutPlannerOpening,
    ::testing::Values(PlannerRow { "Budget", &Planners::budget }, PlannerRow { "Mortgage", &Planners::mortgage },
        PlannerRow { "Savings", &Planners::savings }),
    [](const auto& info) { return std::string(info.param.name); });

// A window that lays itself out (a dialog of Qt's own) is made smaller, its
// controls left where its layout keeps them.
TEST(CutWindow, AWindowWithALayoutIsOnlyMadeSmaller)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(&dialog);
    layout->addWidget(text);
    dialog.resize(area.size() * 2);
    test::Activate(&dialog);
    EXPECT_EQ(text->parentWidget(), &dialog);
    EXPECT_EQ(dialog.findChild<QScrollArea*>(), nullptr);
    EXPECT_LE(dialog.width(), area.width());
    EXPECT_LE(dialog.height(), area.height());
}

} // namespace
} // namespace tv
