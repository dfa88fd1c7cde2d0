// Picks from the budget's period and sort drop-downs as the user makes them:
// the popup opened and an entry clicked, or the closed list stepped with the
// arrow keys, or an entry found in the open popup by its first letter. What
// the window then shows (the cells, the totals, the balance) is checked on
// the window's own pixels, so a cell left undrawn after a pick is caught.

#include "BudgetFile.h"
#include "BudgetWindow.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace tv {
namespace {

using test::Find;

// Twelve incomes, more than the grid shows at once, in an order that
// neither sort keeps; three expenses, so most of the expense grid is blank.
void WriteBudget(const QString& path)
{
    BudgetList income;
    BudgetList expenses;
    const std::vector<std::pair<const char*, int>> incomes { { "Alpha", 700 }, { "Bravo", 200 }, { "Charlie", 900 },
        { "Delta", 100 }, { "Echo", 1200 }, { "Foxtrot", 500 }, { "Golf", 300 }, { "Hotel", 1100 }, { "India", 600 },
        { "Juliet", 800 }, { "Kilo", 400 }, { "Lima", 1000 } };
    for (const auto& [name, amount] : incomes)
        income.add(name, Money::fromWhole(amount), Money::fromWhole(1));
    expenses.add("Rent", Money::fromWhole(500), Money::fromWhole(12));
    expenses.add("Car", Money::fromWhole(100), Money::fromWhole(12));
    expenses.add("Books", Money::fromWhole(1), Money::fromWhole(52));
    ASSERT_TRUE(SaveBudgetFile(path, income, expenses));
}

// One budget window showing that budget.
class ShownBudget {
public:
    ShownBudget(AppState& state, BudgetFolder& folder, const QTemporaryDir& dir)
        : window_(new BudgetWindow(state, &menu_, folder))
    {
        test::Activate(window_);
        window_->openFile(QDir::toNativeSeparators(dir.path() + "/").toStdString(), "pick.bgt");
        settle();
    }
    ~ShownBudget()
    {
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window_;
    }
    ShownBudget(const ShownBudget&) = delete;
    ShownBudget& operator=(const ShownBudget&) = delete;

    BudgetWindow* window() const { return window_; }
    QComboBox* list(const char* name) const { return Find<QComboBox>(window_, name); }

    // Every paint the window has asked for is done.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // F4 opens the list, then entry `index` of its popup is clicked.
    void clickEntry(const char* name, int index) const
    {
        QComboBox* box = list(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F4);
        QAbstractItemView* popup = box->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
        const QRect item = popup->visualRect(popup->model()->index(index, 0));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_FALSE(popup->isVisible());
        settle();
    }

    // Both grids' listed rows, the captions, totals and balance.
    QStringList shown() const
    {
        QStringList texts;
        for (const char* name : { "Grid2", "Grid3" }) {
            const QAbstractItemModel* model = Find<QTableView>(window_, name)->model();
            for (int row = 0; row < model->rowCount(); ++row)
                texts << model->index(row, 0).data().toString() + "|" + model->index(row, 1).data().toString() + "|"
                        + model->index(row, 2).data().toString();
        }
        for (const char* name : { "Label3", "TotInc", "Label4", "TotExp", "NetBalance" })
            texts << QString(name) + "=" + Find<QLabel>(window_, name)->text();
        return texts;
    }

    // The parts of the window a pick changes whose pixels on the screen
    // differ from the same window drawn afresh: empty when every cell,
    // total and the balance were drawn again where they changed.
    QStringList staleParts() const
    {
        const QImage onScreen
            = window_->screen()->grabWindow(window_->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage afresh = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QStringList stale;
        if (onScreen.size() != afresh.size())
            return { "the screen's copy of the window has another size" };
        const qreal ratio = afresh.devicePixelRatio();
        std::vector<std::pair<QString, QWidget*>> parts;
        for (const char* name : { "Grid2", "Grid3" })
            parts.emplace_back(name, Find<QTableView>(window_, name)->viewport());
        for (const char* name : { "Label3", "TotInc", "Label4", "TotExp", "NetBalance" })
            parts.emplace_back(name, Find<QWidget>(window_, name));
        for (const auto& [name, part] : parts) {
            const QRect area(part->mapTo(window_, QPoint(0, 0)) * ratio, part->size() * ratio);
            if (onScreen.copy(area) != afresh.copy(area))
                stale << name;
        }
        return stale;
    }

private:
    QWidget menu_;
    BudgetWindow* window_;
};

class BudgetPick : public ::testing::Test {
protected:
    AppState state;
    QTemporaryDir dir;
    BudgetFolder folder;

