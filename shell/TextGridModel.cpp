/*
 * Supplies a read-only table of texts and draws it with little repeated work. The model holds
 * headings, alignments and a GridRows whose callbacks produce cell texts on demand, so no cell
 * text is stored in it. The delegate reads each text through data(), reports it to TextGridView
 * with noteDrawn() and asks drawTextPicture() for a kept image before drawing the text itself. The
 * view compares those noted texts in dataChanged() to repaint just the cells that differ, and
 * forgets them whenever rows or columns move. paintEvent() then lays the grid lines over the
 * finished cells.
 */
#include "TextGridModel.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tv {

// Only part of what drawTextPicture() puts in the key is hashed. Keys that differ just in a field
// left out, such as image format or pixel ratio, merely collide and are told apart by comparison.
// Equal keys still hash alike, which is the rule to keep when a field is added.
size_t qHash(const TextPictureKey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.flags, key.pen, key.background);
}

// The column count is read from headings_ because the parameter has already been moved from.
// headings_ must therefore stay declared before alignments_ in the class.
TextGridModel::TextGridModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent)
    , headings_(std::move(headings))
    , alignments_(static_cast<std::size_t>(headings_.size()), Qt::AlignLeft | Qt::AlignVCenter)
{
}

// A column outside the headings is ignored.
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

// A full reset: views drop their selection and scroll state along with the old rows. Use
// replaceRows() to keep them. A negative count becomes zero.
void TextGridModel::setRows(GridRows rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    if (rows_.count < 0)
        rows_.count = 0;
    endResetModel();
}

// Changes the contents without a reset, so selection and current cell can survive. Rows are added
// or removed at the end only, then the whole range is reported as changed. With an unchanged count
// no row signal goes out, so the view keeps its noted texts and can repaint just the cells that
// differ.
void TextGridModel::replaceRows(GridRows rows)
{
    const int count = std::max(rows.count, 0);
    if (count != rows_.count) {
        // While the count changes every cell is blank: the old rows know nothing of the new ones.
        rows_.cell = nullptr;
        rows_.widest = nullptr;
    }
    if (count > rows_.count) {
        // The range is inclusive: going from 5 rows to 8 announces rows 5 to 7, and going from 8
        // back to 5 removes the same 5 to 7. The count must change between the begin and end
        // calls, as views read rowCount() on the end signal.
        beginInsertRows({}, rows_.count, count - 1);
        rows_.count = count;
        endInsertRows();
    } else if (count < rows_.count) {
        beginRemoveRows({}, count, rows_.count - 1);
        rows_.count = count;
        endRemoveRows();
    }
    rows_ = std::move(rows);
    // The moved-in value may carry a negative count, so the clamped one is put back.
    rows_.count = count;
    if (count > 0)
        emit dataChanged(index(0, 0), index(count - 1, columnCount() - 1));
}

void TextGridModel::setEmptyRows(int count)
{
    setRows({ count, {}, {} });
}

// Blanks the texts but keeps the number of rows. Without a cell callback cellText() returns an
// empty string for every place.
void TextGridModel::clearCells()
{
    rows_.cell = nullptr;
    rows_.widest = nullptr;
    if (rows_.count > 0)
        emit dataChanged(index(0, 0), index(rows_.count - 1, columnCount() - 1));
}

// Rows are counted from 1 here, while the callback counts from 0: gridRow 1 asks for row 0, and
// gridRow 0 gives an empty text. data() adds the 1 that is taken off again below.
QString TextGridModel::cellText(int gridRow, int column) const
{
    if (gridRow < 1 || gridRow > rows_.count || column < 0 || column >= columnCount() || !rows_.cell)
        return {};
    return rows_.cell(gridRow - 1, column);
}

// Two different answers for "no texts": an empty list means the cells are blank and there is
// nothing to measure, while nullopt means there are cells but no callback that names the widest
// ones.
std::optional<std::vector<QString>> TextGridModel::widestTexts(int column) const
{
    if (!rows_.cell)
        return std::vector<QString> {};
    if (!rows_.widest)
        return std::nullopt;
    return rows_.widest(column);
}

