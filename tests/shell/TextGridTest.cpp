/*
 * Exercises a text grid whose rows come from callbacks: a row count, a function that makes the
 * text of one cell, and an optional function that gives sample texts for sizing a column. The
 * model tests read cells directly, where cellText counts rows from 1 below the heading and model
 * indexes count from 0. The view tests attach the model to a table view, show it and process
 * events, since layout and painting happen there, and then check how many cells were made, what
 * the view kept, or which pixels it drew. The last group compares a TextGridView pixel by pixel
 * with a plain QTableView over the same model.
 */
#include "TextGridModel.h"
#include "WholeText.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace tv {
namespace {

// A grid of 2,000 rows whose cells count how often they are made.
struct CountingRows {
    // Shared so that the cell function, wherever it is copied to, and the test look at the same
    // number.
    std::shared_ptr<int> made = std::make_shared<int>(0);
    GridRows rows(int count) const
    {
        // The lambda captures this copy of the pointer instead of the struct, so the counter lives
        // as long as the function does, even after the CountingRows is gone.
        auto counter = made;
        // The text names its cell, with the row counted from 1 and the column from 0: index row 2,
        // column 1 gives "3:1". The empty last member gives no sizing hints.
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
    // Showing only queues the layout and painting; without this no cell might have been asked for
    // yet.
    QApplication::processEvents();
    EXPECT_EQ(model.rowCount(), 2000);
    EXPECT_GT(*rows.made, 0) << "the rows in view are drawn";
    // 2,000 rows of 2 columns are 4,000 cells. A view 200 pixels high shows a small part of them,
    // and 400 leaves room for cells asked for more than once.
    EXPECT_LT(*rows.made, 400) << "not every one of the 4,000 cells";
    EXPECT_EQ(model.cellText(2000, 1), "2000:1");
}

TEST(TextGrid, RowsCountFromTheFirstBelowTheHeading)
{
    TextGridModel model({ QStringLiteral("No."), QStringLiteral("Amount") });
    CountingRows rows;
    model.setRows(rows.rows(3));
    // Three rows and the heading, which is why row 3 is the last that cellText accepts below.
    EXPECT_EQ(model.gridRowCount(), 4);
    EXPECT_EQ(model.cellText(1, 0), "1:0");
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), "3:1");
    // One step outside on each side: the heading's row 0, row 4 after the last, column 2 after the
    // last, and negative numbers. Each must give an empty text without reaching the cell
    // function's result.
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
    // Sets a new row count with blank cells, where clearCells kept the old count.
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
    // A model reset makes a view drop its current cell, so replaceRows has to tell the view of the
    // change in some other way. The count must stay 0.
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    model.replaceRows({ row.after,
        [](int r, int column) { return QString::number(r + 1) + QLatin1Char(':') + QString::number(column); }, {} });
    QApplication::processEvents();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(model.rowCount(), row.after);
    EXPECT_EQ(view.verticalHeader()->count(), row.after);
    EXPECT_EQ(view.columnWidth(1), 123);
    // Samples the rows instead of reading each one: with 2083 rows the step is 297, giving rows 1,
    // 298 and so on to 2080. max keeps the step at 1 for fewer than 7 rows, where the division
    // gives 0 and the loop would never end.
    for (int r = 1; r <= row.after; r += std::max(1, row.after / 7))
        EXPECT_EQ(model.cellText(r, 1), QString::number(r) + ":1") << r;
    // One row past the new end must be blank, so no old row shows through when the grid shrinks.
    EXPECT_EQ(model.cellText(row.after + 1, 0), "");
    // The current cell was in the first row, so it can be kept only when there is a first row both
    // before and after.
    if (row.before > 0 && row.after > 0) {
        EXPECT_EQ(view.currentIndex(), model.index(0, 1));
    }
}

