#include "WholeText.h"

#include "TextGridModel.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QVariant>

#include <vector>

namespace tv {

namespace {

// The widths of text shapes (digits made the widest digit) in a font. A grid
// shows few shapes, and the same ones from one redisplay to the next: each is
// measured once while the grids keep their font.
class ShapeWidths {
public:
    explicit ShapeWidths(const QFont& font)
        : metrics_(font)
    {
        Cache& cache = shared();
        if (!(cache.font == font)) {
            cache.font = font;
            cache.widths.clear();
            cache.widestDigit = QLatin1Char('0');
            for (char d = '1'; d <= '9'; ++d)
                if (metrics_.horizontalAdvance(QLatin1Char(d)) > metrics_.horizontalAdvance(cache.widestDigit))
                    cache.widestDigit = QLatin1Char(d);
        }
    }
    QChar widestDigit() const { return shared().widestDigit; }
    int width(const QString& shape)
    {
        if (shape.isEmpty())
            return 0;
        Cache& cache = shared();
        if (const auto found = cache.widths.constFind(shape); found != cache.widths.constEnd())
            return found.value();
        // A bound for a run that shows many different texts.
        if (cache.widths.size() >= 4096)
            cache.widths.clear();
        const int measured = metrics_.horizontalAdvance(shape);
        cache.widths.insert(shape, measured);
        return measured;
    }

private:
    struct Cache {
        QFont font;
        QChar widestDigit = QLatin1Char('0');
        QHash<QString, int> widths;
    };
    static Cache& shared()
    {
        // Never destroyed: a font must not outlive the application's font data.
        static Cache* const cache = new Cache { QFont(QStringLiteral("#none")), QLatin1Char('0'), {} };
        return *cache;
    }

    QFontMetrics metrics_;
};

} // namespace

void WidenColumnsToContents(QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    ShapeWidths widths(grid->font());
    // The view's own room around a cell's text, both sides, and a little air.
    const int padding = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 4;
    // Texts that differ only in their digits are as wide as one another once
    // every digit is the widest one: each such shape is measured once.
    const QChar widestDigit = widths.widestDigit();
    constexpr qsizetype kMostShapes = 32;
    const int rows = model->rowCount();
    const auto* textGrid = dynamic_cast<const TextGridModel*>(model);
    std::vector<QString> texts(static_cast<std::size_t>(rows));
    for (int column = 0; column < model->columnCount(); ++column) {
        // A grid that names the cells its widest text is among is sized
        // without making every cell.
        if (const auto candidates = textGrid ? textGrid->widestTexts(column) : std::nullopt) {
            int widest = 0;
            for (QString shape : *candidates) {
                for (QChar& c : shape)
                    if (c.isDigit())
                        c = widestDigit;
                widest = std::max(widest, widths.width(shape));
            }
            if (widest + padding > grid->columnWidth(column))
                grid->setColumnWidth(column, widest + padding);
            continue;
        }
        qsizetype longest = 0;
        for (int row = 0; row < rows; ++row) {
            QString& text = texts[static_cast<std::size_t>(row)];
            text = model->index(row, column).data(Qt::DisplayRole).toString();
            longest = std::max(longest, text.size());
        }
        QSet<QString> shapes;
        for (const QString& text : texts) {
            // Only the longest texts can be the widest; a column of many
            // different long texts is judged by its longest ones.
            if (text.size() + 2 < longest || (shapes.size() >= kMostShapes && text.size() < longest))
                continue;
            if (shapes.size() >= 2 * kMostShapes)
                break;
            QString shape = text;
            for (QChar& c : shape)
                if (c.isDigit())
                    c = widestDigit;
            shapes.insert(shape);
        }
        int widest = 0;
        for (const QString& shape : shapes)
            widest = std::max(widest, widths.width(shape));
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
    const int room = label->contentsRect().width() - 2 * label->margin() - 2;
    // The same text in the same room and in the font fitted for it last is
    // already shown whole.
    static const char* const kFittedRoom = "tvFittedRoom";
    static const char* const kFittedFont = "tvFittedFont";
    const QVariant fitted = label->property(kFittedFont);
    if (label->text() == text && label->property(kFittedRoom) == QVariant(room) && fitted.isValid()
        && fitted.value<QFont>() == label->font())
        return;
    QFont font = own.value<QFont>();
    const qreal smallest = 4.0;
    while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.5));
    label->setFont(font);
    label->setText(text);
    label->setProperty(kFittedRoom, room);
    label->setProperty(kFittedFont, label->font());
}

} // namespace tv