// A valid parent is a cell, and cells have no children in a table; answering zero keeps the model
// flat.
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
    // Other roles, the background among them, stay unset; paint() relies on this to let cells use
    // kept pictures.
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

// Layers go down in order: highlight, text, focus frame. The grid lines are not drawn here but by
// the view afterwards. With a view that is not a TextGridView the cast gives null, and the text is
// drawn directly.
void TextGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    const QString text = index.data(Qt::DisplayRole).toString();
    auto* view = dynamic_cast<TextGridView*>(const_cast<QWidget*>(option.widget));
    // Noted before the check for an empty text, so a blank cell counts as drawn too and is not
    // repainted while it stays blank.
    if (view)
        view->noteDrawn(index, text);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    if (!text.isEmpty()) {
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const int flags
            = (alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextSingleLine;
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        // The view draws its grid lines with its own pen afterwards.
        if (painter->font() != option.font)
            painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
        // Under the text: the highlight, or the view's own background.
        const QBrush under = selected ? option.palette.brush(group, QPalette::Highlight) : QBrush();
        // A picture contains its own background, so it fits only where that is known: the
        // highlight or the viewport's plain colour. Alternate rows, a hovered cell or a cell with
        // its own background take the direct path, as does any cell for which drawTextPicture()
        // returns false.
        const bool plainCell = selected || !(option.features & QStyleOptionViewItem::Alternate);
        if (!view || !plainCell || (option.state & QStyle::State_MouseOver) || index.data(Qt::BackgroundRole).isValid()
            || !view->drawTextPicture(painter, room, flags, text, under))
            painter->drawText(room, flags, text);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

// The delegate is a child of the grid because setItemDelegate() takes no ownership. The model is
// not owned either and must be kept alive by its owner.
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
        // Equal minimum and maximum height is how a fixed height shows itself.
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return { length(), maximumHeight() };
        return QHeaderView::sizeHint();
    }
};

} // namespace

TextGridView::TextGridView(QWidget* parent)
    : QTableView(parent)
{
    // Stops the base class from drawing grid lines, while showGrid() stays true and cells still
    // leave room for them. paintEvent() draws the lines instead.
    setGridStyle(Qt::NoPen);
    // As the view makes its own header.
    auto* headings = new TextGridHeader(Qt::Horizontal, this);
    headings->setSectionsClickable(true);
    // A heading looks the same wherever the current cell is: a highlighted
    // one turns bold, and a heading sized for its column no longer fits.
    headings->setHighlightSections(false);
    setHorizontalHeader(headings);
}

void TextGridView::setModel(QAbstractItemModel* model)
{
    // Cut first, or later changes in the former model would wipe the notes about the new one.
    for (const QMetaObject::Connection& connection : modelWatch_)
        disconnect(connection);
    modelWatch_.clear();
    forgetDrawn();
    QTableView::setModel(model);
    if (!model)
        return;
    // Whatever moves rows or columns, or starts the model afresh, leaves the
    // texts noted for the old places; the view draws everything again then.
    const auto forget = [this] { forgetDrawn(); };
    modelWatch_ = { connect(model, &QAbstractItemModel::modelReset, this, forget),
        connect(model, &QAbstractItemModel::layoutChanged, this, forget),
        connect(model, &QAbstractItemModel::rowsInserted, this, forget),
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget),
        connect(model, &QAbstractItemModel::rowsMoved, this, forget),
        connect(model, &QAbstractItemModel::columnsInserted, this, forget),
        connect(model, &QAbstractItemModel::columnsRemoved, this, forget),
        connect(model, &QAbstractItemModel::columnsMoved, this, forget) };
}

// Any call empties the store, even one that repeats the current setting.
void TextGridView::setTextPicturesKept(bool kept)
{
    picturesKept_ = kept;
    pictures_.clear();
    pictureBytes_ = 0;
}

