/*
 * Drives the main menu, settings window, help command and report header prompt with simulated
 * clicks and keys, and checks the result in the widgets, in the shared AppState and in the bytes
 * of Personal.qmp. Building a MainMenu already reads that file and fills the state, so a test must
 * write the file first; a second menu with a fresh state stands for the next start of the program.
 * Modal dialogs block the click that opens them, so their steps are handed to WhenModal or
 * AnswerOf beforehand and run while the dialog is up.
 */
#include "AppState.h"
#include "Help.h"
#include "SettingsWindow.h"
#include "MainMenu.h"
#include "ReportHeaderPrompt.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tv {
namespace {

using test::Find;

// GoogleTest builds a new fixture for each test, so the folder starts empty and the state starts
// with its defaults. Menus are locals of the test bodies and are therefore destroyed before the
// state and folder they were given.
class MenuTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AppState state;

    // Writes the bytes untranslated, so the caller supplies the CR LF itself. A failed ASSERT here
    // leaves only this helper; the test body goes on.
    void writeSettings(const QByteArray& bytes)
    {
        QFile file(QDir(dir.path()).filePath("Personal.qmp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing file and an empty one both give an empty array, so tests that need the file to be
    // absent ask QFile::exists instead.
    QByteArray readSettings()
    {
        QFile file(QDir(dir.path()).filePath("Personal.qmp"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MenuTest, FirstStartWithoutASettingsFile)
{
    // Starts from an empty symbol, so that the "$" expected below can only come from the menu's
    // start.
    state.currencySymbol = "";
    state.daysChoice = 6; // the start sets the 365-day choice whatever was there
    MainMenu menu(state, {}, dir.path());
    menu.show();
    EXPECT_EQ(menu.windowTitle(), "Tallyvane Win3");
    EXPECT_EQ(menu.palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_FALSE(Find<QLabel>(&menu, "MyName")->isVisible());
    EXPECT_EQ(state.currencySymbol, "$");
    EXPECT_EQ(state.printerFontChoice, 0);
    EXPECT_EQ(state.daysChoice, 1);
    // QLocale() is the default locale, which the test main sets to US English before any test
    // runs.
    EXPECT_EQ(state.firstPayDate, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
    ASSERT_NE(menu.background(), nullptr);
    EXPECT_TRUE(menu.background()->isVisible());
    EXPECT_EQ(menu.background()->objectName(), "bakgnd");

    const char* names[] = { "ToBudget", "Savings", "Canadian", "HowTo", "PTrFnt", "ExitButten" };
    // The texts are compared with their ampersands, which mark the access keys: "E&xit from
    // Program" answers to Alt+X. The budget caption has none.
    const char* captions[] = { "Planning your Budget", "Planning your &Savings", "Planning your &Mortgage",
        "&How to use the Program", "Personali&ze Settings", "E&xit from Program" };
    // Starting at -1 lets a first button at y = 0 pass. The strict comparison afterwards also
    // rejects two buttons that share a row.
    int lastTop = -1;
    for (int i = 0; i < 6; ++i) {
        auto* button = Find<QPushButton>(&menu, names[i]);
        ASSERT_NE(button, nullptr) << names[i];
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_GT(button->y(), lastTop) << "one column, top to bottom";
        lastTop = button->y();
    }
}

TEST_F(MenuTest, StartWithANameShowsIt)
{
    // One line holds the quoted symbol, the printer font number and the quoted name: here "US", 1
    // and "Ann Smith", each checked below in the state or on the label.
    writeSettings("\"US\",1,\"Ann Smith\"\r\n");
    MainMenu menu(state, {}, dir.path());
    menu.show();
    auto* name = Find<QLabel>(&menu, "MyName");
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "Ann Smith");
    EXPECT_EQ(state.currencySymbol, "US");
    EXPECT_EQ(state.printerFontChoice, 1);
}

TEST_F(MenuTest, EachCommandOpensItsPlannerAndHidesTheMenu)
{
    QWidget* opened = nullptr;
    QWidget* menuSeen = nullptr;
    std::string which;
    // The name is captured by value because the parameter is gone by the time the menu calls the
    // planner. The recording variables are captured by reference and outlive the menu, being
    // declared before it.
    auto factory = [&](std::string name) {
        return [&, name](AppState&, QWidget* menu) {
            menuSeen = menu;
            which = name;
            opened = new QWidget;
            opened->setAttribute(Qt::WA_DeleteOnClose);
            return opened;
        };
    };
    // The planners go in the order budget, savings, mortgage. The fourth entry stays empty, as no
    // command pressed here needs it.
    MainMenu menu(state, { factory("budget"), factory("savings"), factory("mortgage"), {} }, dir.path());
    menu.show();

    for (const auto& [command, planner] :
        { std::pair { "ToBudget", "budget" }, { "Savings", "savings" }, { "Canadian", "mortgage" } }) {
        QTest::mouseClick(Find<QPushButton>(&menu, command), Qt::LeftButton);
        EXPECT_EQ(which, planner) << command;
        EXPECT_FALSE(menu.isVisible()) << command;
        EXPECT_EQ(menuSeen, &menu);
        // Fatal, because the next lines use the pointer.
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        // With WA_DeleteOnClose the close also schedules the deletion, so the pointer must not be
        // used afterwards; the next command replaces it.
        opened->close();
        menu.show();
    }
}

// The background is up as soon as the menu has been made, before the menu is
// shown or any event handled (so a planner opened at once, as for a file
// named on the command line, has it behind it), and stays the same one.
TEST_F(MenuTest, TheBackgroundIsUpBeforeTheMenu)
{
    QWidget* opened = nullptr;
    const PlannerFactory planner = [&](AppState&, QWidget*) {
        opened = new QWidget;
        opened->setAttribute(Qt::WA_DeleteOnClose);
        return opened;
    };
    MainMenu menu(state, { planner, planner, planner, {} }, dir.path());
    QWidget* background = menu.background();
    ASSERT_NE(background, nullptr);
    // Checked before show() and without running the event loop, so the background must have been
    // shown by the constructor itself.
    EXPECT_TRUE(background->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(background->objectName(), "bakgnd");
    EXPECT_EQ(background->windowTitle(), "Tallyvane Win3");

    menu.show();
    // The planner is opened by a direct call, without a click. The result must be the very window
    // the factory made, which is closed below through the same pointer.
    ASSERT_EQ(menu.openPlanner(PlannerKind::Savings), opened);
    EXPECT_TRUE(background->isVisible());
    opened->close();
    menu.show();
    // Comparing the pointers shows that opening and closing a planner did not replace the
    // background with a new one.
    EXPECT_EQ(menu.background(), background);
    EXPECT_TRUE(background->isVisible());
}

// A desktop whose program for web pages is `desktopId`, with the desktop
// entry `entry` (none when empty), as xdg-mime reports it: a stand-in
// xdg-mime first on the path and the entry in a data folder of its own.
class FakeDesktop {
public:
    // The old variables are saved in the initializer list, before the body changes them. The
    // object must stay alive for as long as the code under test may look up the viewer.
    FakeDesktop(const QString& desktopId, const QString& entryPath, const QByteArray& entry)
        : saved_ { { "PATH", qgetenv("PATH") }, { "XDG_DATA_DIRS", qgetenv("XDG_DATA_DIRS") },
            { "XDG_DATA_HOME", qgetenv("XDG_DATA_HOME") } }
    {
        const QDir root(dir_.path());
        root.mkpath("bin");
        QFile query(root.filePath("bin/xdg-mime"));
        EXPECT_TRUE(query.open(QIODevice::WriteOnly));
        // The script answers only when its arguments are exactly "query default text/html"; any
        // other call prints nothing and ends with a failure status. An empty desktopId prints a
        // blank line.
        query.write("#!/bin/sh\n[ \"$*\" = \"query default text/html\" ] && echo '" + desktopId.toUtf8() + "'\n");
        // Closing flushes the script to disk; Linux also refuses to run a file that is still open
        // for writing.
        query.close();
        query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!entryPath.isEmpty()) {
            const QString path = root.filePath("share/applications/" + entryPath);
            // The entry may stand in a subfolder: "vendor/editor.desktop" needs
            // share/applications/vendor to exist before the file can be created.
            root.mkpath(QFileInfo(path).path());
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(entry);
        }
        // The folder goes in front, so this xdg-mime is found before a real one, while the other
        // programs on the old path stay reachable.
        qputenv("PATH", root.filePath("bin").toUtf8() + ":" + saved_[0].second);
        // Replaces the list instead of extending it, so that entries installed on the machine
        // running the tests cannot influence the result.
        qputenv("XDG_DATA_DIRS", root.filePath("share").toUtf8());
        // This folder is never created, which keeps the entries in the user's own data folder out
        // of the search.
        qputenv("XDG_DATA_HOME", root.filePath("home-share").toUtf8());
    }
    ~FakeDesktop()
    {
        for (const auto& [name, value] : saved_)
            qputenv(name, value);
    }

private:
    QTemporaryDir dir_;
    // Filled in a fixed order: the first pair is PATH, which the constructor relies on when it
    // extends the path.
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// It has no Terminal key, and the test below expects the guide to go to the desktop: a missing key
// counts as a viewer with its own window.
const QByteArray kGraphicalEntry = "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %u\n";

TEST_F(MenuTest, HelpOpensTheGuideBesideTheProgramWithoutBlocking)
{
    const FakeDesktop desktop("viewer.desktop", "viewer.desktop", kGraphicalEntry);
    QFile guide(QDir(dir.path()).filePath("qmruse.html"));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.write("<html></html>");
    guide.close();

    MainMenu menu(state, {}, dir.path());
    // Takes the place of real message boxes, so an unexpected message is recorded and fails the
    // last check instead of blocking the click.
    test::MessageRecorder messages;
    test::UrlRecorder recorder;
    // Qt now passes "file" URLs to the recorder's open slot instead of starting a program. The
    // handler is global, so it is removed before the first ASSERT, which could leave the test
    // early.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    QTest::mouseClick(Find<QPushButton>(&menu, "HowTo"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0].toLocalFile(), QDir(dir.path()).filePath("qmruse.html"));
    EXPECT_TRUE(messages.requests.empty());
}

// The guide goes to the desktop's viewer only when that has a window of its
// own; otherwise (a text browser or an editor in a terminal, or none known)
// the program's own help window shows it.
struct ViewerRow {
    // Becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits and underscores.
    const char* name;
    const char* desktopId;
    const char* entryPath; // where the entry stands under applications/; "" none
    const char* entry;
    // True when the guide's URL must reach the desktop, false when the program's own window must
    // show it.
    bool handedToTheDesktop;
};

// Takes the folder and state from MenuTest and the row from the parameter interface.
class HelpViewer : public MenuTest, public ::testing::WithParamInterface<ViewerRow> { };

TEST_P(HelpViewer, GoesToTheDesktopOnlyWhenItsViewerHasAWindow)
{
    const ViewerRow& row = GetParam();
    QFile guide(QDir(dir.path()).filePath("qmruse.html"));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.write("<html><body>Guide</body></html>");
    guide.close();
    const FakeDesktop desktop(row.desktopId, row.entryPath, row.entry);
    // Checks the decision on its own first, so a failure tells a wrongly read entry from a wrong
    // reaction to the button.
    EXPECT_EQ(DesktopHtmlViewer().graphical, row.handedToTheDesktop);

    MainMenu menu(state, {}, dir.path());
    menu.show();
    test::MessageRecorder messages;
    test::UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    QTest::mouseClick(Find<QPushButton>(&menu, "HowTo"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    QWidget* own = test::VisibleWindow("HelpWindow");
    if (row.handedToTheDesktop) {
        ASSERT_EQ(recorder.urls.size(), 1);
        EXPECT_EQ(recorder.urls[0].toLocalFile(), guide.fileName());
        EXPECT_EQ(own, nullptr);
    } else {
        EXPECT_TRUE(recorder.urls.empty());
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->windowTitle(), HelpWindowTitle());
        // The window is looked up among all top-level windows of the process, so one left open
        // could be found by a later row that expects none.
        own->close();
    }
    EXPECT_TRUE(messages.requests.empty());
}

// In the vendor row the hyphen of the id stands for a folder, so vendor-editor.desktop is found as
// vendor/editor.desktop, and its " Terminal = True " must count despite the blanks and capital. In
// the action row Terminal=true belongs to another group and must not count. An empty id and an id
// without an entry both lead to the program's own window.
INSTANTIATE_TEST_SUITE_P(Desktops, HelpViewer,
    ::testing::Values(ViewerRow { "Graphical", "viewer.desktop", "viewer.desktop",
                          "[Desktop Entry]\nName=Viewer\nExec=viewer %u\nTerminal=false\n", true },
        ViewerRow { "TextBrowser", "w3m.desktop", "w3m.desktop",
            "[Desktop Entry]\nName=w3m\nExec=w3m %u\nTerminal=true\n", false },
        ViewerRow { "EditorInAVendorFolder", "vendor-editor.desktop", "vendor/editor.desktop",
            "[Desktop Entry]\nName=Editor\nExec=editor %f\n Terminal = True \n", false },
        ViewerRow { "TerminalOnlyInAnAction", "viewer.desktop", "viewer.desktop",
            "[Desktop Entry]\nName=Viewer\nExec=viewer %u\n[Desktop Action Shell]\nExec=viewer --tty\n"
            "Terminal=true\n",
            true },
        ViewerRow { "NoneSet", "", "", "", false }, ViewerRow { "EntryMissing", "gone.desktop", "", "", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AMissingGuideIsReportedNotSilentlyIgnored)
{
    MainMenu menu(state, {}, dir.path());
    test::MessageRecorder messages;
    test::UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    QTest::mouseClick(Find<QPushButton>(&menu, "HowTo"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(recorder.urls.empty());
    // No guide was written to the folder, so exactly one message must appear. Fatal, because the
    // checks below read the last message.
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().title, "Help");
    EXPECT_TRUE(messages.last().text.startsWith("The help file could not be opened: "));
}

TEST_F(MenuTest, SettingsWindowSavesAndTheMenuComesBack)
{
    MainMenu menu(state, {}, dir.path());
    menu.show();
    bool checked = false;
    // Set up before the click, which does not return until the dialog has closed. Capturing by
    // reference works because the action runs while this function is still waiting in that click.
    test::WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "ChangeFnt");
        EXPECT_EQ(dialog->windowTitle(), "Personalize");
        EXPECT_FALSE(menu.isVisible());
        auto* currency = Find<QLineEdit>(dialog, "InCurrency");
        auto* name = Find<QLineEdit>(dialog, "InMyName");
        // The state holds "$", while the box shows it right-aligned to two characters.
        EXPECT_EQ(currency->text(), " $");
        EXPECT_TRUE(Find<QRadioButton>(dialog, "Option1")->isChecked());
        EXPECT_EQ(name->text(), "");
        currency->setFocus();
        // Three keys typed into a box that showed " $" leave "US": the old content is replaced and
        // the third character is not taken.
        QTest::keyClicks(currency, "US$");
        QTest::keyClick(currency, Qt::Key_Return);
        EXPECT_TRUE(name->hasFocus());
        EXPECT_EQ(currency->text(), "US");
        // The file puts the name between double quotes. The two typed here are dropped, so the
        // saved line checked below has only the enclosing pair.
        QTest::keyClicks(name, "Ann \"Q\" Lee");
        EXPECT_EQ(name->text(), "Ann Q Lee") << "the double quote does nothing";
        QTest::keyClick(name, Qt::Key_Return);
        auto* exitButton = Find<QPushButton>(dialog, "ExitFonts");
        EXPECT_TRUE(exitButton->hasFocus()) << "Enter moves to the button without pressing it";
        EXPECT_TRUE(dialog->isVisible());
        auto* courier = Find<QRadioButton>(dialog, "Option2");
        // A click goes to the widget's centre by default, which on a wide radio button can miss
        // both circle and text. A point 8 pixels in at half height hits the circle.
        QTest::mouseClick(courier, Qt::LeftButton, {}, QPoint(8, courier->height() / 2)); // on its circle
        // The font choice reaches the state at once, before the exit button is pressed.
        EXPECT_EQ(state.printerFontChoice, 1);
        QTest::mouseClick(exitButton, Qt::LeftButton);
        checked = true;
    });
    QTest::mouseClick(Find<QPushButton>(&menu, "PTrFnt"), Qt::LeftButton);
    // If no dialog had opened, the action would never have run and its checks would have been
    // skipped without a failure.
    ASSERT_TRUE(checked);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(readSettings(), QByteArray("\"US\",1,\"Ann Q Lee\"\r\n"));
    auto* myName = Find<QLabel>(&menu, "MyName");
    EXPECT_TRUE(myName->isVisible());
    EXPECT_EQ(myName->text(), "Ann Q Lee");

    // A new start reads what was saved.
    AppState next;
    // Building the menu is enough to load the file; it need not be shown.
    MainMenu again(next, {}, dir.path());
    EXPECT_EQ(next.currencySymbol, "US");
    EXPECT_EQ(next.userName, "Ann Q Lee");
}

TEST_F(MenuTest, EmptyNameHidesTheLabelAndOneCharacterSymbolKeepsItsBlank)
{
    writeSettings("\"$\",0,\"Ann\"\r\n");
    MainMenu menu(state, {}, dir.path());
    menu.show();
    test::WhenModal([&](QWidget* dialog) {
        auto* name = Find<QLineEdit>(dialog, "InMyName");
        name->setFocus();
        name->clear();
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(&menu, "PTrFnt"), Qt::LeftButton);
    EXPECT_FALSE(Find<QLabel>(&menu, "MyName")->isVisible());
    // The one-character "$" comes back from the box as " $" and is saved with the blank; the
    // emptied name is saved as an empty pair of quotes.
    EXPECT_EQ(readSettings(), QByteArray("\" $\",0,\"\"\r\n"));
    EXPECT_EQ(state.currencySymbol, " $");
}

// A click empties the currency box; leaving it empty must not leave the
// amounts of this run without a symbol while the next start reads "$".
TEST_F(MenuTest, AnEmptiedCurrencyBoxGivesTheDollar)
{
    writeSettings("\"US\",0,\"\"\r\n");
    MainMenu menu(state, {}, dir.path());
    menu.show();
    test::WhenModal([&](QWidget* dialog) {
        QTest::mouseClick(Find<QLineEdit>(dialog, "InCurrency"), Qt::LeftButton);
        EXPECT_EQ(Find<QLineEdit>(dialog, "InCurrency")->text(), "");
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(&menu, "PTrFnt"), Qt::LeftButton);
    // The fallback is the plain "$", without the blank that a symbol read from the box carries.
    EXPECT_EQ(state.currencySymbol, "$");
    // A fresh state makes sure that the symbol compared below comes from the file and not from
    // this run.
    AppState next;
    MainMenu again(next, {}, dir.path());
    EXPECT_EQ(next.currencySymbol, state.currencySymbol) << "this run and the next agree";
}

// Only the exit button saves and leaves: Enter on a font option presses no
// button of the window.
TEST_F(MenuTest, EnterOnAFontOptionDoesNotLeaveTheWindow)
{
    SettingsStore store(dir.path());
    for (const char* option : { "Option1", "Option2" }) {
        // The window is built directly, without a menu or modal loop, and anew for each option.
        SettingsWindow window(state, store);
        // A widget gets the keyboard focus only in an active window, so this must come before
        // setFocus.
        test::Activate(&window);
        auto* button = Find<QRadioButton>(&window, option);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << option;
        // The folder started without a settings file, so its absence shows that nothing was saved.
        EXPECT_FALSE(QFile::exists(store.path())) << option;
    }
}

TEST_F(MenuTest, ASettingsFileInTheWindowsCodePageIsShownAndKeptInIt)
{
    {
        QFile file(QDir(dir.path()).filePath("Personal.qmp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // In Windows-1252 A3 is the pound sign and E9 is e with an acute accent. Neither byte is
        // valid UTF-8 in this place, so the file cannot be taken for UTF-8. The enclosing block
        // closes the file before the menu reads it.
        file.write("\"\xA3\",0,\"Jos\xE9\"\r\n");
    }
    MainMenu menu(state, {}, dir.path());
    menu.show();
    // The state holds UTF-8, so the single byte A3 has become the pair C2 A3.
    EXPECT_EQ(state.currencySymbol, "\xC2\xA3");
    EXPECT_EQ(Find<QLabel>(&menu, "MyName")->text(), QString::fromUtf8("Jos\xC3\xA9"));
    test::WhenModal([&](QWidget* dialog) {
        // The padding counts characters, not bytes: the pound sign takes two bytes in UTF-8 but
        // still gets one blank in front.
        EXPECT_EQ(Find<QLineEdit>(dialog, "InCurrency")->text(), QString::fromUtf8(" \xC2\xA3"));
        EXPECT_EQ(Find<QLineEdit>(dialog, "InMyName")->text(), QString::fromUtf8("Jos\xC3\xA9"));
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitFonts"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(&menu, "PTrFnt"), Qt::LeftButton);
    QFile file(QDir(dir.path()).filePath("Personal.qmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The symbol as the box holds it (right-aligned to two), in the same code page.
    EXPECT_EQ(file.readAll().toStdString(), "\" \xA3\",0,\"Jos\xE9\"\r\n");
}

TEST_F(MenuTest, ClosingTheSettingsFrameWritesNothing)
{
    MainMenu menu(state, {}, dir.path());
    menu.show();
    // Closes the dialog by its frame, not by ExitFonts; the menu must come back all the same.
    test::WhenModal([&](QWidget* dialog) { dialog->close(); });
    QTest::mouseClick(Find<QPushButton>(&menu, "PTrFnt"), Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("Personal.qmp")));
}

// Each row expects its typed text, or nullopt after the cancel button. Typing nothing and
// continuing gives an empty header, which is an answer: neither a cancel nor the previous "old".
TEST(NamInputTest, ContinueCancelAndTheEnterChain)
{
    struct Row {
        const char* typed;
        bool cancel;
        std::optional<std::string> header;
    };
    // A header of "1" is a header like any other, not a cancel.
    for (const Row& row : { Row { "", false, "" }, Row { "Budget 2027", false, "Budget 2027" },
             Row { "x", true, std::nullopt }, Row { "1", false, "1" } }) {
        // The first function blocks inside the prompt; the second works on the prompt meanwhile
        // and has to close it, or the answer never arrives.
        const std::optional<std::string> answer = test::AnswerOf([] { return ReportHeaderPrompt::ask(nullptr, "old"); },
            [&row](QWidget* prompt) {
                auto* box = Find<QLineEdit>(prompt, "InFName");
                EXPECT_EQ(prompt->windowTitle(), "Input");
                EXPECT_EQ(Find<QLabel>(prompt, "FName")->text(), " Type in one line header information.");
                // The previous header is passed in but not shown; the box starts empty.
                EXPECT_EQ(box->text(), "");
                box->setFocus();
                QTest::keyClicks(box, row.typed);
                if (row.cancel) {
                    QTest::mouseClick(Find<QPushButton>(prompt, "NAcept"), Qt::LeftButton);
                } else {
                    QTest::keyClick(box, Qt::Key_Return);
                    auto* accept = Find<QPushButton>(prompt, "Acept");
                    EXPECT_TRUE(accept->hasFocus());
                    EXPECT_TRUE(prompt->isVisible()) << "the first Enter only moves the focus";
                    // The second Enter, now on the focused button, accepts the text.
                    QTest::keyClick(accept, Qt::Key_Return);
                }
                EXPECT_FALSE(prompt->isVisible());
            });
        EXPECT_EQ(answer, row.header) << row.typed;
    }
}

TEST(NamInputTest, EscapeCancelsThePrintout)
{
    const std::optional<std::string> answer
        = test::AnswerOf([] { return ReportHeaderPrompt::ask(nullptr, "previous"); },
            [](QWidget* prompt) {
                auto* box = Find<QLineEdit>(prompt, "InFName");
                box->setFocus();
                QTest::keyClicks(box, "typed");
                QTest::keyClick(box, Qt::Key_Escape);
                EXPECT_FALSE(prompt->isVisible());
            });
    // Escape drops both the typed text and the previous header.
    EXPECT_EQ(answer, std::nullopt);
}

TEST(NamInputTest, ClosingTheFrameKeepsThePreviousHeader)
{
    const std::optional<std::string> answer = test::AnswerOf(
        [] { return ReportHeaderPrompt::ask(nullptr, "previous"); }, [](QWidget* prompt) { prompt->close(); });
    // Closing the frame is no cancel: the header passed in comes back, where Escape gives nullopt.
    EXPECT_EQ(answer, "previous");
}

} // namespace
} // namespace tv
