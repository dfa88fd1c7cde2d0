#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <vector>

namespace tv {

// The cells of one budget grid: the heading row is the view's header, grid
// row r (r >= 1) is model row r - 1; columns "No.", "Description", "Amount".
class BudgetGridModel final : public QAbstractTableModel {
public:
    using Row = std::array<QString, 3>;
    explicit BudgetGridModel(QObject* parent = nullptr);

    // gridRowCount counts the heading row, as the window's GridRowCount does;
    // rows past `filled` are blank.
    void fill(int gridRowCount, std::vector<Row> filled);
    int gridRowCount() const { return gridRows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int gridRows_ = 1;
    std::vector<Row> rows_;
};

} // namespace tv
