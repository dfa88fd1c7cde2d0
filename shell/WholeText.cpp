#include "WholeText.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QVariant>

#include <vector>

namespace tv {

void WidenColumnsToContents(QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    const QFontMetrics metrics(grid->font());
    // The view's own room around a cell's text, both sides, and a little air.
    const int padding = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 4;
    const int rows = model->rowCount();
    std::vector<QString> texts(static_cast<std::size_t>(rows));
    for (int column = 0; column < model->columnCount(); ++column) {
        // Digits share one width: only the longest texts can be the widest.
        qsizetype longest = 0;
        for (int row = 0; row < rows; ++row) {
            texts[static_cast<std::size_t>(row)] = model->index(row, column).data(Qt::DisplayRole).toString();
            longest = std::max(longest, texts[static_cast<std::size_t>(row)].size());
        }
        int widest = 0;
        for (const QString& text : texts)
            if (text.size() + 2 >= longest)
                widest = std::max(widest, metrics.horizontalAdvance(text));
        if (widest + padding > grid->columnWidth(column))
            grid->setColumnWidth(column, widest + padding);
    }
}

void ShowWholeText(QLabel* label, const QString& text)
{
    static const char* const kOwnFont = "tvOwnFont";
    QVariant own = label->property(kOwnFont);
    if (!own.isValid()) {
        own = label->font();
        label->setProperty(kOwnFont, own);
    }
    QFont font = own.value<QFont>();
    const int room = label->contentsRect().width() - 2 * label->margin() - 2;
    const qreal smallest = 4.0;
    while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.5));
    label->setFont(font);
    label->setText(text);
}

} // namespace tv