// The equal count matters on its own: no row is added or removed, so the view learns of the new
// texts only if the model reports changed data.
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
    // Column 0 was given no alignment and shows the default, left and centred vertically. Headings
    // have a setting of their own, which starts centred and is not touched by setAlignment.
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
    // The wide text is in both columns at index row 30. Column 0 hides it behind the hint "1", so
    // the two widths tell the two ways of measuring apart.
    model.setRows({ 50, [wide](int row, int column) { return row == 30 ? wide : QString::number(row + column); },
        [](int column) -> std::optional<std::vector<QString>> {
            if (column == 0)
                return std::vector<QString> { QStringLiteral("1") };
            return std::nullopt;
        } });
    QTableView view;
    view.setModel(&model);
    // Both columns start narrower than their contents, so that the widths checked below come from
    // the widening.
    view.setColumnWidth(0, 10);
    view.setColumnWidth(1, 10);
    WidenColumnsToContents(&view);
    const QFontMetrics metrics(view.font());
    EXPECT_LT(view.columnWidth(0), metrics.horizontalAdvance(wide)) << "the hint, not row 30";
    EXPECT_GE(view.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("1")));
    EXPECT_GT(view.columnWidth(1), metrics.horizontalAdvance(wide)) << "every cell measured";
}

// A heading is drawn the same wherever the current cell is: the heading of
// the current cell's column is not drawn bold.
TEST(TextGrid, HeadingsLookTheSameWhereverTheCurrentCellIs)
{
    TextGridModel model({ QStringLiteral("Year Number"), QStringLiteral("Amount") });
    model.setRows({ 5, [](int r, int) { return QString::number(r + 1); }, {} });
    QWidget window;
    window.resize(320, 200);
    TextGridView view(&window);
    ShowTextGrid(&view, &model);
    view.setGeometry(10, 10, 300, 180);
    view.setSelectionMode(QAbstractItemView::ContiguousSelection);
    window.show();
    QApplication::processEvents();
    QHeaderView* headings = view.horizontalHeader();
    // Events are processed first so that a change of the current cell has taken effect before the
    // picture is taken. The picture covers the first heading alone.
    const auto firstHeading = [&] {
        QApplication::processEvents();
        return headings
            ->grab(QRect(headings->sectionViewportPosition(0), 0, headings->sectionSize(0), headings->height()))
            .toImage();
    };
    view.setCurrentIndex(model.index(2, 1));
    const QImage elsewhere = firstHeading();
    view.setCurrentIndex(model.index(2, 0));
    // Guards the comparison below: were the cell not selected, equal pictures would prove nothing.
    ASSERT_TRUE(view.selectionModel()->isSelected(model.index(2, 0)));
    EXPECT_EQ(firstHeading(), elsewhere);
    view.selectAll();
    EXPECT_EQ(firstHeading(), elsewhere);
}