// Returns false when the text has not been drawn, and the caller must then draw it. A given text
// goes through three stages: the first call only stores an empty image under its key and returns
// false, the second renders the picture and copies it, and later calls just copy. Texts that
// change constantly thus never cost a rendering.
bool TextGridView::drawTextPicture(
    QPainter* painter, const QRect& rect, int flags, const QString& text, const QBrush& highlight)
{
    if (!picturesKept_ || rect.isEmpty())
        return false;
    // The background the text falls on: a solid highlight, or the solid
    // colour the viewport fills itself with.
    QColor background;
    if (highlight.style() != Qt::NoBrush) {
        if (highlight.style() != Qt::SolidPattern)
            return false;
        background = highlight.color();
    } else {
        const QBrush fill = viewport()->palette().brush(viewport()->backgroundRole());
        if (!viewport()->autoFillBackground() || fill.style() != Qt::SolidPattern)
            return false;
        background = fill.color();
    }
    // Copied pixel for pixel: onto an image, through no other composition,
    // moved by whole device pixels and scaled by the image's own ratio only.
    QPaintEngine* engine = painter->paintEngine();
    // Asked of the engine rather than the painter: painting on a widget is usually redirected, and
    // the engine knows the image that really receives the pixels.
    QPaintDevice* target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image || engine->type() != QPaintEngine::Raster
        || background.alpha() != 255 || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->pen().brush().style() != Qt::SolidPattern)
        return false;
    const QImage* image = static_cast<const QImage*>(target);
    const qreal ratio = image->devicePixelRatio();
    const QTransform toDevice = painter->deviceTransform();
    const QPointF at = toDevice.map(QPointF(rect.topLeft()));
    // Anything beyond scaling, such as rotation, is refused, and so is a corner between two device
    // pixels. At ratio 1.5 with no offset, a left edge of 4 falls on 6 and passes, while 3 falls
    // on 4.5 and is refused.
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio
        || at.x() != std::round(at.x()) || at.y() != std::round(at.y()))
        return false;
    // The font is not part of the key, so a new one makes every stored picture unusable.
    if (painter->font() != pictureFont_) {
        pictures_.clear();
        pictureBytes_ = 0;
        pictureFont_ = painter->font();
    }
    // Whatever else can alter a pixel belongs in this key; a missing property would bring back a
    // picture drawn under other conditions. The ratio is held in thousandths, 1.25 as 1250, to
    // compare as a whole number.
    const TextPictureKey key { text, rect.size(), flags, painter->pen().color().rgba(), background.rgba(),
        painter->layoutDirection(), image->format(), qRound(ratio * 1000), target->logicalDpiX(), target->logicalDpiY(),
        painter->renderHints() };
    auto found = pictures_.find(key);
    // A text drawn once is drawn as it is; its picture is made when it comes again.
    if (found == pictures_.end()) {
        if (pictures_.size() >= kMostPictures)
            pictures_.clear();
        pictures_.insert(key, QImage());
        return false;
    }
    if (found->isNull()) {
        // Sized in device pixels: a 100 by 20 cell at ratio 1.5 needs 150 by 30. With the ratio
        // set on the image, drawing below still uses the cell's own units.
        QImage picture(rect.size() * ratio, image->format());
        picture.setDevicePixelRatio(ratio);
        // The resolution is copied so that a font given in points comes out at the same pixel size
        // as on the target.
        picture.setDotsPerMeterX(image->dotsPerMeterX());
        picture.setDotsPerMeterY(image->dotsPerMeterY());
        picture.fill(background);
        QPainter drawing(&picture);
        drawing.setRenderHints(painter->renderHints());
        drawing.setLayoutDirection(painter->layoutDirection());
        drawing.setFont(painter->font());
        drawing.setPen(painter->pen());
        drawing.drawText(QRect(QPoint(0, 0), rect.size()), flags, text);
        // Painting must end before the image is moved into the store.
        drawing.end();
        if (pictureBytes_ + picture.sizeInBytes() > kMostPictureBytes) {
            pictures_.clear();
            pictureBytes_ = 0;
            // Clearing also removed the entry that found pointed to, so the key is inserted again
            // to give the picture a place.
            found = pictures_.insert(key, QImage());
        }
        pictureBytes_ += picture.sizeInBytes();
        *found = std::move(picture);
    }
    painter->drawImage(rect.topLeft(), *found);
    return true;
}

