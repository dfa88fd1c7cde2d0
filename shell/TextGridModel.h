#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tv {

// What a grid shows below its heading row: the number of rows and the text of
// a cell, asked for only when the view draws that cell. Rows and columns count
// from 0 here (grid row 1, the first below the heading, is row 0).
struct GridRows {
    int count = 0;
    std::function<QString(int row, int column)> cell; // empty: every cell blank
    // The texts among which a column's widest is, so a column can be sized
    // without making every cell; empty, or nullopt for a column: every cell
    // of it is measured.
    std::function<std::optional<std::vector<QString>>(int column)> widest;
};

// The one model behind every text grid of the program: a heading row (the
// view's header) and rows of text. The planner gives the rows; nothing is
// formatted until the view asks for it.
class TextGridModel final : public QAbstractTableModel {
public:
    TextGridModel(QStringList headings, QObject* parent = nullptr);

    // Alignment of a column's cells.
    void setAlignment(int column, Qt::Alignment alignment);
    // Alignment of every heading: centred unless set (Qt::TextWordWrap lets a heading wrap).
    void setHeadingAlignment(Qt::Alignment alignment) { headingAlignment_ = alignment; }
    void setHeading(int column, const QString& text);
    // New rows; the view starts afresh (no current cell, no selection).
    void setRows(GridRows rows);
    // New rows in place of the old: rows are added or taken away at the end and
    // every cell is drawn again, while the view keeps its current cell, its
    // selection and its scroll position, and the headings are not laid out again.
    void replaceRows(GridRows rows);
    // `count` rows below the heading, all blank.
    void setEmptyRows(int count);
    // Blanks every cell; the row count stays.
    void clearCells();
    // The text of grid row gridRow (1 = the first below the heading); empty
    // outside the grid.
    QString cellText(int gridRow, int column) const;
    int gridRowCount() const { return rows_.count + 1; } // the heading row included
    // The texts among which a column's widest is, when the rows say; else nullopt.
    std::optional<std::vector<QString>> widestTexts(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headings_;
    std::vector<Qt::Alignment> alignments_;
    Qt::Alignment headingAlignment_ = Qt::AlignCenter;
    GridRows rows_;
};

// Draws a text grid's cells: the background (highlighted when selected), the
// text on one line at its alignment, the focus frame of the current cell. One
// line of text per cell, without the general item machinery (icons, check
// boxes, eliding), so a full grid is redrawn in a fraction of the time.
class TextGridDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Shows `model` in `grid` as every text grid of the program is shown: the
// cells drawn by a TextGridDelegate, no row headings, nothing edited in place.
void ShowTextGrid(QTableView* grid, TextGridModel* model);

// A table view for the text grids that draws its grid lines as one-pixel
// filled rectangles, on the pixels and in the colour the view's own lines
// take. The view strokes each line pixel by pixel: on a full schedule that
// cost a fifth of a repaint, a filled rectangle is a memory fill. The lines
// are solid (the grid style is left as the view keeps it, Qt::NoPen, so the
// view strokes nothing); setShowGrid(false) still turns them off. Headings
// given a fixed height are not measured at each relayout.
class TextGridView final : public QTableView {
public:
    explicit TextGridView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tv