    void SetUp() override
    {
        folder.directory = QDir::toNativeSeparators(dir.path() + "/").toStdString();
        WriteBudget(QDir(dir.path()).filePath("pick.bgt"));
    }
};

struct ClickRow {
    const char* name;
    // Picks made before the one checked, each a list and an entry.
    std::vector<std::pair<const char*, int>> before;
    const char* list;
    int entry;
    // What the grids then show first and last, and the totals.
    const char* firstIncome;
    const char* lastIncome;
    const char* firstExpense;
    const char* incomeTotal;
    const char* expenseTotal;
};

void PrintTo(const ClickRow& row, std::ostream* out)
{
    *out << row.name;
}

class BudgetPickByClick : public BudgetPick, public ::testing::WithParamInterface<ClickRow> { };

// After a pick through the real drop-down, every cell and figure the pick
// changed is on the screen: none is left showing the order or the period
// before it, in either grid, whatever was shown before.
TEST_P(BudgetPickByClick, ShowsEveryChangedCellAndTotal)
{
    const ClickRow& row = GetParam();
    ShownBudget budget(state, folder, dir);
    for (const auto& [list, entry] : row.before)
        budget.clickEntry(list, entry);
    budget.clickEntry(row.list, row.entry);
    ASSERT_EQ(budget.list(row.list)->currentIndex(), row.entry);

    const QStringList shown = budget.shown();
    EXPECT_EQ(shown.at(0).toStdString(), row.firstIncome);
    EXPECT_EQ(shown.at(11).toStdString(), row.lastIncome);
    const int expenseRows = Find<QTableView>(budget.window(), "Grid2")->model()->rowCount();
    EXPECT_EQ(shown.at(expenseRows).toStdString(), row.firstExpense);
    EXPECT_TRUE(shown.contains(QString("TotInc=") + row.incomeTotal)) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.contains(QString("TotExp=") + row.expenseTotal)) << shown.join('\n').toStdString();
    EXPECT_EQ(budget.staleParts().join(", ").toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Picks, BudgetPickByClick,
    ::testing::Values(ClickRow { "AmountsHighToLow", {}, "SortBy", 2, "1|Echo|  1,200.00", "12|Delta|    100.00",
                          "1|Rent|  6,000.00", "   $7,800.00", "   $7,252.00" },
        ClickRow { "NamesZToAAfterAmounts", { { "SortBy", 3 } }, "SortBy", 1, "1|Lima|  1,000.00",
            "12|Alpha|    700.00", "1|Rent|  6,000.00", "   $7,800.00", "   $7,252.00" },
        ClickRow { "Weekly", {}, "FreqPeriod", 0, "1|Alpha|     13.46", "12|Lima|     19.23", "1|Books|      1.00",
            "     $150.00", "     $139.46" },
        ClickRow { "QuarterlyAfterWeekly", { { "FreqPeriod", 0 } }, "FreqPeriod", 3, "1|Alpha|    175.00",
            "12|Lima|    250.00", "1|Books|     13.00", "   $1,950.00", "   $1,813.00" },
        ClickRow { "MonthlyAfterASort", { { "SortBy", 3 } }, "FreqPeriod", 1, "1|Delta|      8.33",
            "12|Echo|    100.00", "1|Books|      4.33", "     $650.00", "     $604.33" },
        ClickRow { "SortBackAfterAPeriod", { { "SortBy", 2 }, { "FreqPeriod", 5 } }, "SortBy", 0, "1|Alpha|    700.00",
            "12|Lima|  1,000.00", "1|Books|     52.00", "   $7,800.00", "   $7,252.00" }),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyRow {
    const char* name;
    const char* list;
    // Keys typed on the closed list, or into its open popup (F4 first).
    bool inPopup;
    std::vector<int> keys;
    int entry; // the entry the keys pick
};

void PrintTo(const KeyRow& row, std::ostream* out)
{
    *out << row.name;
}

class BudgetPickByKeys : public BudgetPick, public ::testing::WithParamInterface<KeyRow> { };

// The keyboard's pick shows what a click on the same entry shows, on the
// screen as well as in the cells.
TEST_P(BudgetPickByKeys, ShowsWhatTheClickShows)
{
    const KeyRow& row = GetParam();
    std::unique_ptr<ShownBudget> clicked = std::make_unique<ShownBudget>(state, folder, dir);
    clicked->clickEntry(row.list, row.entry);
    const QStringList byClick = clicked->shown();
    clicked.reset();

    ShownBudget typed(state, folder, dir);
    QComboBox* box = typed.list(row.list);
    box->setFocus();
    QWidget* target = box;
    if (row.inPopup) {
        QTest::keyClick(box, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box->view()->window()));
        target = box->view();
    }
    for (const int key : row.keys) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            QTest::keyClick(target, static_cast<char>(key - Qt::Key_A + 'a'));
        else
            QTest::keyClick(target, static_cast<Qt::Key>(key));
    }
    ShownBudget::settle();
    ASSERT_EQ(box->currentIndex(), row.entry);
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(typed.shown().join('\n').toStdString(), byClick.join('\n').toStdString());
    EXPECT_EQ(typed.staleParts().join(", ").toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, BudgetPickByKeys,
    ::testing::Values(KeyRow { "DownOnTheClosedSortList", "SortBy", false, { Qt::Key_Down }, 1 },
        KeyRow { "DownTwiceOnTheClosedSortList", "SortBy", false, { Qt::Key_Down, Qt::Key_Down }, 2 },
        KeyRow { "UpOnTheClosedPeriodList", "FreqPeriod", false, { Qt::Key_Up }, 4 },
        KeyRow { "UpThreeTimesOnThePeriodList", "FreqPeriod", false, { Qt::Key_Up, Qt::Key_Up, Qt::Key_Up }, 2 },
        KeyRow { "FirstLetterInTheOpenSortList", "SortBy", true, { Qt::Key_A, Qt::Key_Return }, 2 },
        KeyRow { "ArrowAndEnterInTheOpenPeriodList", "FreqPeriod", true, { Qt::Key_Up, Qt::Key_Return }, 4 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