// Indexes of another model are left out, since their row and column would name a different cell
// here.
void TextGridView::noteDrawn(const QModelIndex& index, const QString& text)
{
    if (index.model() == model())
        drawn_.insert({ index.row(), index.column() }, text);
}

// Narrows a change of many cells to the visible ones whose text really differs, and passes each on
// as a single-cell change. The comparison is with the text last painted, not the model's previous
// one. Header counts that differ from the model's mean the view has not caught up yet, so
// positions cannot be relied on and the base class handles the change.
void TextGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // One cell, a change of another role, nothing drawn since the rows came,
    // or a screen reader (told of the whole range): as any view does.
    const bool textOnly = roles.isEmpty() || (roles.size() == 1 && roles.front() == Qt::DisplayRole);
    if (topLeft == bottomRight || !textOnly || drawn_.isEmpty() || !isVisible() || !topLeft.isValid()
        || !bottomRight.isValid() || topLeft.model() != model() || verticalHeader()->count() != model()->rowCount()
        || horizontalHeader()->count() != model()->columnCount()
#if QT_CONFIG(accessibility)
        || QAccessible::isActive()
#endif
    ) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // The rows in view, within the changed range.
    const QHeaderView* rows = verticalHeader();
    const int top = rows->visualIndexAt(viewport()->rect().top());
    if (top == -1)
        return;
    // No row at the bottom edge means the rows end above it, so the last row closes the range.
    int bottom = rows->visualIndexAt(viewport()->rect().bottom());
    if (bottom == -1)
        bottom = rows->count() - 1;
    for (int visual = top; visual <= bottom; ++visual) {
        const int row = rows->logicalIndex(visual);
        // On-screen order can differ from model order, so rows outside the range are skipped one
        // by one instead of ending the loop.
        if (row < topLeft.row() || row > bottomRight.row() || rows->isSectionHidden(row))
            continue;
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex index = model()->index(row, column);
            const auto drawn = drawn_.constFind({ row, column });
            // A cell never drawn, or drawn with another text, is drawn again.
            if (drawn == drawn_.constEnd() || *drawn != index.data(Qt::DisplayRole).toString())
                QTableView::dataChanged(index, index, roles);
        }
    }
}

void TextGridView::paintEvent(QPaintEvent* event)
{
    // The cells come first; lines drawn earlier would be covered by them.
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
    // With rows 200 pixels high in all and scrolled by 50, the last one is 149. Nothing is drawn
    // below it, so the empty area under the rows stays without lines.
    const int lastY = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    for (QRect dirty : event->region()) {
        dirty.setBottom(std::min(dirty.bottom(), lastY));
        // Right-to-left columns start at the right edge: 300 pixels of columns, unscrolled in a
        // viewport 400 wide, give lastX 300 and a left limit of 100, covering pixels 100 to 399.
        if (rightToLeft)
            dirty.setLeft(std::max(dirty.left(), viewport()->width() - lastX));
        else
            dirty.setRight(std::min(dirty.right(), lastX));
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        // In right-to-left the left pixel belongs to the later column, so the two are exchanged to
        // let the loop below count upwards.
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
            // A row at 40 with height 20 gets its line at 59, its own last pixel, not the first of
            // the next row.
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            // A column at 100 that is 80 wide has its line at 179, or at 100 in right-to-left.
            int x = columnViewportPosition(column);
            if (!rightToLeft)
                x += columnWidth(column) - 1;
            painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), color);
        }
        // Styles that close the grid at the top and left when a header is hidden.
        if (leftTopLines && columns->isHidden()) {
            // Only a row that starts exactly at the top of the dirty area gets this line; an area
            // beginning in the middle of a row would otherwise show a line across its cells.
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
