#include "BudgetGrid.h"

namespace tv {

BudgetGridModel::BudgetGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void BudgetGridModel::fill(int gridRowCount, std::vector<Row> filled)
{
    beginResetModel();
    gridRows_ = std::max(1, gridRowCount);
    rows_ = std::move(filled);
    endResetModel();
}

int BudgetGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : gridRows_ - 1;
}

int BudgetGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant BudgetGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 2 ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    return row < rows_.size() ? rows_[row][static_cast<std::size_t>(index.column())] : QString();
}

QVariant BudgetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    static const QString headings[]
        = { QStringLiteral("No."), QStringLiteral("Description"), QStringLiteral("Amount") };
    return section >= 0 && section < 3 ? headings[section] : QVariant();
}

} // namespace tv
