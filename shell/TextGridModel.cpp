#include "TextGridModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace tv {

TextGridModel::TextGridModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent)
    , headings_(std::move(headings))
    , alignments_(static_cast<std::size_t>(headings_.size()), Qt::AlignLeft | Qt::AlignVCenter)
{
}

void TextGridModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (column >= 0 && column < static_cast<int>(alignments_.size()))
        alignments_[static_cast<std::size_t>(column)] = alignment;
}

void TextGridModel::setHeading(int column, const QString& text)
{
    // An unchanged heading is not drawn again.
    if (column < 0 || column >= headings_.size() || headings_[column] == text)
        return;
    headings_[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TextGridModel::setRows(GridRows rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    if (rows_.count < 0)
        rows_.count = 0;
    endResetModel();
}

void TextGridModel::replaceRows(GridRows rows)
{
    const int count = std::max(rows.count, 0);
    if (count != rows_.count) {
        // While the count changes every cell is blank: the old rows know nothing of the new ones.
        rows_.cell = nullptr;
        rows_.widest = nullptr;
    }
    if (count > rows_.count) {
        beginInsertRows({}, rows_.count, count - 1);
        rows_.count = count;
        endInsertRows();
    } else if (count < rows_.count) {
        beginRemoveRows({}, count, rows_.count - 1);
        rows_.count = count;
        endRemoveRows();
    }
    rows_ = std::move(rows);
    rows_.count = count;
    if (count > 0)
        emit dataChanged(index(0, 0), index(count - 1, columnCount() - 1));
}

void TextGridModel::setEmptyRows(int count)
{
    setRows({ count, {}, {} });
}

void TextGridModel::clearCells()
{
    rows_.cell = nullptr;
    rows_.widest = nullptr;
    if (rows_.count > 0)
        emit dataChanged(index(0, 0), index(rows_.count - 1, columnCount() - 1));
}

QString TextGridModel::cellText(int gridRow, int column) const
{
    if (gridRow < 1 || gridRow > rows_.count || column < 0 || column >= columnCount() || !rows_.cell)
        return {};
    return rows_.cell(gridRow - 1, column);
}

std::optional<std::vector<QString>> TextGridModel::widestTexts(int column) const
{
    if (!rows_.cell)
        return std::vector<QString> {};
    if (!rows_.widest)
        return std::nullopt;
    return rows_.widest(column);
}

int TextGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.count;
}

int TextGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row() + 1, index.column());
    if (role == Qt::TextAlignmentRole)
        return int(alignments_[static_cast<std::size_t>(index.column())]);
    return {};
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headings_.size())
        return {};
    if (role == Qt::DisplayRole)
        return headings_.at(section);
    if (role == Qt::TextAlignmentRole)
        return int(headingAlignment_);
    return {};
}

void TextGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const int flags
            = (alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine;
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        // The view draws its grid lines with its own pen afterwards.
        if (painter->font() != option.font)
            painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(margin, 0, -margin, 0), flags, text);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

void ShowTextGrid(QTableView* grid, TextGridModel* model)
{
    grid->setModel(model);
    grid->setItemDelegate(new TextGridDelegate(grid));
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

namespace {

// The headings of a text grid. Given a fixed height, they ask for that height
// without measuring every heading: the view asks at each relayout (after
// every change of the row count), and keeps the fixed height whatever the
// answer.
class TextGridHeader final : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override
    {
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return { length(), maximumHeight() };
        return QHeaderView::sizeHint();
    }
};

} // namespace

TextGridView::TextGridView(QWidget* parent)
    : QTableView(parent)
{
    setGridStyle(Qt::NoPen);
    // As the view makes its own header.
    auto* headings = new TextGridHeader(Qt::Horizontal, this);
    headings->setSectionsClickable(true);
    headings->setHighlightSections(true);
    setHorizontalHeader(headings);
}

void TextGridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    if (!showGrid() || columns->count() == 0 || rows->count() == 0 || !itemDelegate())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color
        = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool leftTopLines = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rightToLeft = isRightToLeft();
    // The last pixel the cells reach, as the view counts it.
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    for (QRect dirty : event->region()) {
        dirty.setBottom(std::min(dirty.bottom(), lastY));
        if (rightToLeft)
            dirty.setLeft(std::max(dirty.left(), viewport()->width() - lastX));
        else
            dirty.setRight(std::min(dirty.right(), lastX));
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        if (top == -1 || top > bottom)
            continue;
        // A line below each row and right of each column (left in right-to-left).
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            int x = columnViewportPosition(column);
            if (!rightToLeft)
                x += columnWidth(column) - 1;
            painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
        }
        // Styles that close the grid at the top and left when a header is hidden.
        if (leftTopLines && columns->isHidden()) {
            const int row = rows->logicalIndex(top);
            if (!rows->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
                painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), color);
        }
        if (leftTopLines && rows->isHidden()) {
            const int column = columns->logicalIndex(left);
            if (!columns->isSectionHidden(column)) {
                int x = columnViewportPosition(column);
                if (rightToLeft)
                    x += columnWidth(left) - 1;
                if (x == (rightToLeft ? dirty.right() : dirty.left()))
                    painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
            }
        }
    }
}

} // namespace tv
