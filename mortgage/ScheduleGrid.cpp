#include "ScheduleGrid.h"

#include "Format.h"

#include <algorithm>

namespace tv {

int GridRowCount(int tableRows, int extraPayCount)
{
    const int extra = extraPayCount > 0 ? extraPayCount + 4 : 0;
    return std::max(23, tableRows + 4 + extra);
}

QString GridHeading0(TableMode mode, bool showDates, bool holdsTable)
{
    if (showDates)
        return QStringLiteral(" Payment  Date");
    if (mode == TableMode::EveryPayment)
        return QStringLiteral("  Payment   No.  Year");
    return holdsTable ? QStringLiteral(" Payment  Year") : QStringLiteral(" Year Number");
}

ScheduleGrid BuildScheduleGrid(const MortgageResult& result, const MortgageRequest& request,
    const std::string& currencySymbol, const QLocale& locale)
{
    ScheduleGrid grid;
    BuildScheduleGrid(grid, result, request, currencySymbol, locale);
    return grid;
}

void BuildScheduleGrid(ScheduleGrid& grid, const MortgageResult& result, const MortgageRequest& request,
    const std::string& currencySymbol, const QLocale& locale)
{
    TableOf(result, request, grid.table);
    const MortgageTable& table = grid.table;
    const int lines = static_cast<int>(table.lines.size());
    grid.heading0 = GridHeading0(table.mode, table.showDates);
    // The heading row is not one of the cells.
    // No listing, and no room kept for one, unless a payment was applied.
    const bool listing = !table.listed.empty();
    grid.rowCount = GridRowCount(lines, listing ? request.extraPayCount : 0) - 1;
    // A listing longer than the count the grid was sized for (the payments
    // window closed without OK) still shows every applied payment.
    if (listing)
        grid.rowCount = std::max(grid.rowCount, lines + 5 + static_cast<int>(table.listed.size()));
    // The rows of each figure column's largest and smallest amount, in one pass.
    Money AmortRow::*const figures[] = { &AmortRow::interest, &AmortRow::principal, &AmortRow::balance,
        &AmortRow::cumInterest, &AmortRow::cumPrincipal };
    grid.highestRow.fill(1);
    grid.lowestRow.fill(1);
    for (int r = 2; r <= lines; ++r) {
        const AmortRow& line = table.lines[static_cast<std::size_t>(r - 1)];
        for (std::size_t f = 0; f < std::size(figures); ++f) {
            const Money value = line.*figures[f];
            if (value > table.lines[static_cast<std::size_t>(grid.highestRow[f] - 1)].*figures[f])
                grid.highestRow[f] = r;
            if (value < table.lines[static_cast<std::size_t>(grid.lowestRow[f] - 1)].*figures[f])
                grid.lowestRow[f] = r;
        }
    }
    grid.symbol = QString::fromStdString(currencySymbol);
    grid.locale = locale;
    grid.dateFormat = locale.dateFormat(QLocale::ShortFormat);
}

std::vector<QString> ScheduleGrid::widestTexts(int column) const
{
    std::vector<QString> texts;
    const int tableRows = this->tableRows();
    if (tableRows == 0)
        return texts;
    std::vector<int> picked;
    if (column == 0) {
        picked = { 1, tableRows };
        if (table.showDates) {
            // One row for each month and each one- or two-digit day; a
            // schedule of more than a year or two has them all early.
            bool seen[13][2] = {};
            int unseen = 24;
            for (int r = 1; r <= tableRows && unseen > 0; ++r) {
                const QDate& date = line(r).date;
                if (!date.isValid())
                    continue;
                int year = 0, month = 0, day = 0;
                date.getDate(&year, &month, &day); // one calendar conversion, not two
                bool& here = seen[month][day >= 10 ? 1 : 0];
                if (!here) {
                    here = true;
                    --unseen;
                    picked.push_back(r);
                }
            }
        }
    } else if (column <= 5) {
        picked = { highestRow[static_cast<std::size_t>(column - 1)], lowestRow[static_cast<std::size_t>(column - 1)] };
    }
    // Below the table: the totals, the listing's heading and, of the listing,
    // the largest amount and one year of each length (the years are
    // right-aligned in three places: a shorter one is padded with spaces).
    picked.push_back(tableRows + 2);
    if (!table.listed.empty()) {
        picked.push_back(tableRows + 4);
        const int firstListed = tableRows + 6;
        if (column == 0) {
            bool seen[3] = {};
            for (std::size_t i = 0; i < table.listed.size(); ++i) {
                const int year = table.listed[i].year;
                bool& here = seen[year < 10 ? 0 : year < 100 ? 1 : 2];
                if (!here) {
                    here = true;
                    picked.push_back(firstListed + static_cast<int>(i));
                }
            }
        } else if (column == 2) {
            std::size_t largest = 0;
            for (std::size_t i = 1; i < table.listed.size(); ++i)
                if (table.listed[i].amount > table.listed[largest].amount)
                    largest = i;
            picked.push_back(firstListed + static_cast<int>(largest));
        }
    }
    // Texts that differ only in their digits are as wide as one another:
    // one of each shape is enough.
    std::vector<QString> shapes;
    for (const int r : picked) {
        QString text = cell(r, column);
        QString shape = text;
        for (QChar& c : shape)
            if (c.isDigit())
                c = QLatin1Char('0');
        if (std::find(shapes.begin(), shapes.end(), shape) != shapes.end())
            continue;
        shapes.push_back(std::move(shape));
        texts.push_back(std::move(text));
    }
    return texts;
}

QString ScheduleGrid::cell(int row, int column) const
{
    auto amount = [](Money value) { return QString::fromStdString(Format(value, "####,,###.00")); };
    const int tableRows = this->tableRows();
    if (row >= 1 && row <= tableRows) {
        const AmortRow& line = this->line(row);
        switch (column) {
        case 0:
            if (table.showDates)
                return locale.toString(line.date, dateFormat);
            if (table.mode != TableMode::EveryPayment)
                return QString::fromStdString(RightAlignFigure(Format(line.number, "####"), 4));
            return QString::fromStdString(
                RightAlignFigure(Format(line.number, "####"), 4) + RightAlignFigure(Format(line.year, "###"), 8));
        case 1:
            return amount(line.interest);
        case 2:
            return amount(line.principal);
        case 3:
            return amount(line.balance);
        case 4:
            return amount(line.cumInterest);
        case 5:
            return amount(line.cumPrincipal);
        default:
            return {};
        }
    }
    if (tableRows == 0)
        return {};
    if (row == tableRows + 2) {
        switch (column) {
        case 0:
            return QStringLiteral("Total:");
        case 3:
            return symbol + amount(table.totals.balance);
        case 4:
            return symbol + amount(table.totals.cumInterest);
        case 5:
            return symbol + amount(table.totals.cumPrincipal);
        default:
            return {};
        }
    }
    if (table.listed.empty())
        return {};
    if (row == tableRows + 4) {
        static const QString heading[]
            = { QStringLiteral("Additional "), QStringLiteral("Payments  "), QStringLiteral("Applied  ") };
        return column >= 0 && column < 3 ? heading[column] : QString();
    }
    const int index = row - (tableRows + 6);
    if (index < 0 || index >= static_cast<int>(table.listed.size()))
        return {};
    const AppliedExtra& extra = table.listed[static_cast<std::size_t>(index)];
    if (column == 0)
        return QStringLiteral("Year  ")
            + QString::fromStdString(RightAlignFigure(Format(static_cast<double>(extra.year), "###"), 3));
    if (column == 2)
        return QString::fromStdString(Format(extra.amount, "###,,###.00"));
    return {};
}

} // namespace tv
