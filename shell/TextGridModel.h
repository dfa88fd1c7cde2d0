#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QList>
#include <QPair>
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

// What a picture of a cell's text depends on.
struct TextPictureKey {
    QString text;
    QSize size;
    int flags = 0;
    QRgb pen = 0;
    QRgb background = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QImage::Format format = QImage::Format_Invalid;
    int ratio1000 = 1000;
    int dpiX = 0;
    int dpiY = 0;
    QPainter::RenderHints hints;
    bool operator==(const TextPictureKey&) const = default;
};
size_t qHash(const TextPictureKey& key, size_t seed = 0);

// A table view for the text grids that draws its grid lines as one-pixel
// filled rectangles, on the pixels and in the colour the view's own lines
// take. The view strokes each line pixel by pixel: on a full schedule that
// cost a fifth of a repaint, a filled rectangle is a memory fill. The lines
// are solid (the grid style is left as the view keeps it, Qt::NoPen, so the
// view strokes nothing); setShowGrid(false) still turns them off. Headings
// given a fixed height are not measured at each relayout.
//
// A view may keep a picture of each text it has drawn more than once
// (setTextPicturesKept): a text drawn again, in a cell of the same size and
// look, is then copied instead of laid out and blended glyph by glyph. The
// copy is the same pixels the drawing gives; where that cannot be sure (a
// background that is not one colour, a scaled or turned painter, another
// composition) the text is drawn.
//
// When many cells change at once (new rows in place of the old, a new
// period), only the cells in view whose text differs from the text drawn in
// them are drawn again: the view notes the text of each cell it draws.
class TextGridView final : public QTableView {
public:
    explicit TextGridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setTextPicturesKept(bool kept);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;

private:
    friend class TextGridDelegate;
    void noteDrawn(const QModelIndex& index, const QString& text);
    void forgetDrawn() { drawn_.clear(); }
    // Draws `text` as painter->drawText(rect, flags, text) would, from its
    // picture, on `highlight` (Qt::NoBrush: on the viewport's background);
    // false when the caller is to draw it.
    bool drawTextPicture(QPainter* painter, const QRect& rect, int flags, const QString& text, const QBrush& highlight);

    static constexpr qsizetype kMostPictures = 4096;
    static constexpr qsizetype kMostPictureBytes = 4 * 1024 * 1024;
    bool picturesKept_ = false;
    QFont pictureFont_;
    // A null image: the text has been drawn once.
    QHash<TextPictureKey, QImage> pictures_;
    qsizetype pictureBytes_ = 0;

    // The text last drawn in each cell, by row and column; forgotten when
    // rows come or go, since a cell's place then no longer names its text.
    QHash<QPair<int, int>, QString> drawn_;
    QList<QMetaObject::Connection> modelWatch_;
};

} // namespace tv
