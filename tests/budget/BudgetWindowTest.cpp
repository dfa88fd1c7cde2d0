#include "BudgetWindow.h"
#include "BudgetFileFormat.h"
#include "Controls.h"
#include "InputRules.h"
#include "RecordNumberPrompt.h"
#include "MainMenu.h"
#include "Messages.h"
#include "RecentFiles.h"
#include "EngineSupport.h"
#include "TestSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace tv {
namespace {

using test::Find;

QString captionOf(QWidget* widget)
{
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text();
    return {};
}

class BudgetWindowTest : public ::testing::Test {
protected:
    AppState state;
    QWidget menu;
    test::MessageRecorder messages;
    QPointer<BudgetWindow> window;
    QTemporaryDir dir;
    BudgetFolder folder; // the file dialog opens in `dir`

    void SetUp() override
    {
        folder.directory = QDir::toNativeSeparators(dir.path() + "/").toStdString();
        window = new BudgetWindow(state, &menu, folder);
        test::Activate(window);
    }
    void TearDown() override { delete window.data(); }

    template <typename T = QWidget> T* get(const char* name)
    {
        T* found = Find<T>(window, name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* box(const char* name) { return get<QLineEdit>(name); }
    QString text(const char* name) { return captionOf(get(name)); }
    QAbstractItemModel* grid(const char* name) { return get<QTableView>(name)->model(); }
    // Grid cell by the grid's own numbering: row 0 is the heading row.
    QString cell(const char* name, int row, int column)
    {
        QAbstractItemModel* model = grid(name);
        if (row == 0)
            return model->headerData(column, Qt::Horizontal).toString();
        return model->index(row - 1, column).data().toString();
    }
    int gridRowCount(const char* name) { return grid(name)->rowCount() + 1; }
    // The records a grid lists: its rows that carry a number.
    int recordsShown(const char* name)
    {
        int records = 0;
        while (records + 1 < gridRowCount(name) && !cell(name, records + 1, 0).isEmpty())
            ++records;
        return records;
    }
    // Everything the budget shows of its records: both grids' rows, the totals and the balance.
    QStringList shownBudget()
    {
        QStringList shown;
        for (const char* name : { "Grid2", "Grid3" })
            for (int row = 1; row <= recordsShown(name); ++row)
                shown << cell(name, row, 0) + "|" + cell(name, row, 1) + "|" + cell(name, row, 2);
        for (const char* name : { "TotInc", "TotExp", "NetBalance" })
            shown << text(name);
        return shown;
    }
    // The amount column of the row that lists `description`, as shown.
    QString amountShownFor(const char* name, const QString& description)
    {
        for (int row = 1; row <= recordsShown(name); ++row)
            if (cell(name, row, 1) == description)
                return cell(name, row, 2).trimmed();
        return "no such row";
    }
    void typeInto(QWidget* widget, const QString& keys)
    {
        widget->setFocus();
        QTest::keyClicks(widget, keys);
    }
    void enter() { QTest::keyClick(window->focusWidget(), Qt::Key_Return); }

    // Description, Enter, amount, Enter, payments, Enter, Enter on the Add button.
    void addByKeyboard(bool income, const QString& description, const QString& amount, const QString& payments)
    {
        typeInto(box(income ? "InIncDesc" : "InExpDesc"), description);
        enter();
        QTest::keyClicks(window->focusWidget(), amount);
        enter();
        QTest::keyClicks(window->focusWidget(), payments);
        enter();
        ASSERT_EQ(window->focusWidget(), get(income ? "AddIncome1" : "AddExpense2"));
        enter();
    }
    // Answers the next record prompt with `number` (empty: Cancel).
    void answerPrompt(const QString& number, QString* question = nullptr)
    {
        test::WhenModal([number, question](QWidget* dialog) {
            if (question)
                *question = Find<QLabel>(dialog, "Label1")->text();
            if (number.isEmpty()) {
                QTest::mouseClick(Find<QPushButton>(dialog, "NoAccept"), Qt::LeftButton);
                return;
            }
            auto* value = Find<QLineEdit>(dialog, "CurVal");
            value->setFocus();
            QTest::keyClicks(value, number);
            QTest::mouseClick(Find<QPushButton>(dialog, "Accept"), Qt::LeftButton);
        });
    }
    // A click, then the window made active again as the closing of a dialog
    // it opened would do on a desktop.
    void click(const char* name)
    {
        QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton);
        if (window && window->isVisible())
            test::Activate(window);
    }
    void choose(const char* combo, const QString& choice)
    {
        auto* box = get<QComboBox>(combo);
        box->setCurrentIndex(box->findText(choice));
        emit box->activated(box->currentIndex());
    }
    QString path(const char* name) { return QDir(dir.path()).filePath(name); }
    void writeFile(const char* name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile(const char* name)
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The budget as Save File writes it: every figure exactly as stored.
    std::string savedAs(const char* name)
    {
        save(name);
        return readFile(name).toStdString();
    }
    // Runs the file dialog with a typed name and its accept button.
    void answerFileDialog(const QString& name)
    {
        test::WhenModal([name](QWidget* dialog) {
            auto* nameBox = Find<QLineEdit>(dialog, "TextBox");
            nameBox->setText(name);
            QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
        });
    }
    void cancelFileDialog()
    {
        test::WhenModal(
            [](QWidget* dialog) { QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(1)"), Qt::LeftButton); });
    }
    // What the next file dialog shows on opening: its directory and its name box; cancelled.
    std::pair<std::string, std::string> nextFileDialog(const char* button)
    {
        std::pair<std::string, std::string> shown;
        test::WhenModal([&shown](QWidget* dialog) {
            shown = { Find<QLabel>(dialog, "PathSpec")->text().toStdString(),
                Find<QLineEdit>(dialog, "TextBox")->text().toStdString() };
            QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(1)"), Qt::LeftButton);
        });
        click(button);
        return shown;
    }
    void open(const QString& name)
    {
        answerFileDialog(name);
        click("FilOpen");
        test::Activate(window);
    }
    void save(const QString& name)
    {
        answerFileDialog(name);
        click("FilSave");
        test::Activate(window);
    }
    // The title as the desktop shows it, the modified marker put in.
    QString shownTitle() { return window->windowHandle() ? window->windowHandle()->title() : QString(); }
    bool lastMessageIs(const QString& text, const QString& title)
    {
        if (messages.requests.empty())
            return false;
        return messages.last().text == text && messages.last().title == title;
    }
    // The question leaving with unsaved changes asks, naming the budget's file.
    static QString unsavedQuestion(const QString& fileName = {})
    {
        return fileName + " file in memory will be erased. Do you want to go back and save it to Disk?.";
    }
    // What Exit to Menu asks, answered Yes (go back and save): the window
    // stays. Empty when nothing was asked, and then the window has left.
    QString leavingQuestion()
    {
        const std::size_t before = messages.requests.size();
        messages.answers = { MsgResult::Yes };
        click("ExitBudget");
        messages.answers.clear();
        if (messages.requests.size() == before)
            return {};
        EXPECT_EQ(messages.requests.size(), before + 1);
        EXPECT_EQ(messages.last().title, "Changed File in Memory");
        EXPECT_EQ(messages.last().buttons, MsgButtons::YesNo);
        EXPECT_TRUE(window && window->isVisible()) << "Yes goes back to the budget";
        EXPECT_FALSE(menu.isVisible());
        return messages.last().text;
    }
    // Exit to Menu; true when the window left for the menu without a question.
    bool leavesWithoutAQuestion()
    {
        messages.requests.clear();
        click("ExitBudget");
        return messages.requests.empty() && menu.isVisible() && !(window && window->isVisible());
    }
};

struct ControlRow {
    const char* name;
    const char* caption;
};

class BudgetControls : public BudgetWindowTest, public ::testing::WithParamInterface<ControlRow> { };

TEST_P(BudgetControls, NameCaptionAndWhollyInItsFrame)
{
    const ControlRow& row = GetParam();
    QWidget* control = get(row.name);
    ASSERT_NE(control, nullptr);
    if (row.caption) {
        EXPECT_EQ(captionOf(control), QString::fromUtf8(row.caption));
    }
    const QRect place = control->geometry();
    EXPECT_FALSE(place.isEmpty());
    EXPECT_TRUE(control->parentWidget()->rect().contains(place)) << "cut off by its frame or the window";
}

INSTANTIATE_TEST_SUITE_P(Table, BudgetControls,
    ::testing::Values(ControlRow { "Frame1", " Annual Income " }, ControlRow { "Frame2", " Annual Expenses " },
        ControlRow { "Label1", " Description of the source of income" },
        ControlRow { "Label2", " Description of the purpose for the expense" },
        ControlRow { "Label9", "Amount of payment" }, ControlRow { "Label11", " Amount to pay" },
        ControlRow { "Label10", "No. paymts each year" }, ControlRow { "Label12", "No. paymts each year" },
        ControlRow { "InIncDesc", nullptr }, ControlRow { "InIncAmt", nullptr }, ControlRow { "InExpFreq", nullptr },
        ControlRow { "AddIncome1", "&Add" }, ControlRow { "AddExpense2", "Ad&d" },
        ControlRow { "CorrectRec1", "&What If?" }, ControlRow { "CorrectRec2", "What &If?" },
        ControlRow { "DelRecord1", "D&elete" }, ControlRow { "DelRecord2", "De&lete" },
        ControlRow { "AddCorRec1", "Add C&hanged Record" }, ControlRow { "AddCorRec2", "Add C&hanged Record" },
        ControlRow { "Grid2", nullptr }, ControlRow { "Label3", " Total annual income" },
        ControlRow { "Label4", " Total annual expenses" }, ControlRow { "TotInc", "" }, ControlRow { "TotExp", "" },
        ControlRow { "Label13", " Show for period" }, ControlRow { "Label7", " Net Annual Balance" },
        ControlRow { "NetBalance", "" }, ControlRow { "Label5", " Sorted by" }, ControlRow { "Label14", "" },
        ControlRow { "ExitBudget", "E&xit to Menu" }, ControlRow { "Ptr2", "To &Printer" },
        ControlRow { "Help2", "Quick &Help" }, ControlRow { "FilOpen", "&Open File" },
        ControlRow { "FilSave", "&Save File" }, ControlRow { "HelpTxt", nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetWindowTest, OpensEmptyWithItsChoicesColoursAndGrids)
{
    EXPECT_EQ(shownTitle(), "Budget Calculations");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->size(), QSize(Twips(window, 9510), Twips(window, 6825)));
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(box("InExpAmt")->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(get("TotInc")->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(get("NetBalance")->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(get("HelpTxt")->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_FALSE(get("HelpTxt")->isVisible());
    EXPECT_FALSE(get("AddCorRec1")->isVisible());
    EXPECT_FALSE(get("AddCorRec2")->isVisible());
    EXPECT_EQ(box("InIncDesc")->maxLength(), 26);
    // The income amount takes ten typed characters (its shown value is never cut).
    box("InIncAmt")->setFocus();
    QTest::keyClicks(box("InIncAmt"), "123456789012");
    EXPECT_EQ(box("InIncAmt")->text(), "1234567890");
    box("InIncAmt")->clear();

    auto* period = get<QComboBox>("FreqPeriod");
    QStringList periods;
    for (int i = 0; i < period->count(); ++i)
        periods << period->itemText(i);
    EXPECT_EQ(periods,
        (QStringList {
            "       Weekly", "      Monthly", "    Bimonthly", "    Quarterly", "   Semiannual", "       Annual" }));
    EXPECT_EQ(period->currentText(), "       Annual");
    auto* sort = get<QComboBox>("SortBy");
    QStringList sorts;
    for (int i = 0; i < sort->count(); ++i)
        sorts << sort->itemText(i);
    EXPECT_EQ(sorts, (QStringList { "   Names A - Z", "   Names Z - A", "Amounts Hi-Lo", "Amounts Lo-Hi" }));
    EXPECT_EQ(sort->currentText(), "   Names A - Z");

    for (const char* name : { "Grid2", "Grid3" }) {
        EXPECT_EQ(gridRowCount(name), 12) << "headings and 11 blank rows";
        EXPECT_EQ(cell(name, 0, 0), "No.");
        EXPECT_EQ(cell(name, 0, 1), "Description");
        EXPECT_EQ(cell(name, 0, 2), "Amount");
        EXPECT_EQ(cell(name, 5, 1), "");
        auto* view = get<QTableView>(name);
        EXPECT_EQ(view->horizontalHeader()->height(), Twips(view, 300));
        EXPECT_EQ(view->columnWidth(1) - view->columnWidth(0), Twips(view, 555 + 1900) - Twips(view, 555 - 20));
        EXPECT_EQ(grid(name)->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
}

TEST_F(BudgetWindowTest, KeyboardAloneAddsARecordAndRedisplays)
{
    typeInto(box("InIncDesc"), "Salary");
    enter();
    EXPECT_EQ(window->focusWidget(), box("InIncAmt"));
    QTest::keyClicks(box("InIncAmt"), "3000");
    enter();
    EXPECT_EQ(window->focusWidget(), box("InIncFreq"));
    EXPECT_EQ(box("InIncAmt")->text(), "  3,000.00");
    QTest::keyClicks(box("InIncFreq"), "12");
    enter();
    EXPECT_EQ(window->focusWidget(), get("AddIncome1"));
    EXPECT_EQ(box("InIncFreq")->text(), "          12");
    enter();

    EXPECT_TRUE(messages.requests.empty());
    ASSERT_EQ(recordsShown("Grid2"), 1);
    EXPECT_EQ(cell("Grid2", 1, 0), "1");
    EXPECT_EQ(cell("Grid2", 1, 1), "Salary");
    EXPECT_EQ(cell("Grid2", 1, 2), " 36,000.00");
    EXPECT_EQ(grid("Grid2")->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(gridRowCount("Grid2"), 12);
    EXPECT_EQ(text("Label3"), " Total annual income");
    EXPECT_EQ(text("TotInc"), "  $36,000.00");
    EXPECT_EQ(text("TotExp"), "        $.00");
    EXPECT_EQ(text("NetBalance"), "  $36,000.00");
    EXPECT_EQ(box("InIncDesc")->text(), "");
    EXPECT_EQ(box("InIncAmt")->text(), "");
    EXPECT_EQ(box("InIncFreq")->text(), "");
    EXPECT_EQ(window->focusWidget(), box("InIncDesc")) << "focus after adding in the income frame";
    EXPECT_EQ(leavingQuestion(), unsavedQuestion()) << "the added record is not saved yet";
    EXPECT_EQ(savedAs("salary.bgt"), "1\r\n1,\"Salary\",36000,12\r\n0\r\n");
}

// Large amounts keep every digit in the grids, the totals and the balance.
TEST_F(BudgetWindowTest, LargeAmountsShowEveryDigit)
{
    addByKeyboard(true, "Lottery", "9999999999", "52");
    addByKeyboard(false, "Rent", "100000", "12");
    EXPECT_EQ(cell("Grid2", 1, 2).trimmed(), "519,999,999,948.00");
    EXPECT_EQ(cell("Grid3", 1, 2).trimmed(), "1,200,000.00");
    EXPECT_EQ(text("TotInc").trimmed(), "$519,999,999,948.00");
    EXPECT_EQ(text("TotExp").trimmed(), "$1,200,000.00");
    EXPECT_EQ(text("NetBalance").trimmed(), "$519,998,799,948.00");
    for (const char* name : { "Grid2", "Grid3" }) {
        const auto cut = test::CutCells(get<QTableView>(name));
        EXPECT_TRUE(cut.empty()) << name << ": " << (cut.empty() ? "" : cut.front());
    }
    for (const char* name : { "TotInc", "TotExp", "NetBalance" })
        EXPECT_TRUE(test::ShowsWholeText(get<QLabel>(name))) << name;
}

TEST_F(BudgetWindowTest, TypeOverEmptiesTheBoxEvenForARefusedKey)
{
    addByKeyboard(false, "Rent", "800", "12");
    const int beeps = BeepCount();
    typeInto(box("InExpAmt"), "45");
    box("InExpFreq")->setFocus();
    EXPECT_EQ(box("InExpAmt")->text(), "     45.00");
    // Back in the box without a click: the first key replaces the shown value.
    box("InExpAmt")->setFocus();
    QTest::keyClick(box("InExpAmt"), Qt::Key_X);
    EXPECT_EQ(box("InExpAmt")->text(), "") << "a refused first key still empties the box";
    EXPECT_EQ(BeepCount(), beeps + 1);
    QTest::keyClicks(box("InExpAmt"), "7a.5");
    EXPECT_EQ(box("InExpAmt")->text(), "7.5");
    EXPECT_EQ(BeepCount(), beeps + 2);

    // The description takes no double quote and is not emptied by it.
    box("InExpDesc")->setText("Phone");
    box("InExpDesc")->setFocus();
    QTest::keyClick(box("InExpDesc"), '"');
    EXPECT_EQ(box("InExpDesc")->text(), "Phone");
    QTest::keyClicks(box("InExpDesc"), "Gas");
    EXPECT_EQ(box("InExpDesc")->text(), "Gas");
}

TEST_F(BudgetWindowTest, IncompleteEntriesAreRefusedWithTheHelpMessage)
{
    struct Case {
        const char* description;
        const char* amount;
        const char* payments;
        const char* amountShown; // once the boxes are left
        const char* paymentsShown;
    };
    for (const Case& c : { Case { "", "5", "12", "      5.00", "          12" },
             Case { "Food", "0.004", "12", "       .00", "          12" }, Case { "Food", "5", "", "      5.00", "" },
             Case { "Food", "5", "0", "      5.00", "            " } }) {
        messages.requests.clear();
        typeInto(box("InExpDesc"), c.description);
        typeInto(box("InExpAmt"), c.amount);
        typeInto(box("InExpFreq"), c.payments);
        click("AddExpense2");
        EXPECT_TRUE(lastMessageIs(" Not complete. All three boxes must have data.", "Help")) << c.amount;
        EXPECT_EQ(box("InExpAmt")->text(), c.amountShown) << "an amount that reads back as 0 is incomplete";
        EXPECT_EQ(box("InExpFreq")->text(), c.paymentsShown) << c.payments;
        EXPECT_EQ(recordsShown("Grid3"), 0);
        EXPECT_EQ(text("TotExp"), "");
        box("InExpDesc")->clear();
        box("InExpAmt")->clear();
        box("InExpFreq")->clear();
    }
}

TEST_F(BudgetWindowTest, WhatIfLoadsTheRecordAndAddChangedRecordStoresIt)
{
    addByKeyboard(true, "Dividends", "100", "3");
    ASSERT_EQ(cell("Grid2", 1, 2), "    300.00");
    QString question;
    answerPrompt("1", &question);
    click("CorrectRec1");
    EXPECT_EQ(question, " Type in record        number to change");
    EXPECT_EQ(box("InIncDesc")->text(), "Dividends");
    EXPECT_EQ(box("InIncAmt")->text(), "    100.00");
    EXPECT_EQ(box("InIncFreq")->text(), "           3");
    for (const char* hidden : { "AddIncome1", "CorrectRec1", "DelRecord1" })
        EXPECT_FALSE(get(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(get("AddCorRec1")->isVisible());
    EXPECT_TRUE(get("AddExpense2")->isVisible()) << "the other frame stays in normal mode";

    // Type over the amount; the Enter chain ends on Add Changed Record.
    box("InIncAmt")->setFocus();
    QTest::keyClicks(box("InIncAmt"), "120");
    enter();
    EXPECT_EQ(box("InIncAmt")->text(), "    120.00");
    enter();
    EXPECT_EQ(window->focusWidget(), get("AddCorRec1"));
    enter();
    EXPECT_EQ(recordsShown("Grid2"), 1);
    EXPECT_EQ(cell("Grid2", 1, 2), "    360.00");
    EXPECT_TRUE(get("AddIncome1")->isVisible());
    EXPECT_FALSE(get("AddCorRec1")->isVisible());
    EXPECT_EQ(window->focusWidget(), box("InIncDesc"));
    EXPECT_EQ(savedAs("dividends.bgt"), "1\r\n1,\"Dividends\",360,3\r\n0\r\n");
}

// Whatever amount is typed, the box then shows what the record is made of:
// the shown text reads back to the amount stored, every digit kept.
TEST_F(BudgetWindowTest, TheAmountBoxShowsTheAmountItStores)
{
    int records = 0;
    std::map<std::string, std::string> shownFor; // description: the box's text
    for (const char* typed : { "12345678901234.5678", "1.239", "0.005", "99.995", "1234567.8949", "250" }) {
        const std::string description = "Boat " + std::string(typed);
        typeInto(box("InExpDesc"), QString::fromStdString(description));
        enter();
        QTest::keyClicks(window->focusWidget(), typed);
        enter();
        shownFor[description] = box("InExpAmt")->text().toStdString();
        QTest::keyClicks(window->focusWidget(), "1");
        enter();
        enter();
        ASSERT_EQ(recordsShown("Grid3"), ++records) << typed;
    }
    // The saved file holds each amount as stored, once a year: it is what the box showed.
    const std::optional<BudgetData> saved = ReadBudgetText(savedAs("boats.bgt"));
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->expenses.count(), records);
    for (const BudgetRecord& record : saved->expenses.records()) {
        const std::string& shown = shownFor[record.Description];
        EXPECT_EQ(CaptureNumber(shown, "$"), record.AnnualAmount)
            << record.Description << " shown as '" << shown << "'";
    }
    // The grid shows the long amount whole, as the box did.
    QStringList amounts;
    for (int row = 1; row <= records; ++row)
        amounts << cell("Grid3", row, 2).trimmed();
    EXPECT_TRUE(amounts.contains("12,345,678,901,234.57")) << amounts.join(" | ").toStdString();
}

TEST_F(BudgetWindowTest, WhatIfOfAThirdStoredUnchangedGivesNinetyNinePointNineNineNineNine)
{
    // 100 a year in three payments.
    writeFile("third.bgt", "1\r\n1,\"Interest\",100,3\r\n0\r\n");
    open("third.bgt");
    answerPrompt("1");
    click("CorrectRec1");
    click("AddCorRec1");
    ASSERT_EQ(recordsShown("Grid2"), 1);
    EXPECT_EQ(cell("Grid2", 1, 1), "Interest");
    EXPECT_EQ(savedAs("third.bgt"), "1\r\n1,\"Interest\",99.9999,3\r\n0\r\n");
}

TEST_F(BudgetWindowTest, WhatIfKeepsAFilesWholeDescriptionUntilTheBoxIsEdited)
{
    // Longer than the 26-character box, and one in the Windows code page.
    const std::string longer = "Rental income, upstairs flat and garage";
    const std::string codePage = "Caf\xE9 cr\xE8me \x80 5";
    writeFile("hand.bgt",
        QByteArray::fromStdString("2\r\n1,\"" + longer + "\",1200,12\r\n2,\"" + codePage + "\",60,12\r\n0\r\n"));
    open("hand.bgt");
    EXPECT_EQ(cell("Grid2", 1, 1), QString::fromUtf8("Café crème € 5"));
    EXPECT_EQ(cell("Grid2", 2, 1), QString::fromStdString(longer));

    answerPrompt("2");
    click("CorrectRec1");
    EXPECT_EQ(box("InIncDesc")->text(), QString::fromStdString(longer.substr(0, 26)));
    click("AddCorRec1");
    EXPECT_EQ(cell("Grid2", 2, 1), QString::fromStdString(longer)) << "an unedited box keeps the whole text";

    answerPrompt("1");
    click("CorrectRec1");
    EXPECT_EQ(box("InIncDesc")->text(), QString::fromUtf8("Café crème € 5"));
    click("AddCorRec1");
    EXPECT_EQ(cell("Grid2", 1, 1), QString::fromUtf8("Café crème € 5"));
    EXPECT_EQ(savedAs("hand.bgt"), "2\r\n1,\"" + codePage + "\",60,12\r\n2,\"" + longer + "\",1200,12\r\n0\r\n")
        << "both kept whole, in their bytes";

    // An edited box is what is stored.
    answerPrompt("2");
    click("CorrectRec1");
    box("InIncDesc")->setFocus();
    box("InIncDesc")->selectAll();
    QTest::keyClicks(box("InIncDesc"), "Rent");
    click("AddCorRec1");
    EXPECT_EQ(cell("Grid2", 2, 1), "Rent");
    EXPECT_EQ(savedAs("hand.bgt"), "2\r\n1,\"" + codePage + "\",60,12\r\n2,\"Rent\",1200,12\r\n0\r\n");
}

TEST_F(BudgetWindowTest, PendingChangeStaysWithItsRecordThroughResortAndTheOtherFrame)
{
    writeFile("three.bgt",
        "3\r\n1,\"Alpha\",100,1\r\n2,\"Bravo\",200,1\r\n3,\"Charlie\",300,1\r\n"
        "2\r\n1,\"Rent\",900,1\r\n2,\"Food\",50,1\r\n");
    open("three.bgt");
    answerPrompt("1");
    click("CorrectRec1"); // Alpha, number 1 under Names A - Z
    ASSERT_EQ(box("InIncDesc")->text(), "Alpha");

    choose("SortBy", "Amounts Hi-Lo"); // Alpha is now number 3, Charlie number 1
    ASSERT_EQ(cell("Grid2", 1, 1), "Charlie");
    answerPrompt("2");
    click("DelRecord2"); // SelectedRecord 2 in the other frame, a redisplay renumbers both
    ASSERT_EQ(recordsShown("Grid3"), 1);
    answerPrompt("1");
    click("CorrectRec2");
    ASSERT_EQ(box("InExpDesc")->text(), cell("Grid3", 1, 1));

    box("InIncAmt")->setFocus();
    QTest::keyClicks(box("InIncAmt"), "150");
    click("AddCorRec1");
    ASSERT_EQ(recordsShown("Grid2"), 3);
    EXPECT_EQ(amountShownFor("Grid2", "Alpha"), "150.00");
    EXPECT_EQ(amountShownFor("Grid2", "Bravo"), "200.00");
    EXPECT_EQ(amountShownFor("Grid2", "Charlie"), "300.00");
    EXPECT_EQ(cell("Grid2", 2, 1), "Bravo");
    EXPECT_TRUE(get("AddCorRec2")->isVisible()) << "the expense change is still pending";
}

TEST_F(BudgetWindowTest, DeleteAsksConfirmsRenumbersAndKeepsFocusInItsFrame)
{
    addByKeyboard(false, "Rent", "800", "12");
    addByKeyboard(false, "Food", "100", "52");
    addByKeyboard(false, "Phone", "45", "12");
    ASSERT_EQ(recordsShown("Grid3"), 3);
    EXPECT_EQ(cell("Grid3", 2, 1), "Phone");

    // Cancel at the confirmation deletes nothing.
    messages.answers.push_back(MsgResult::Cancel);
    QString question;
    answerPrompt("2", &question);
    click("DelRecord2");
    EXPECT_EQ(question, " Type in record        number to delete");
    EXPECT_TRUE(lastMessageIs("Are you sure you wish to delete record  2", "Help"));
    EXPECT_EQ(messages.last().buttons, MsgButtons::OkCancel);
    EXPECT_EQ(recordsShown("Grid3"), 3);
    EXPECT_EQ(cell("Grid3", 2, 1), "Phone");

    answerPrompt("2");
    click("DelRecord2");
    ASSERT_EQ(recordsShown("Grid3"), 2);
    EXPECT_EQ(cell("Grid3", 1, 1), "Food");
    EXPECT_EQ(cell("Grid3", 2, 0), "2");
    EXPECT_EQ(cell("Grid3", 2, 1), "Rent");
    EXPECT_EQ(gridRowCount("Grid3"), 13);
    EXPECT_EQ(window->focusWidget(), box("InExpDesc"));

    // The next prompt, from What If?, asks the change question again.
    answerPrompt("", &question);
    click("CorrectRec2");
    EXPECT_EQ(question, " Type in record        number to change");
}

struct PromptRow {
    const char* name;
    const char* button;
    const char* typed;
    const char* message; // nullptr: nothing happens
};

class RecordPromptAnswers : public BudgetWindowTest, public ::testing::WithParamInterface<PromptRow> { };

TEST_P(RecordPromptAnswers, EmptyListsNoneAndNumbersAboveTheCount)
{
    const PromptRow& row = GetParam();
    if (row.typed) {
        addByKeyboard(true, "Salary", "3000", "12");
        addByKeyboard(false, "Rent", "800", "12");
        answerPrompt(row.typed);
    }
    messages.requests.clear();
    click(row.button);
    if (row.message) {
        EXPECT_TRUE(lastMessageIs(row.message, "Help"))
            << (messages.requests.empty() ? "" : messages.last().text.toStdString());
    } else {
        EXPECT_TRUE(messages.requests.empty());
    }
    EXPECT_EQ(recordsShown("Grid2") + recordsShown("Grid3"), row.typed ? 2 : 0);
    EXPECT_TRUE(get("AddIncome1")->isVisible());
    EXPECT_TRUE(get("AddExpense2")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Answers, RecordPromptAnswers,
    ::testing::Values(PromptRow { "ChangeOnEmptyIncome", "CorrectRec1", nullptr, " No records to change " },
        PromptRow { "ChangeOnEmptyExpenses", "CorrectRec2", nullptr, " No records to change " },
        PromptRow { "DeleteOnEmptyIncomeHasATrailingBlank", "DelRecord1", nullptr, " No records to delete " },
        PromptRow { "DeleteOnEmptyExpensesHasNone", "DelRecord2", nullptr, " No records to delete" },
        PromptRow { "CancelDoesNothing", "CorrectRec1", "", nullptr },
        PromptRow { "ZeroDoesNothing", "DelRecord2", "0", nullptr },
        PromptRow { "AboveTheCountForChange", "CorrectRec2", "2", " Record Number does not exist." },
        PromptRow { "AboveTheCountForDelete", "DelRecord1", "7", " Record Number does not exist." },
        PromptRow { "BeyondSixteenBits", "DelRecord1", "99999999", " Record Number does not exist." }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetWindowTest, PeriodAndSortChoicesRedisplayBothListsAndTheBalanceTurnsRed)
{
    // With both lists empty a new period changes no caption.
    choose("FreqPeriod", "      Monthly");
    EXPECT_EQ(text("Label3"), " Total annual income");
    EXPECT_EQ(text("TotInc"), "");

    addByKeyboard(true, "Salary", "100", "12");
    addByKeyboard(false, "Rent", "60", "12");
    addByKeyboard(false, "Car", "40.01", "12");
    EXPECT_EQ(text("NetBalance"), "       $-.12");
    EXPECT_EQ(get("NetBalance")->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    choose("FreqPeriod", "       Weekly");
    EXPECT_EQ(cell("Grid2", 1, 2), "     23.08");
    EXPECT_EQ(text("Label3"), " Total weekly income");
    EXPECT_EQ(text("Label4"), " Total weekly expense");
    EXPECT_EQ(text("TotInc"), "      $23.08");
    EXPECT_EQ(text("NetBalance"), "       $-.12") << "the balance stays annual";

    choose("SortBy", "Amounts Hi-Lo");
    EXPECT_EQ(cell("Grid3", 1, 1), "Rent");
    choose("SortBy", "   Names A - Z");
    EXPECT_EQ(cell("Grid3", 1, 1), "Car");
    EXPECT_EQ(cell("Grid3", 1, 0), "1");

    // Typed keys do not edit the drop-downs.
    const int beeps = BeepCount();
    get("FreqPeriod")->setFocus();
    QTest::keyClick(get("FreqPeriod"), Qt::Key_A);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(get<QComboBox>("FreqPeriod")->currentText(), "       Weekly");

    // A balance of exactly zero is black.
    answerPrompt("1");
    click("DelRecord2");
    answerPrompt("1");
    click("CorrectRec2");
    box("InExpAmt")->setFocus();
    QTest::keyClicks(box("InExpAmt"), "100"); // Rent becomes 1200 a year, as the salary
    click("AddCorRec2");
    EXPECT_EQ(text("NetBalance"), "        $.00");
    EXPECT_EQ(get("NetBalance")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(BudgetWindowTest, QuickHelpTogglesTheReadOnlyHelpText)
{
    click("Help2");
    auto* help = get<QPlainTextEdit>("HelpTxt");
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(text("Help2"), "Close &Help");
    EXPECT_EQ(window->focusWidget(), help);
    const QString shown = help->toPlainText();
    EXPECT_TRUE(shown.startsWith("Background Color: Input boxes are yellow, records white and results green.\n\n"));
    EXPECT_TRUE(shown.endsWith(QString(25, ' ') + "End"));
    const int beeps = BeepCount();
    QTest::keyClick(help, Qt::Key_Z);
    EXPECT_EQ(help->toPlainText(), shown);
    EXPECT_EQ(BeepCount(), beeps + 1);
    click("Help2");
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(text("Help2"), "Quick &Help");
}

TEST_F(BudgetWindowTest, AFullListRefusesTheNextAddNamingItsFirstRecord)
{
    std::string file = "500\r\n";
    for (int i = 1; i <= 500; ++i)
        file += std::to_string(i) + ",\"Source " + std::to_string(1000 + i) + "\",12,12\r\n";
    file += "0\r\n";
    writeFile("full.bgt", QByteArray::fromStdString(file));
    open("full.bgt");
    ASSERT_EQ(recordsShown("Grid2"), 500);
    EXPECT_EQ(gridRowCount("Grid2"), 511);
    addByKeyboard(true, "One more", "5", "1");
    EXPECT_TRUE(lastMessageIs("Wrong entry: Source 1001", "Entry Error"));
    EXPECT_EQ(recordsShown("Grid2"), 500);
    EXPECT_EQ(amountShownFor("Grid2", "One more"), "no such row");
}

TEST_F(BudgetWindowTest, SaveWritesTheFileAndLeavingThenAsksNothing)
{
    addByKeyboard(true, "Salary", "3000", "12");
    addByKeyboard(true, "Interest, savings", "30", "4");
    addByKeyboard(false, "Rent", "800", "12");
    test::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Save As");
        EXPECT_EQ(Find<QPushButton>(dialog, "DlgButton(0)")->text(), "&Save");
        Find<QLineEdit>(dialog, "TextBox")->setText("MyPlan.BGT");
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    click("FilSave");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(readFile("myplan.bgt").toStdString(),
        "2\r\n1,\"Interest, savings\",120,4\r\n2,\"Salary\",36000,12\r\n"
        "1\r\n1,\"Rent\",9600,12\r\n");
    EXPECT_EQ(nextFileDialog("FilSave").second, "myplan.bgt") << "the next Save As proposes the name written";
    EXPECT_TRUE(messages.requests.empty());
    click("ExitBudget");
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_TRUE(menu.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(BudgetWindowTest, TheDialogReopensWhereTheLastEndedProposingTheBudgetsName)
{
    addByKeyboard(true, "Salary", "3000", "12");
    QDir(dir.path()).mkdir("sub");
    save("sub/Year.BGT");
    ASSERT_EQ(readFile("sub/year.bgt").left(2), "1\r");
    const std::string sub = QDir::toNativeSeparators(path("sub")).toStdString();
    EXPECT_EQ(nextFileDialog("FilOpen"), std::make_pair(sub, std::string("year.bgt")));
    // That dialog was cancelled, but Save As opens beside the budget's own file.
    EXPECT_EQ(nextFileDialog("FilSave"), std::make_pair(sub, std::string("year.bgt")));
}

TEST_F(BudgetWindowTest, CancelledOrFailedSaveKeepsTheExitQuestion)
{
    addByKeyboard(true, "Salary", "3000", "12");
    cancelFileDialog();
    click("FilSave");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(messages.requests.empty());
    ASSERT_EQ(leavingQuestion(), unsavedQuestion()) << "a cancelled save wrote nothing";
    messages.requests.clear();

    save("nosuchdir/plan.bgt");
    // Named with the folder the dialog was in (the cancel left none chosen).
    EXPECT_TRUE(messages.last().text.startsWith('/')) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.endsWith("/nosuchdir/plan.bgt could not be saved: No such file or directory."))
        << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().title, "Saving Error");
    EXPECT_EQ(recordsShown("Grid2"), 1);

    // Leaving still asks, the budget unnamed; Yes goes back to the budget, No leaves.
    messages.requests.clear();
    messages.answers = { MsgResult::Yes };
    click("ExitBudget");
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, " file in memory will be erased. Do you want to go back and save it to Disk?.");
    EXPECT_EQ(messages.last().title, "Changed File in Memory");
    EXPECT_EQ(messages.last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(menu.isVisible());
    messages.answers = { MsgResult::No };
    click("ExitBudget");
    EXPECT_TRUE(menu.isVisible());
}

// A name that cannot name a file gets the bad-name message; a good name that
// could not be written names the file and the system's reason. Either way
// the budget stays marked unsaved and nothing is left on the disk.
struct SaveFailure {
    const char* name;
    std::string typed;
    bool badName;
    const char* reason;
    std::function<void(const QString& dir)> prepare;
    unsigned long diskBytes = 0; // a file-size limit: the disk fills part-way
};

class BudgetSaveFailures : public BudgetWindowTest, public ::testing::WithParamInterface<SaveFailure> { };

TEST_P(BudgetSaveFailures, SayWhatFailedAndKeepTheBudgetUnsaved)
{
    const SaveFailure& row = GetParam();
    if (row.prepare)
        row.prepare(dir.path());
    if (std::string(row.name) == "ReadOnlyFolder" && QFileInfo(QDir(dir.path()).filePath("locked")).isWritable())
        GTEST_SKIP() << "the user can write anywhere (root)";
    addByKeyboard(true, "Salary, a description long enough to fill the disk", "3000", "12");
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        std::optional<test::FileSizeLimit> limit;
        if (row.diskBytes)
            limit.emplace(row.diskBytes);
        save(QString::fromStdString(row.typed));
    }
    ASSERT_FALSE(messages.requests.empty());
    const QString fileName = QString::fromStdString(row.typed).section('/', -1).toLower();
    const QString expected = row.badName
        ? fileName + " Bad filename, must be in the form MYFILE.BGT"
        : QDir(dir.path())
                .filePath(QString::fromStdString(row.typed).section('/', 0, -2).isEmpty()
                        ? fileName
                        : QString::fromStdString(row.typed).section('/', 0, -2) + "/" + fileName)
            + " could not be saved: " + row.reason + ".";
    EXPECT_EQ(messages.last().text, expected);
    EXPECT_EQ(messages.last().title, "Saving Error");
    EXPECT_EQ(recordsShown("Grid2"), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
        << "no file, partial or temporary, is left";
    EXPECT_EQ(leavingQuestion(), unsavedQuestion()) << "still unsaved, and not named after the failed file";
}

INSTANTIATE_TEST_SUITE_P(Saves, BudgetSaveFailures,
    ::testing::Values(
        SaveFailure { "MissingFolder", "nosuchdir/plan.bgt", false, "No such file or directory", nullptr },
        SaveFailure { "FullDisk", "plan.bgt", false, "File too large", nullptr, 40 },
        SaveFailure { "ReadOnlyFolder", "locked/plan.bgt", false, "Permission denied",
            [](const QString& dir) {
                QDir(dir).mkdir("locked");
                QFile::setPermissions(QDir(dir).filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
            } },
        SaveFailure { "NameTooLong", std::string(300, 'n') + ".bgt", true, "", nullptr },
        SaveFailure { "NameOfAFolder", "taken.bgt", false, "a folder has that name",
            [](const QString& dir) { QDir(dir).mkdir("taken.bgt"); } },
        SaveFailure { "ReadOnlyFile", "kept.bgt", false, "the file is read-only",
            [](const QString& dir) {
                QFile file(QDir(dir).filePath("kept.bgt"));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.close();
                file.setPermissions(QFile::ReadOwner | QFile::ReadGroup);
            } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetWindowTest, SaveWithNothingToSaveSaysSo)
{
    click("FilSave");
    EXPECT_TRUE(lastMessageIs("No Records to Save", "Help"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(leavesWithoutAQuestion());
}

TEST_F(BudgetWindowTest, OpenReplacesTheBudgetNamesItAndLeavesItSaved)
{
    writeFile("plan.bgt", "2\r\n1,\"Salary\",36000,12\r\n2,\"Interest, savings\",120,4\r\n1\r\n1,\"Rent\",9600,12\r\n");
    test::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Open");
        EXPECT_EQ(Find<QPushButton>(dialog, "DlgButton(0)")->text(), "&Open");
        Find<QLineEdit>(dialog, "TextBox")->setText("plan.bgt");
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    click("FilOpen");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(cell("Grid2", 1, 1), "Interest, savings") << "sorted by name on the redisplay";
    EXPECT_EQ(cell("Grid2", 2, 2), " 36,000.00");
    EXPECT_EQ(text("NetBalance"), "  $26,520.00");
    EXPECT_EQ(shownTitle(), "Budget Calculations - plan.bgt");
    EXPECT_EQ(nextFileDialog("FilSave").second, "plan.bgt") << "Save As proposes the name opened";

    // Opening, a period and an order choice, printing: nothing a save would write differently.
    choose("FreqPeriod", "       Weekly");
    choose("SortBy", "Amounts Hi-Lo");
    test::ReportRecorder recorder;
    test::WhenModal([](QWidget* dialog) { QTest::mouseClick(Find<QPushButton>(dialog, "Acept"), Qt::LeftButton); });
    click("Ptr2");
    ASSERT_EQ(recorder.opened, 1);
    EXPECT_FALSE(window->isWindowModified());
    messages.requests.clear();
    window->close();
    EXPECT_TRUE(messages.requests.empty()) << "the frame's close button asks nothing either";
    EXPECT_TRUE(menu.isVisible());
}

// A file that cannot be read leaves the budget in memory, its name and its
// mark as they were.
struct OpenFailure {
    const char* name;
    const char* file;
    const char* content;
    bool goneMeanwhile; // chosen while still a file, then removed
    bool folderMeanwhile; // and a folder made in its place
};

class BudgetOpenFailures : public BudgetWindowTest, public ::testing::WithParamInterface<OpenFailure> { };

TEST_P(BudgetOpenFailures, KeepTheBudgetItsNameAndItsMark)
{
    const OpenFailure& row = GetParam();
    addByKeyboard(true, "Salary", "3000", "12");
    save("kept.bgt");
    const QStringList before = shownBudget();
    writeFile(row.file, row.content);
    messages.requests.clear();
    // Files the dialog would not offer (one gone, one made a folder since)
    // are chosen while they are still files.
    test::WhenModal([this, &row](QWidget* dialog) {
        Find<QLineEdit>(dialog, "TextBox")->setText(row.file);
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible()) << "was chosen";
        if (row.goneMeanwhile)
            QFile::remove(path(row.file));
        if (row.folderMeanwhile)
            QDir(dir.path()).mkdir(row.file);
    });
    click("FilOpen");
    test::Activate(window);
    // The message names the file that could not be read.
    EXPECT_TRUE(lastMessageIs(
        "File not found or wrong format. Check Filename and/or Directory\n" + QDir::toNativeSeparators(path(row.file)),
        "Load File"));
    EXPECT_EQ(shownBudget(), before);
    EXPECT_EQ(nextFileDialog("FilSave").second, "kept.bgt") << "Save As still proposes the saved name";
    EXPECT_TRUE(leavesWithoutAQuestion()) << "still saved";
}

INSTANTIATE_TEST_SUITE_P(Opens, BudgetOpenFailures,
    ::testing::Values(OpenFailure { "Truncated", "bad.bgt", "1\r\n1,\"Truncated", false, false },
        OpenFailure { "TooManyRecords", "big.bgt", "501\r\n0\r\n", false, false },
        OpenFailure { "GoneMeanwhile", "missing.bgt", "0\r\n0\r\n", true, false },
        OpenFailure { "FolderMeanwhile", "folder.bgt", "0\r\n0\r\n", true, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetWindowTest, CancelledOpenStillRedisplaysAndLeavesTheBudgetSaved)
{
    addByKeyboard(true, "Salary", "3000", "12");
    save("plan.bgt");
    cancelFileDialog();
    click("FilOpen");
    EXPECT_EQ(recordsShown("Grid2"), 1);
    EXPECT_EQ(cell("Grid2", 1, 1), "Salary");
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_EQ(shownTitle(), "Budget Calculations - plan.bgt") << "the saved name kept";
    EXPECT_TRUE(leavesWithoutAQuestion());
}

TEST_F(BudgetWindowTest, OpeningInChangeModeEndsTheChangeOfTheReplacedBudget)
{
    addByKeyboard(true, "Salary", "3000", "12");
    answerPrompt("1");
    click("CorrectRec1");
    ASSERT_TRUE(get("AddCorRec1")->isVisible());
    writeFile("other.bgt", "1\r\n1,\"Pension\",12000,12\r\n0\r\n");
    messages.answers = { MsgResult::No }; // do not go back to save the budget
    open("other.bgt");
    EXPECT_FALSE(get("AddCorRec1")->isVisible());
    EXPECT_TRUE(get("AddIncome1")->isVisible());
    EXPECT_EQ(cell("Grid2", 1, 1), "Pension");
}

TEST_F(BudgetWindowTest, OpenOverUnsavedRecordsAsksFirst)
{
    addByKeyboard(true, "Salary", "3000", "12");
    writeFile("other.bgt", "1\r\n1,\"Pension\",12000,12\r\n0\r\n");
    // Yes: back to the budget, no dialog, nothing replaced. The dialog's
    // watcher waits for the No below.
    bool dialogShown = false;
    test::WhenModal([&dialogShown](QWidget* dialog) {
        dialogShown = true;
        Find<QLineEdit>(dialog, "TextBox")->setText("other.bgt");
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    messages.answers = { MsgResult::Yes };
    click("FilOpen");
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, unsavedQuestion());
    EXPECT_EQ(messages.last().title, "Changed File in Memory");
    EXPECT_EQ(messages.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(cell("Grid2", 1, 1), "Salary");
    EXPECT_TRUE(window->isWindowModified());
    // No: the dialog opens and the file replaces the budget.
    messages.answers = { MsgResult::No };
    click("FilOpen");
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(cell("Grid2", 1, 1), "Pension");
    EXPECT_FALSE(window->isWindowModified());
    messages.requests.clear();
    // A budget as saved is replaced without a question.
    writeFile("third.bgt", "0\r\n1\r\n1,\"Rent\",9600,12\r\n");
    open("third.bgt");
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_EQ(cell("Grid3", 1, 1), "Rent");
    EXPECT_EQ(recordsShown("Grid2"), 0) << "the income of the budget replaced is gone";
}

TEST_F(BudgetWindowTest, SaveAsOntoAnotherFileAsksToReplaceIt)
{
    writeFile("other.bgt", "old");
    addByKeyboard(true, "Salary", "3000", "12");
    // No goes back to the dialog, where the save is cancelled: nothing written.
    int dialogs = 0;
    test::WhenModal([&dialogs](QWidget* dialog) {
        ++dialogs;
        Find<QLineEdit>(dialog, "TextBox")->setText("other.bgt");
        test::WhenModal([&dialogs](QWidget* again) {
            ++dialogs;
            QTest::mouseClick(Find<QPushButton>(again, "DlgButton(1)"), Qt::LeftButton);
        });
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    messages.answers = { MsgResult::No };
    click("FilSave");
    EXPECT_EQ(dialogs, 2);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, "other.bgt already exists. Do you want to replace it?");
    EXPECT_EQ(messages.last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(readFile("other.bgt"), "old");
    EXPECT_TRUE(window->isWindowModified());

    // Yes replaces it (the cancelled dialog left the folder to the start folder).
    folder.directory = QDir::toNativeSeparators(dir.path() + "/").toStdString();
    messages.requests.clear();
    messages.answers = { MsgResult::Yes };
    save("other.bgt");
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(readFile("other.bgt").startsWith("1\r\n1,\"Salary\""));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(shownTitle(), "Budget Calculations - other.bgt");

    // The budget's own file is saved again without the question.
    addByKeyboard(false, "Rent", "800", "12");
    EXPECT_EQ(shownTitle(), "Budget Calculations - other.bgt*");
    messages.requests.clear();
    save("other.bgt");
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_TRUE(readFile("other.bgt").endsWith("1\r\n1,\"Rent\",9600,12\r\n"));
    EXPECT_EQ(shownTitle(), "Budget Calculations - other.bgt");
}

TEST_F(BudgetWindowTest, UndoAndRedoOfRecordChangesCarryTheMark)
{
    addByKeyboard(true, "Salary", "3000", "12");
    save("plan.bgt");
    addByKeyboard(false, "Rent", "800", "12");
    answerPrompt("1");
    click("DelRecord1");
    ASSERT_EQ(recordsShown("Grid2"), 0);
    EXPECT_TRUE(window->isWindowModified());

    // From a box being typed in, as from anywhere in the window.
    QLineEdit* description = box("InExpDesc");
    typeInto(description, "Ga");
    QTest::keyClick(description, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell("Grid2", 1, 1), "Salary") << "the delete undone";
    QTest::keyClick(window->focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(recordsShown("Grid3"), 0) << "the add undone";
    EXPECT_EQ(cell("Grid3", 1, 1), "");
    EXPECT_EQ(text("TotExp"), "        $.00");
    EXPECT_FALSE(window->isWindowModified()) << "back to the file saved";
    EXPECT_TRUE(leavingQuestion().isEmpty());
}

TEST_F(BudgetWindowTest, RedoComesBackAfterUndoAndTheMarkWithIt)
{
    addByKeyboard(false, "Rent", "800", "12");
    addByKeyboard(false, "Gas", "60", "12");
    QTest::keyClick(window->focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(recordsShown("Grid3"), 1);
    EXPECT_EQ(cell("Grid3", 1, 1), "Rent");
    QTest::keyClick(window->focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(recordsShown("Grid3"), 2);
    EXPECT_EQ(cell("Grid3", 1, 1), "Gas");
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(text("TotExp"), "  $10,320.00");
}

TEST_F(BudgetWindowTest, DoubleClickLoadsTheRowAndDeleteAsksNamingIt)
{
    addByKeyboard(false, "Rent", "800", "12");
    addByKeyboard(false, "Gas", "60", "12");
    auto* grid = get<QTableView>("Grid3");
    const QRect second = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(box("InExpDesc")->text(), "Rent") << "no prompt: the row said which";
    EXPECT_EQ(box("InExpAmt")->text(), "    800.00");
    EXPECT_TRUE(get("AddCorRec2")->isVisible());
    EXPECT_TRUE(messages.requests.empty());
    // A double click below the records loads nothing.
    const QPoint blank = grid->visualRect(grid->model()->index(5, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, blank);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, blank);
    EXPECT_EQ(box("InExpDesc")->text(), "Rent");

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    messages.answers = { MsgResult::Cancel };
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text, "Are you sure you wish to delete record  1, \"Gas\"?");
    EXPECT_EQ(messages.last().buttons, MsgButtons::OkCancel);
    EXPECT_EQ(recordsShown("Grid3"), 2);
    messages.answers = { MsgResult::Ok };
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(recordsShown("Grid3"), 1);
    EXPECT_EQ(cell("Grid3", 1, 1), "Rent");
}

// The largest figures the boxes take show whole, without a sideways scroll.
struct WideFigure {
    const char* name;
    bool income;
    const char* amount;
    const char* payments;
    const char* shown;
};

class BudgetWideFigures : public BudgetWindowTest, public ::testing::WithParamInterface<WideFigure> { };

TEST_P(BudgetWideFigures, ShowWholeInTheGrid)
{
    const WideFigure& row = GetParam();
    addByKeyboard(row.income, "A description of twenty-six", row.amount, row.payments);
    const char* name = row.income ? "Grid2" : "Grid3";
    ASSERT_EQ(cell(name, 1, 2), row.shown);
    auto* grid = get<QTableView>(name);
    QCoreApplication::processEvents();
    const QFontMetrics metrics(grid->font());
    EXPECT_GE(grid->columnWidth(2), metrics.horizontalAdvance(row.shown)) << "the figure fits its column";
    EXPECT_LE(grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2), grid->viewport()->width())
        << "no sideways scrolling";
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Figures, BudgetWideFigures,
    ::testing::Values(WideFigure { "IncomeBoxFull", true, "99999999", "12", "1,199,999,988.00" },
        WideFigure { "IncomeBoxAllNines", true, "9999999999", "99", "989,999,999,901.00" },
        WideFigure { "ExpenseNearTheMoneyLimit", false, "9316537410964", "99", "922,337,203,685,436.00" }),
    [](const auto& info) { return std::string(info.param.name); });

// The budgets opened or saved last, kept in a list file of their own.
TEST_F(BudgetWindowTest, RecentFilesListWhatWasOpenedOrSavedAndDropTheMissing)
{
    const QString list = path("Recent.lst");
    RecentFiles::SetPlace(list);
    writeFile("plan.bgt", "1\r\n1,\"Salary\",36000,12\r\n0\r\n");
    writeFile("plan.mtg", "not a budget");
    open("plan.bgt");
    addByKeyboard(false, "Rent", "800", "12");
    save("second.bgt");
    EXPECT_EQ(RecentFiles::Paths({ "bgt" }), (QStringList { path("second.bgt"), path("plan.bgt") }));
    RecentFiles::Add(path("plan.mtg"));
    EXPECT_EQ(RecentFiles::Paths({ "bgt" }).size(), 2) << "a plan is not offered to the budget";
    EXPECT_EQ(RecentFiles::Paths().first(), path("plan.mtg"));

    // Chosen from the menu: the first goes back to the top, a missing one is
    // taken off the list with a message naming it.
    QFile::remove(path("second.bgt"));
    QMenu menu;
    QStringList opened;
    RecentFiles::FillMenu(&menu, window, { "bgt" }, [&opened](const QString& file) { opened << file; });
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_TRUE(menu.actions()[0]->text().startsWith("&1 second.bgt"));
    menu.actions()[1]->trigger();
    EXPECT_EQ(opened, QStringList { path("plan.bgt") });
    messages.requests.clear();
    menu.actions()[0]->trigger();
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().text,
        QDir::toNativeSeparators(path("second.bgt"))
            + " is no longer there (moved, renamed or deleted), so it was taken off the recent files.");
    EXPECT_EQ(RecentFiles::Paths({ "bgt" }), QStringList { path("plan.bgt") });

    // The window's own Open Recent asks first over unsaved records.
    addByKeyboard(true, "Bonus", "100", "1");
    messages.requests.clear();
    messages.answers = { MsgResult::Yes };
    const QStringList openPlan { "Open Recent", "1 plan.bgt" };
    ASSERT_TRUE(test::ChooseFromContextMenu(window, QPoint(4, 4), openPlan));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.last().title, "Changed File in Memory");
    EXPECT_EQ(recordsShown("Grid2"), 2) << "Yes went back";
    EXPECT_EQ(cell("Grid2", 1, 1), "Bonus");
    messages.answers = { MsgResult::No };
    ASSERT_TRUE(test::ChooseFromContextMenu(window, QPoint(4, 4), openPlan));
    EXPECT_EQ(recordsShown("Grid3"), 0);
    EXPECT_EQ(recordsShown("Grid2"), 1);
    EXPECT_EQ(cell("Grid2", 1, 1), "Salary");
    EXPECT_EQ(shownTitle(), "Budget Calculations - plan.bgt");

    // Only the newest few are kept.
    for (int i = 0; i < RecentFiles::kMost + 3; ++i)
        RecentFiles::Add(path(QString("b%1.bgt").arg(i).toUtf8().constData()));
    EXPECT_EQ(RecentFiles::Paths().size(), RecentFiles::kMost);
    RecentFiles::SetPlace({});
}

// Copy takes the same table the grid shows: every row, cell for cell, the
// figures without their grouping and padding.
TEST_F(BudgetWindowTest, CopiedTextIsTheGridsOwnCells)
{
    writeFile("plan.bgt",
        "3\r\n1,\"Salary\",36000,12\r\n2,\"Interest, savings\",120,4\r\n3,\"Bonus\",1234567.89,1\r\n"
        "1\r\n1,\"Rent\",9600,12\r\n");
    open("plan.bgt");
    choose("FreqPeriod", "       Weekly");
    for (const char* name : { "Grid2", "Grid3" }) {
        auto* view = get<QTableView>(name);
        QApplication::clipboard()->clear();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const auto copied = test::ReadTsv(QApplication::clipboard()->text().toStdString());
        const int records = name == std::string("Grid2") ? 3 : 1;
        ASSERT_EQ(copied.size(), static_cast<std::size_t>(records + 1)) << name;
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(QString::fromStdString(copied[0][static_cast<std::size_t>(column)]), cell(name, 0, column));
        for (int row = 1; row <= records; ++row)
            for (int column = 0; column < 3; ++column) {
                QString shown = cell(name, row, column).trimmed();
                if (column == 2)
                    shown.remove(',');
                EXPECT_EQ(
                    QString::fromStdString(copied[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]),
                    shown)
                    << name << " row " << row << " column " << column;
            }
    }
}

TEST_F(BudgetWindowTest, EmptyBudgetMarkedChangedLeavesWithoutAQuestion)
{
    addByKeyboard(true, "Salary", "3000", "12");
    ASSERT_EQ(leavingQuestion(), unsavedQuestion()) << "marked by the add";
    answerPrompt("1");
    click("DelRecord1");
    ASSERT_EQ(recordsShown("Grid2"), 0);
    // A cancelled open marks the budget again; an empty one has nothing to lose.
    cancelFileDialog();
    click("FilOpen");
    EXPECT_TRUE(leavesWithoutAQuestion());
}

TEST_F(BudgetWindowTest, PrintingAsksForAHeaderAndPrintsTheStatement)
{
    click("Ptr2");
    EXPECT_TRUE(lastMessageIs("No data to print.", "Help"));

    addByKeyboard(true, "Salary", "3000", "12");
    addByKeyboard(false, "Rent", "800", "12");
    choose("FreqPeriod", "      Monthly");
    test::ReportRecorder recorder;
    test::WhenModal([](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName(), "NamInput");
        Find<QLineEdit>(dialog, "InFName")->setText("Our budget");
        QTest::mouseClick(Find<QPushButton>(dialog, "Acept"), Qt::LeftButton);
    });
    click("Ptr2");
    ASSERT_EQ(recorder.opened, 1);
    const auto& pages = recorder.device->pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][1], " Our budget");
    EXPECT_EQ(pages[0][12], " Salary                      3,000.00    Rent                          800.00");
    EXPECT_EQ(pages[0][15], " Total monthly income       $3,000.00    Total monthly expense        $800.00");

    // A cancelled header prompt prints nothing.
    test::WhenModal([](QWidget* dialog) { QTest::mouseClick(Find<QPushButton>(dialog, "NAcept"), Qt::LeftButton); });
    click("Ptr2");
    EXPECT_EQ(recorder.opened, 1);
}

TEST_F(BudgetWindowTest, PrintedPdfKeepsTheColumns)
{
    writeFile("plan.bgt",
        "2\r\n1,\"Salary\",36000,12\r\n2,\"Interest, savings\",120,4\r\n"
        "2\r\n1,\"Rent\",9600,12\r\n2,\"Groceries\",5200,52\r\n");
    open("plan.bgt");
    state.printerFontChoice = 1;
    const QString pdf = path("statement.pdf");
    test::PdfPrinterChoice printer(pdf);
    test::WhenModal([](QWidget* dialog) {
        Find<QLineEdit>(dialog, "InFName")->setText("Household");
        QTest::mouseClick(Find<QPushButton>(dialog, "Acept"), Qt::LeftButton);
    });
    click("Ptr2");
    const std::string text = test::PdfText(pdf);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("BUDGET STATEMENT"), std::string::npos) << text;
    EXPECT_NE(text.find("Net Annual Balance ="), std::string::npos) << text;
    std::map<std::string, double> x;
    for (const auto& word : test::PdfWords(pdf))
        if (!x.count(word.text))
            x[word.text] = word.x;
    ASSERT_TRUE(x.count("Household") && x.count("Interest,") && x.count("Groceries") && x.count("INCOME")
        && x.count("EXPENSES"));
    EXPECT_NEAR(x["Interest,"], x["Household"], 1.0) << "both at column 2";
    EXPECT_NEAR(x["Groceries"], x["EXPENSES"], 1.0) << "both at column 42";
    EXPECT_NEAR(x["EXPENSES"] - x["INCOME"], 40 * 6.6, 6.6) << "40 columns of Courier New 11";
}

TEST_F(BudgetWindowTest, LeavingShowsTheMenuAgain)
{
    menu.hide();
    click("ExitBudget");
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(window && window->isVisible());
}

TEST_F(BudgetWindowTest, ProductsAndTotalsOutsideTheMoneyRangeAreRefused)
{
    addByKeyboard(false, "Rent", "800", "12");
    // The expense amount box has no length limit: 99,999,999,999,999 x 99 leaves the money range.
    addByKeyboard(false, "Yacht", "99999999999999", "99");
    EXPECT_TRUE(lastMessageIs("Wrong entry: Rent", "Entry Error"));
    EXPECT_EQ(recordsShown("Grid3"), 1);
    EXPECT_EQ(cell("Grid3", 1, 1), "Rent");

    // Each amount of this file fits, their sum does not: the income total
    // fails, the expense side is still shown.
    writeFile("huge.bgt",
        "2\r\n1,\"A\",900000000000000,1\r\n2,\"B\",900000000000000,1\r\n"
        "1\r\n1,\"Rent\",9600,12\r\n");
    messages.requests.clear();
    messages.answers = { MsgResult::No }; // replace the unsaved budget
    open("huge.bgt");
    EXPECT_TRUE(lastMessageIs("Wrong entry", "Entry error"));
    EXPECT_EQ(text("TotInc"), "");
    EXPECT_EQ(text("TotExp"), "   $9,600.00");
    EXPECT_EQ(cell("Grid3", 1, 1), "Rent");
    EXPECT_EQ(text("NetBalance"), "");

    test::ReportRecorder recorder;
    test::WhenModal([](QWidget* dialog) { QTest::mouseClick(Find<QPushButton>(dialog, "Acept"), Qt::LeftButton); });
    messages.requests.clear();
    click("Ptr2");
    EXPECT_TRUE(lastMessageIs("Wrong entry", "Entry error"));
    EXPECT_TRUE(recorder.device->pages().empty());
}

TEST_F(BudgetWindowTest, ThePromptStandsOverTheFrameItWasOpenedFrom)
{
    addByKeyboard(true, "Salary", "3000", "12");
    addByKeyboard(false, "Rent", "800", "12");
    for (const char* button : { "CorrectRec1", "DelRecord2" }) {
        int left = -1;
        test::WhenModal([&left, this](QWidget* dialog) {
            // Its place is taken within the budget window, wherever that stands.
            left = dialog->frameGeometry().x() - window->geometry().x();
            QTest::mouseClick(Find<QPushButton>(dialog, "NoAccept"), Qt::LeftButton);
        });
        click(button);
        EXPECT_EQ(left, Twips(window, QString(button) == "DelRecord2" ? 6300 : 1260)) << button;
    }
}

TEST(InRecNumPrompt, AnswersTheNumberOrNothing)
{
    struct Case {
        const char* typed;
        bool ok;
        std::optional<int> expected;
    };
    for (const Case& c : { Case { "007", true, 7 }, Case { "", true, 0 }, Case { "0", true, 0 },
             Case { "12", false, std::nullopt }, Case { "99999", true, 32767 } }) {
        const std::optional<int> answer
            = test::AnswerOf([] { return RecordNumberPrompt::ask(nullptr, RecordAction::Change); },
                [&c](QWidget* prompt) {
                    auto* value = Find<QLineEdit>(prompt, "CurVal");
                    value->setFocus();
                    QTest::keyClicks(value, c.typed);
                    QTest::mouseClick(Find<QPushButton>(prompt, c.ok ? "Accept" : "NoAccept"), Qt::LeftButton);
                });
        EXPECT_EQ(answer, c.expected) << c.typed;
    }
}

TEST(InRecNumPrompt, QuestionModeKeyFilterAndEnter)
{
    RecordNumberPrompt prompt(RecordAction::Delete);
    EXPECT_EQ(prompt.windowTitle(), "Input ");
    EXPECT_EQ(Find<QLabel>(&prompt, "Label1")->text(), " Type in record        number to delete");
    EXPECT_EQ(Find<QLabel>(&prompt, "Label1")->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(Find<QLineEdit>(&prompt, "CurVal")->palette().color(QPalette::Base), QColor(255, 255, 0))
        << "an input box like every other";
    EXPECT_EQ(prompt.geometry().size(), QSize(Twips(&prompt, 2160), Twips(&prompt, 1245)));
    EXPECT_EQ(Find<QPushButton>(&prompt, "NoAccept")->text(), "&Cancel");
    EXPECT_EQ(Find<QPushButton>(&prompt, "Accept")->text(), "&OK");
    const std::optional<int> answer
        = test::AnswerOf([] { return RecordNumberPrompt::ask(nullptr, RecordAction::Delete); },
            [](QWidget* shown) {
                auto* value = Find<QLineEdit>(shown, "CurVal");
                value->setFocus();
                const int beeps = BeepCount();
                QTest::keyClicks(value, "1x2");
                EXPECT_EQ(value->text(), "12");
                EXPECT_EQ(BeepCount(), beeps + 1);
                QTest::keyClick(value, Qt::Key_Return);
                EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>(shown, "Accept"));
                EXPECT_TRUE(shown->isVisible());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                EXPECT_FALSE(shown->isVisible()) << "the second Enter answers";
            });
    EXPECT_EQ(answer, 12);

    RecordNumberPrompt change(RecordAction::Change);
    EXPECT_EQ(Find<QLabel>(&change, "Label1")->text(), " Type in record        number to change");
}

} // namespace
} // namespace tv

namespace tv {
namespace {

// A new user's visit: from the menu, enter a budget by keyboard, save it,
// leave, come back to an empty budget, open the file again, leave.
TEST(BudgetFromTheMenu, SaveLeaveComeBackAndOpen)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    AppState state;
    test::MessageRecorder messages;
    Planners planners;
    BudgetFolder folder;
    planners.budget = [&folder](AppState& s, QWidget* menu) -> QWidget* { return new BudgetWindow(s, menu, folder); };
    MainMenu menu(state, planners, dir.path());
    menu.show();

    QTest::mouseClick(Find<QPushButton>(&menu, "ToBudget"), Qt::LeftButton);
    QPointer<BudgetWindow> budget = test::VisibleWindow<BudgetWindow>();
    ASSERT_TRUE(budget);
    EXPECT_FALSE(menu.isVisible());
    test::Activate(budget);
    auto* desc = Find<QLineEdit>(budget, "InIncDesc");
    desc->setFocus();
    for (const char* keys : { "Salary", "3000", "12" }) {
        QTest::keyClicks(budget->focusWidget(), keys);
        QTest::keyClick(budget->focusWidget(), Qt::Key_Return);
    }
    QTest::keyClick(budget->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Find<QTableView>(budget, "Grid2")->model()->index(0, 1).data().toString(), "Salary");

    test::WhenModal([](QWidget* dialog) {
        Find<QLineEdit>(dialog, "TextBox")->setText("Home.BGT");
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(budget, "FilSave"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath("home.bgt"))) << "saved in the program's folder";
    messages.requests.clear();
    QTest::mouseClick(Find<QPushButton>(budget, "ExitBudget"), Qt::LeftButton);
    EXPECT_TRUE(messages.requests.empty());
    EXPECT_TRUE(menu.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(budget.isNull());

    QTest::mouseClick(Find<QPushButton>(&menu, "ToBudget"), Qt::LeftButton);
    budget = test::VisibleWindow<BudgetWindow>();
    ASSERT_TRUE(budget);
    EXPECT_EQ(Find<QTableView>(budget, "Grid2")->model()->index(0, 0).data().toString(), "")
        << "every visit starts empty";
    test::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "TextBox")->text(), "*.bgt");
        Find<QLineEdit>(dialog, "TextBox")->setText("home.bgt");
        QTest::mouseClick(Find<QPushButton>(dialog, "DlgButton(0)"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(budget, "FilOpen"), Qt::LeftButton);
    const QAbstractItemModel* income = Find<QTableView>(budget, "Grid2")->model();
    EXPECT_EQ(income->index(0, 1).data().toString(), "Salary");
    EXPECT_EQ(income->index(0, 2).data().toString(), " 36,000.00");
    EXPECT_EQ(income->index(1, 0).data().toString(), "") << "one record";
    messages.requests.clear();
    QTest::mouseClick(Find<QPushButton>(budget, "ExitBudget"), Qt::LeftButton);
    EXPECT_TRUE(messages.requests.empty()) << "an opened budget is as saved";
    EXPECT_TRUE(menu.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(before);
}

} // namespace
} // namespace tv
