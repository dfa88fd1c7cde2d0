#include "TextGridModel.h"
#include "WholeText.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace tv {
namespace {

// A grid of 2,000 rows whose cells count how often they are made.
struct CountingRows {
    std::shared_ptr<int> made = std::make_shared<int>(0);
    GridRows rows(int count) const
    {
        auto counter = made;
        return { count,
            [counter](int row, int column) {
                ++*counter;
                return QString::number(row + 1) + QLatin1Char(':') + QString::number(column);
            },
            {} };
    }
};

TEST(TextGrid, CellsAreMadeOnlyForTheRowsInView)
{
    TextGridModel model({ QStringLiteral("A"), QStringLiteral("B") });
    CountingRows rows;
    model.setRows(rows.rows(2000));
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(new TextGridDelegate(&view));
    view.resize(300, 200);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 2000);
    EXPECT_GT(*rows.made, 0) << "the rows in view are drawn";
    EXPECT_LT(*rows.made, 400) << "not every one of the 4,000 cells";
    EXPECT_EQ(model.cellText(2000, 1), "2000:1");
}

TEST(TextGrid, RowsCountFromTheFirstBelowTheHeading)
{
    TextGridModel model({ QStringLiteral("No."), QStringLiteral("Amount") });
    CountingRows rows;
    model.setRows(rows.rows(3));
    EXPECT_EQ(model.gridRowCount(), 4);
    EXPECT_EQ(model.cellText(1, 0), "1:0");
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), "3:1");
    for (const auto& [row, column] : { std::pair { 0, 0 }, { 4, 0 }, { 1, 2 }, { 1, -1 }, { -3, 0 } })
        EXPECT_EQ(model.cellText(row, column), "") << row << "," << column;
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount");
}

TEST(TextGrid, ClearingBlanksTheCellsAndKeepsTheRows)
{
    TextGridModel model({ QStringLiteral("A") });
    CountingRows rows;
    model.setRows(rows.rows(25));
    model.clearCells();
    EXPECT_EQ(model.rowCount(), 25);
    EXPECT_EQ(model.cellText(1, 0), "");
    model.setEmptyRows(7);
    EXPECT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.cellText(7, 0), "");
}

// New rows in place of the old, more, fewer or as many: the view keeps its
// current cell and column widths, and every cell shows the new rows.
struct ReplaceRow {
    const char* name;
    int before;
    int after;
};

class TextGridReplace : public ::testing::TestWithParam<ReplaceRow> { };

TEST_P(TextGridReplace, NewRowsShowAndTheViewKeepsItsPlace)
{
    const ReplaceRow& row = GetParam();
    TextGridModel model({ QStringLiteral("A"), QStringLiteral("B") });
    model.setRows({ row.before, [](int, int) { return QStringLiteral("old"); }, {} });
    QTableView view;
    view.setModel(&model);
    view.setColumnWidth(1, 123);
    view.resize(300, 200);
    view.show();
    if (row.before > 0)
        view.setCurrentIndex(model.index(0, 1));
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    model.replaceRows({ row.after,
        [](int r, int column) { return QString::number(r + 1) + QLatin1Char(':') + QString::number(column); }, {} });
    QApplication::processEvents();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(model.rowCount(), row.after);
    EXPECT_EQ(view.verticalHeader()->count(), row.after);
    EXPECT_EQ(view.columnWidth(1), 123);
    for (int r = 1; r <= row.after; r += std::max(1, row.after / 7))
        EXPECT_EQ(model.cellText(r, 1), QString::number(r) + ":1") << r;
    EXPECT_EQ(model.cellText(row.after + 1, 0), "");
    if (row.before > 0 && row.after > 0) {
        EXPECT_EQ(view.currentIndex(), model.index(0, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, TextGridReplace,
    ::testing::Values(ReplaceRow { "more", 25, 2083 }, ReplaceRow { "fewer", 2083, 29 },
        ReplaceRow { "as_many", 304, 304 }, ReplaceRow { "from_none", 0, 5 }, ReplaceRow { "to_none", 5, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextGrid, ColumnsKeepTheirAlignment)
{
    TextGridModel model({ QStringLiteral("Year"), QStringLiteral("Value") });
    model.setAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    model.setEmptyRows(1);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    model.setHeadingAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    EXPECT_EQ(
        model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter | Qt::TextWordWrap));
}

// A column the rows give a few texts for is sized from them alone; one they
// give none for (nullopt) from every cell.
TEST(TextGrid, ColumnsAreSizedFromTheirHintsOrFromEveryCell)
{
    TextGridModel model({ QStringLiteral("A"), QStringLiteral("B") });
    const QString wide = QStringLiteral("a text far wider than the column");
    model.setRows({ 50, [wide](int row, int column) { return row == 30 ? wide : QString::number(row + column); },
        [](int column) -> std::optional<std::vector<QString>> {
            if (column == 0)
                return std::vector<QString> { QStringLiteral("1") };
            return std::nullopt;
        } });
    QTableView view;
    view.setModel(&model);
    view.setColumnWidth(0, 10);
    view.setColumnWidth(1, 10);
    WidenColumnsToContents(&view);
    const QFontMetrics metrics(view.font());
    EXPECT_LT(view.columnWidth(0), metrics.horizontalAdvance(wide)) << "the hint, not row 30";
    EXPECT_GE(view.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("1")));
    EXPECT_GT(view.columnWidth(1), metrics.horizontalAdvance(wide)) << "every cell measured";
}

} // namespace
} // namespace tv
