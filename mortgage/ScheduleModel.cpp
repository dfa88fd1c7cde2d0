/*
 * Serves a ScheduleGrid to a Qt view as a flat, read-only table, asking the grid for a cell's text
 * whenever the view wants it. Headings are kept apart in headings_, and setGrid replaces only the
 * first of them. Model rows count from 0 while grid rows count from 1.
 */
#include "ScheduleModel.h"

namespace tv {

ScheduleModel::ScheduleModel(QObject* parent) : QAbstractTableModel(parent)
{
    // One entry per column has to exist beforehand, because setHeading assigns by index and does
    // not add any.
    for (int c = 0; c < kGridColumns; ++c)
        headings_.append(QString());
}

int ScheduleModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so a valid parent reports no rows.
    return parent.isValid() ? 0 : grid_.rowCount;
}

int ScheduleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kGridColumns;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Model row 0 is grid row 1, the first below the heading.
    if (role == Qt::DisplayRole)
        return grid_.cell(index.row() + 1, index.column());
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kGridColumns)
        return {};
    if (role == Qt::DisplayRole)
        return headings_.at(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

void ScheduleModel::setHeading(int column, const QString& text)
{
    headings_[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ScheduleModel::setEmptyRows(int rows)
{
    beginResetModel();
    grid_.rowCount = rows;
    grid_.cells.assign(static_cast<std::size_t>(rows) * kGridColumns, QString());
    endResetModel();
}

void ScheduleModel::setGrid(ScheduleGrid grid)
{
    beginResetModel();
    // The heading is copied before the grid is moved from.
    headings_[0] = grid.heading0;
    grid_ = std::move(grid);
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void ScheduleModel::clearCells()
{
    for (QString& cell : grid_.cells)
        cell.clear();
    if (grid_.rowCount > 0)
        emit dataChanged(index(0, 0), index(grid_.rowCount - 1, kGridColumns - 1));
}

QString ScheduleModel::cellText(int gridRow, int column) const
{
    // Takes the grid's own numbering, 1 to rowCount; anything outside gives an empty text.
    if (gridRow < 1 || gridRow > grid_.rowCount || column < 0 || column >= kGridColumns)
        return {};
    return grid_.cell(gridRow, column);
}

} // namespace tv
