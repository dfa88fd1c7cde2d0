#pragma once

#include "MortgageEngine.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace tv {

// The cells of the mortgage grid. A whole schedule (up to 2084 rows) is set
// in one reset, so showing it costs one pass over prepared texts.
class ScheduleModel : public QAbstractTableModel {
public:
    explicit ScheduleModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setHeading(int column, const QString& text);
    // Rows below the heading, all empty.
    void setEmptyRows(int rows);
    void setGrid(ScheduleGrid grid);
    // Empties every cell below the heading; the row count stays.
    void clearCells();
    QString cellText(int gridRow, int column) const;

private:
    QStringList headings_;
    ScheduleGrid grid_;
};

} // namespace tv