// The grid lines the text grid view fills in fall on the pixels, in the
// colour, that the table view strokes for its own grid: the two views, side
// by side over one model, draw the same image at 100 and 200 %, scrolled,
// with either header or a column hidden, and when only part of the view is
// drawn again. Without the grid, neither draws lines.
struct GridLinesRow {
    const char* name;
    qreal pixelRatio;
    bool rowNumbersShown; // the vertical header
    bool headingsShown; // the horizontal header
    int scrolledToRow;
    int hiddenColumn; // -1: none
    QRect part; // the part drawn again (view coordinates); empty: all of it
    bool grid = true;
    int headingHeight = 0; // fixed; 0: as the headings ask
    bool rightToLeft = false;
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the struct as
// raw bytes.
void PrintTo(const GridLinesRow& row, std::ostream* out)
{
    *out << row.name;
}

class TextGridLines : public ::testing::TestWithParam<GridLinesRow> { };

QImage Drawn(QTableView& view, qreal pixelRatio, const QRect& part)
{
    // The image is sized in device pixels, so a 330 by 260 view at 200 % needs 660 by 520. Setting
    // the ratio lets the view still paint in its own coordinates. The magenta ground makes a pixel
    // that only one view paints show up as a difference.
    QImage image(view.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::magenta);
    view.render(&image, {}, part.isEmpty() ? QRegion(view.rect()) : QRegion(part));
    return image;
}

TEST_P(TextGridLines, FallWhereTheViewsOwnLinesFall)
{
    const GridLinesRow& row = GetParam();
    TextGridModel model({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") });
    model.setAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    model.setRows({ 200,
        [](int r, int column) { return QString::number(r + 1) + QLatin1Char(':') + QString::number(column); }, {} });
    // Neither view under the pointer, which rests at the window's corner.
    QWidget window;
    window.resize(720, 320);
    QTableView stroked(&window);
    TextGridView filled(&window);
    int left = 20;
    // Both views get the same setup, so that their own drawing is the one thing left to differ.
    // The cast is needed because the braced list must have a single element type.
    for (QTableView* view : { &stroked, static_cast<QTableView*>(&filled) }) {
        view->setModel(&model);
        view->setItemDelegate(new TextGridDelegate(view));
        view->setGeometry(left, 20, 330, 260);
        left += 340;
        view->verticalHeader()->setVisible(row.rowNumbersShown);
        view->horizontalHeader()->setVisible(row.headingsShown);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Fixed rows of 19 pixels make 200 rows 3,800 pixels high, well over the view's 260, so
        // each scrolledToRow used below can be brought to the top.
        view->verticalHeader()->setDefaultSectionSize(19);
        const int widths[] = { 41, 56, 73, 34 };
        for (int c = 0; c < 4; ++c)
            view->setColumnWidth(c, widths[c]);
        if (row.hiddenColumn >= 0)
            view->setColumnHidden(row.hiddenColumn, true);
        view->setShowGrid(row.grid);
        // The headings as the program's grids draw them, whatever cell is current.
        view->horizontalHeader()->setHighlightSections(false);
        if (row.headingHeight > 0)
            view->horizontalHeader()->setFixedHeight(row.headingHeight);
        if (row.rightToLeft)
            view->setLayoutDirection(Qt::RightToLeft);
        // Set on both views, as the current cell is drawn differently from the rest. It may scroll
        // the view, which is one reason why the scrolling is done afterwards.
        view->setCurrentIndex(model.index(row.scrolledToRow + 1, 1));
    }
    window.show();
    QApplication::processEvents();
    for (QTableView* view : { &stroked, static_cast<QTableView*>(&filled) }) {
        // Done once the window is shown and laid out, when the views know how many rows fit.
        view->scrollTo(model.index(row.scrolledToRow, 0), QAbstractItemView::PositionAtTop);
        view->horizontalScrollBar()->setValue(0);
    }
    QApplication::processEvents();
    // Stops here if the views are scrolled differently, since every pixel would then differ for a
    // reason unrelated to the lines.
    ASSERT_EQ(stroked.verticalScrollBar()->value(), filled.verticalScrollBar()->value());
    const QImage expected = Drawn(stroked, row.pixelRatio, row.part);
    // Its texts drawn, then drawn again from their pictures: the same pixels.
    filled.setTextPicturesKept(true);
    // Two drawings whose images are dropped; the third, taken below, is the one compared, when
    // pictures of the texts can already have been kept.
    for (int drawing = 0; drawing < 2; ++drawing)
        Drawn(filled, row.pixelRatio, row.part);
    const QImage image = Drawn(filled, row.pixelRatio, row.part);
    ASSERT_EQ(image.size(), expected.size());
    // Counts the differing pixels and keeps the first. The count is raised only after a difference
    // is found, because && stops before it otherwise. first is in device pixels, so at 200 % it
    // must be halved to get view coordinates.
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y();
}

// Rows that stop early take the defaults: grid on, heading height as asked, left to right. The
// parts are in view coordinates: the last row's 150 by 90 covers 300 by 180 pixels of the image at
// 200 %.
INSTANTIATE_TEST_SUITE_P(Views, TextGridLines,
    ::testing::Values(GridLinesRow { "plain", 1.0, false, true, 0, -1, {} },
        GridLinesRow { "at_200_percent", 2.0, false, true, 0, -1, {} },
        GridLinesRow { "scrolled", 1.0, false, true, 120, -1, {} },
        GridLinesRow { "scrolled_at_200_percent", 2.0, false, true, 57, -1, {} },
        GridLinesRow { "row_numbers_shown", 1.0, true, true, 3, -1, {} },
        GridLinesRow { "no_headings", 1.0, false, false, 0, -1, {} },
        GridLinesRow { "column_hidden", 1.0, false, true, 0, 1, {} },
        GridLinesRow { "part_drawn_again", 1.0, false, true, 10, -1, QRect(50, 40, 120, 75) },
        GridLinesRow { "part_at_200_percent", 2.0, true, true, 10, -1, QRect(23, 31, 140, 61) },
        GridLinesRow { "without_the_grid", 1.0, false, true, 0, -1, {}, false },
        GridLinesRow { "headings_of_a_fixed_height", 1.0, false, true, 30, -1, {}, true, 34 },
        GridLinesRow { "right_to_left", 1.0, true, true, 5, -1, {}, true, 0, true },
        GridLinesRow { "right_to_left_part", 2.0, false, true, 5, 2, QRect(90, 30, 150, 90), true, 0, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
