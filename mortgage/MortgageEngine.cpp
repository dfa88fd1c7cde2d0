#include "MortgageEngine.h"

#include "Format.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tv {

namespace {

// Floating-point arithmetic does not trap: a division by zero or an overflow
// turns into inf or nan and would run on silently. Every step checks, and a
// fault ends the calculation with "Wrong entry, try again".
struct ArithmeticFault { };

double checked(double value)
{
    if (!std::isfinite(value))
        throw ArithmeticFault {};
    return value;
}

double divide(double numerator, double denominator)
{
    if (denominator == 0)
        throw ArithmeticFault {};
    return checked(numerator / denominator);
}

// Whole-number rounding with halves to the even neighbour.
long long roundEven(double value)
{
    return static_cast<long long>(std::nearbyint(checked(value)));
}

std::string moneyField(const std::string& symbol, double value, int width)
{
    return RightAlignFigure(symbol + Format(value, "###,,###.00"), width);
}

// The date stepping of one frequency: unit month or day, step, starting offset.
struct DateStep {
    bool months = true;
    int step = 1;
    int offset = -1;
};

DateStep dateStepOf(PaymentFrequency frequency, TableMode mode)
{
    if (mode != TableMode::EveryPayment)
        return { true, 12, -12 };
    switch (frequency) {
    case PaymentFrequency::TwoWeeks:
    case PaymentFrequency::BiweeklyAcc:
        return { false, 14, -14 };
    case PaymentFrequency::OneWeek:
    case PaymentFrequency::WeeklyAcc:
        return { false, 7, -7 };
    case PaymentFrequency::Monthly:
    case PaymentFrequency::Semimonthly:
        break;
    }
    return { true, 1, -1 };
}

QDate stepDate(const QDate& base, const DateStep& step, int units)
{
    return step.months ? base.addMonths(units) : base.addDays(units);
}

void runPaymentEngine(const MortgageRequest& request, const std::string& symbol, MortgageResult& out)
{
    const double P = checked(request.inputs.principal.toDouble());
    const double R = request.inputs.rate.toDouble();
    const double Y = request.inputs.years.toDouble();

    const int m = CompoundsPerYear(request.compounding);
    out.compoundsPerYear = m;
    out.frequency = FrequencyOf(request.frequency, request.days);
    const Frequency& f = out.frequency;
    const bool subMonthly = f.freqClass != FreqClass::Monthly;

    if (Y >= kMaxMortgageYears + 1) {
        out.fault = CalcFault::YearsLimit;
        return;
    }

    const double r = R / 100;
    const double base = 1 + r / m;
    out.monthlyRate = checked(std::pow(base, m / 12.0) - 1);
    const double monthlyRate8 = Round8(out.monthlyRate);
    out.periodRate = checked(std::pow(base, divide(m, f.periodsPerYear)) - 1);
    const double periodRate8 = Round8(out.periodRate);

    if (!subMonthly)
        out.daysInYearText = "Normal";
    else
        out.daysInYearText = Format(request.days.daysInYear, request.days.daysInYear == 365.25 ? "###.##" : "###");
    out.rateFactorText = Format(out.periodRate, "0.########");

    out.termDiscount = Round8(divide(1, checked(std::pow(base, Y * m))));
    const double oneLessDiscount = 1 - out.termDiscount;
    out.monthlyPlanTotal = checked(divide(P * out.monthlyRate, oneLessDiscount) * 12 * Y);
    out.paymentCount = Y * 12;

    // The regular kinds pay the monthly plan's yearly amount; the accelerated
    // ones half or a quarter of the monthly payment at each payment.
    if (f.regularKind == RegularKind::Semimonthly)
        out.paymentRate = out.monthlyRate / 2;
    else if (f.regularKind == RegularKind::TwoWeeks)
        out.paymentRate = out.monthlyRate * 12 / 26;
    else if (f.regularKind == RegularKind::OneWeek)
        out.paymentRate = out.monthlyRate * 12 / 52;
    else if (f.freqClass == FreqClass::TwiceMonthly)
        out.paymentRate = out.monthlyRate / 2;
    else if (f.freqClass == FreqClass::Weekly)
        out.paymentRate = out.monthlyRate / 4;
    else
        out.paymentRate = out.monthlyRate;

    out.periodPayment = divide(P * out.paymentRate, oneLessDiscount);
    out.scheduleRate = subMonthly ? periodRate8 : monthlyRate8;

    out.paymentsPerYearText = RightAlignFigure(Format(static_cast<double>(f.paymentsPerYear), "###"), 12);
    out.paymentText = moneyField(symbol, out.periodPayment, 12);

    if (f.freqClass == FreqClass::TwiceMonthly)
        out.paymentCount = out.paymentCount / 12 * 26;
    else if (f.freqClass == FreqClass::Weekly)
        out.paymentCount = out.paymentCount / 12 * 52;
}

void runSchedule(const MortgageRequest& request, const std::string& symbol, MortgageResult& out)
{
    const int p = out.frequency.paymentsPerYear;
    const long long count = roundEven(out.paymentCount);
    if (count < 1 || count >= kAmortTableRows)
        throw ArithmeticFault {};

    std::vector<AmortRow>& rows = out.rows;
    rows.assign(static_cast<std::size_t>(count) + 1, AmortRow {});

    const double P = request.inputs.principal.toDouble();
    double balance = P;
    double interest = out.scheduleRate * P;
    double principal = out.periodPayment - interest;
    double cumInterest = 0;
    double cumPrincipal = 0;

    const bool everyPayment = request.mode == TableMode::EveryPayment;
    const bool datesInTable = everyPayment && request.showDates;
    const DateStep dates = dateStepOf(request.frequency, request.mode);
    int dateOffset = dates.offset;
    int datedRows = 0;
    Money yearOfRow;

    out.lastRow = 0;
    for (long long i = 1; i <= count; ++i) {
        const AmortRow& previous = rows[static_cast<std::size_t>(i - 1)];
        const bool yearStarts = (i - 1) % p == 0;
        if (yearStarts) {
            const long long year = roundEven(static_cast<double>(i) / p + 1);
            const Money extra = year < kYearRows ? request.extras.amount[static_cast<std::size_t>(year)] : Money();
            if (extra.toDouble() < balance - previous.principal.toDouble()) {
                // The principal part is taken as money here, extra or not.
                principal = (Money::fromDouble(principal) + extra).toDouble();
                if (extra != Money()) {
                    ++out.appliedCount;
                    out.applied.push_back({ static_cast<int>(year), extra });
                }
            }
        }
        const double interestNow = interest;
        const double principalNow = principal;
        balance = checked(balance - principalNow);
        interest = checked(out.scheduleRate * balance);
        principal = checked(out.periodPayment - interest);
        if (interestNow < 0)
            break; // the previous payment already took the balance below zero
        cumInterest = checked(cumInterest + interestNow);
        cumPrincipal = checked(cumPrincipal + principalNow);

        AmortRow& row = rows[static_cast<std::size_t>(i)];
        row.number = Money::fromWhole(i);
        row.interest = Money::fromDouble(interestNow);
        row.principal = Money::fromDouble(principalNow);
        row.balance = Money::fromDouble(balance);
        row.cumInterest = Money::fromDouble(cumInterest);
        row.cumPrincipal = Money::fromDouble(cumPrincipal);
        if (datesInTable) {
            ++datedRows;
            if (p == 24 && datedRows % 2 == 0) {
                row.date = previous.date.addDays(14);
            } else {
                row.date = stepDate(request.firstPayDate, dates, dates.step + dateOffset);
                dateOffset += dates.step;
            }
        } else if (everyPayment) {
            if (yearStarts)
                yearOfRow = Money::fromDouble(static_cast<double>(i) / p + 1);
            row.year = yearOfRow;
        }
        out.lastRow = static_cast<int>(i);
    }

    // The last payment pays off exactly what remained.
    if (balance < 2 && out.lastRow >= 1) {
        AmortRow& last = rows[static_cast<std::size_t>(out.lastRow)];
        const AmortRow& before = rows[static_cast<std::size_t>(out.lastRow - 1)];
        last.principal = before.balance;
        last.cumInterest = last.interest + before.cumInterest;
        last.cumPrincipal = last.balance + last.cumPrincipal;
        last.balance = before.balance - last.principal;
    }
    rows.resize(static_cast<std::size_t>(out.lastRow) + 1);

    out.yearsToFinal = static_cast<double>(out.lastRow) / p;
    out.yearsToFinalText = RightAlignFigure(Format(out.yearsToFinal, "###.00"), 12);

    if (!everyPayment) {
        // A started year counts as a year.
        const long long years = roundEven(out.yearsToFinal + 0.49);
        std::vector<AmortRow> yearRows(static_cast<std::size_t>(years) + 1);
        bool paidOff = false;
        for (long long y = 1; y <= years && !paidOff; ++y) {
            AmortRow& sum = yearRows[static_cast<std::size_t>(y)];
            for (long long r = (y - 1) * p + 1; r <= y * p && r <= out.lastRow; ++r) {
                const AmortRow& row = rows[static_cast<std::size_t>(r)];
                sum.number = Money::fromWhole(y);
                sum.interest += row.interest;
                sum.principal += row.principal;
                sum.balance = row.balance;
                sum.cumInterest = row.cumInterest;
                sum.cumPrincipal = row.cumPrincipal;
                if (row.balance <= Money()) {
                    paidOff = true;
                    break;
                }
            }
        }
        int dateOffsetYears = -12;
        for (long long y = 1; y <= years; ++y) {
            AmortRow& row = yearRows[static_cast<std::size_t>(y)];
            if (request.showDates) {
                row.date = request.firstPayDate.addMonths(12 + dateOffsetYears);
                dateOffsetYears += 12;
            }
            row.number = Money::fromWhole(y);
        }
        rows = std::move(yearRows);
        out.lastRow = static_cast<int>(years);
    }

    out.tableRows = out.lastRow;
    out.graphPointCount = static_cast<std::int16_t>(everyPayment ? out.tableRows + 1 : roundEven(out.yearsToFinal));

    const AmortRow& last = rows[static_cast<std::size_t>(out.lastRow)];
    out.totalPaid = last.cumInterest + last.cumPrincipal;
    out.savings = checked(out.monthlyPlanTotal - out.totalPaid.toDouble());
    if (out.savings < 10)
        out.savings = 0;
    out.totalPaidText = moneyField(symbol, out.totalPaid.toDouble(), 12);
    out.interestSavedText = moneyField(symbol, out.savings, 12);

    // The heading stands only over payments that were applied.
    if (request.extraPayCount > 0 && !out.applied.empty()) {
        out.extraPayText = "Additional  Payments     Applied\r\n\r\n";
        for (const AppliedExtra& extra : out.applied) {
            out.extraPayText += " Year   " + RightAlignFigure(Format(static_cast<double>(extra.year), "###"), 3)
                + std::string(10, ' ') + RightAlignFigure(Format(extra.amount, "###,,###.00"), 12) + "\r\n";
            ++out.extraListed;
        }
    }
}

} // namespace

const std::vector<std::string>& CompoundingTexts()
{
    static const std::vector<std::string> texts { "      Monthly", "    Bimonthly", "    Quarterly", "   Semiannual",
        "       Annual" };
    return texts;
}

const std::vector<std::string>& FrequencyTexts()
{
    static const std::vector<std::string> texts { "      Monthly", "  Semimonthly", "      2 Weeks", "      1 Week",
        " Biweekly(Acc)", "   Weekly(Acc)" };
    return texts;
}

const std::string& ListText(Compounding compounding)
{
    return CompoundingTexts()[static_cast<std::size_t>(compounding)];
}

const std::string& ListText(PaymentFrequency frequency)
{
    return FrequencyTexts()[static_cast<std::size_t>(frequency)];
}

std::optional<Compounding> CompoundingOf(std::string_view listText)
{
    const auto& texts = CompoundingTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == listText)
            return static_cast<Compounding>(i);
    return std::nullopt;
}

std::optional<PaymentFrequency> PaymentFrequencyOf(std::string_view listText)
{
    const auto& texts = FrequencyTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == listText)
            return static_cast<PaymentFrequency>(i);
    return std::nullopt;
}

int CompoundsPerYear(Compounding compounding)
{
    switch (compounding) {
    case Compounding::Monthly:
        return 12;
    case Compounding::Bimonthly:
        return 6;
    case Compounding::Quarterly:
        // The figures the planner has always shown are built on this count.
        return 3;
    case Compounding::Semiannual:
        return 2;
    case Compounding::Annual:
        return 1;
    }
    return 12;
}

Frequency FrequencyOf(PaymentFrequency frequency, const DaysOption& days)
{
    switch (frequency) {
    case PaymentFrequency::Monthly:
        return { FreqClass::Monthly, RegularKind::None, 12, 12 };
    case PaymentFrequency::Semimonthly:
        return { FreqClass::TwiceMonthly, RegularKind::Semimonthly, 24, 24 };
    case PaymentFrequency::TwoWeeks:
        return { FreqClass::TwiceMonthly, RegularKind::TwoWeeks, 26, days.biweeklyPeriods };
    case PaymentFrequency::OneWeek:
        return { FreqClass::Weekly, RegularKind::OneWeek, 52, days.weeklyPeriods };
    case PaymentFrequency::BiweeklyAcc:
        return { FreqClass::TwiceMonthly, RegularKind::None, 26, days.biweeklyPeriods };
    case PaymentFrequency::WeeklyAcc:
        return { FreqClass::Weekly, RegularKind::None, 52, days.weeklyPeriods };
    }
    return {};
}

int ExtraPayments::nonZeroYears(int lastYear) const
{
    int count = 0;
    for (int y = 1; y <= lastYear && y < kYearRows; ++y)
        if (amount[static_cast<std::size_t>(y)] != Money())
            ++count;
    return count;
}

MortgageResult CalculateMortgage(const MortgageRequest& request, const std::string& currencySymbol)
{
    MortgageResult out;
    try {
        runPaymentEngine(request, currencySymbol, out);
        if (out.fault != CalcFault::None)
            return out;
        runSchedule(request, currencySymbol, out);
    } catch (const ArithmeticFault&) {
        out.fault = CalcFault::WrongEntry;
    } catch (const std::overflow_error&) {
        out.fault = CalcFault::WrongEntry;
    }
    if (out.fault != CalcFault::None) {
        // Nothing of a broken schedule is shown, printed or drawn.
        out.rows.clear();
        out.lastRow = out.tableRows = 0;
        out.graphPointCount = 0;
        out.applied.clear();
        out.extraPayText.clear();
        out.extraListed = 0;
        out.yearsToFinalText.clear();
        out.totalPaidText.clear();
        out.interestSavedText.clear();
    }
    return out;
}

std::vector<Money> BalanceColumn(const MortgageResult& result)
{
    std::vector<Money> balances;
    balances.reserve(static_cast<std::size_t>(result.lastRow));
    for (int r = 1; r <= result.lastRow && r < static_cast<int>(result.rows.size()); ++r)
        balances.push_back(result.rows[static_cast<std::size_t>(r)].balance);
    return balances;
}

int GridRowCount(int tableRows, int extraPayCount)
{
    const int extra = extraPayCount > 0 ? extraPayCount + 4 : 0;
    return std::max(23, tableRows + 4 + extra);
}

QString GridHeading0(TableMode mode, bool showDates)
{
    if (showDates)
        return QStringLiteral(" Payment  Date");
    return mode == TableMode::EveryPayment ? QStringLiteral("  Payment   No.  Year") : QStringLiteral(" Payment  Year");
}

ScheduleGrid BuildScheduleGrid(const MortgageResult& result, const MortgageRequest& request,
    const std::string& currencySymbol, const QLocale& locale)
{
    ScheduleGrid grid;
    grid.heading0 = GridHeading0(request.mode, request.showDates);
    // The heading row is not one of the cells.
    // No listing, and no room kept for one, unless a payment was applied.
    grid.listing = request.extraPayCount > 0 && !result.applied.empty();
    grid.rowCount = GridRowCount(result.tableRows, grid.listing ? request.extraPayCount : 0) - 1;
    const int lastListingRow = result.tableRows + 5 + static_cast<int>(result.applied.size());
    // A listing longer than the count the grid was sized for (the payments
    // window closed without OK) still shows every applied payment.
    if (grid.listing)
        grid.rowCount = std::max(grid.rowCount, lastListingRow);
    grid.tableRows = std::min(result.tableRows, static_cast<int>(result.rows.size()) - 1);
    if (grid.tableRows > 0) {
        grid.rows.assign(result.rows.begin(), result.rows.begin() + grid.tableRows + 1);
        grid.last = result.rows[static_cast<std::size_t>(result.lastRow)];
        // The rows of each figure column's largest and smallest amount, in one pass.
        Money AmortRow::*const figures[] = { &AmortRow::interest, &AmortRow::principal, &AmortRow::balance,
            &AmortRow::cumInterest, &AmortRow::cumPrincipal };
        grid.highestRow.fill(1);
        grid.lowestRow.fill(1);
        for (int r = 2; r <= grid.tableRows; ++r) {
            const AmortRow& line = grid.rows[static_cast<std::size_t>(r)];
            for (std::size_t f = 0; f < std::size(figures); ++f) {
                const Money value = line.*figures[f];
                if (value > grid.rows[static_cast<std::size_t>(grid.highestRow[f])].*figures[f])
                    grid.highestRow[f] = r;
                if (value < grid.rows[static_cast<std::size_t>(grid.lowestRow[f])].*figures[f])
                    grid.lowestRow[f] = r;
            }
        }
    } else {
        grid.tableRows = 0;
    }
    grid.applied = result.applied;
    grid.showDates = request.showDates;
    grid.mode = request.mode;
    grid.symbol = QString::fromStdString(currencySymbol);
    grid.locale = locale;
    grid.dateFormat = locale.dateFormat(QLocale::ShortFormat);
    return grid;
}

std::vector<QString> ScheduleGrid::widestTexts(int column) const
{
    std::vector<QString> texts;
    if (tableRows == 0)
        return texts;
    std::vector<int> picked;
    if (column == 0) {
        picked = { 1, tableRows };
        if (showDates) {
            // One row for each month and each one- or two-digit day; a
            // schedule of more than a year or two has them all early.
            bool seen[13][2] = {};
            int unseen = 24;
            for (int r = 1; r <= tableRows && unseen > 0; ++r) {
                const QDate& date = rows[static_cast<std::size_t>(r)].date;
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
    for (int r = tableRows + 1; r <= rowCount; ++r)
        picked.push_back(r);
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
    if (row >= 1 && row <= tableRows) {
        const AmortRow& line = rows[static_cast<std::size_t>(row)];
        switch (column) {
        case 0:
            if (showDates)
                return locale.toString(line.date, dateFormat);
            if (mode != TableMode::EveryPayment)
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
            return symbol + amount(last.balance);
        case 4:
            return symbol + amount(last.cumInterest);
        case 5:
            return symbol + amount(last.cumPrincipal);
        default:
            return {};
        }
    }
    if (!listing)
        return {};
    if (row == tableRows + 4) {
        static const QString heading[]
            = { QStringLiteral("Additional "), QStringLiteral("Payments  "), QStringLiteral("Applied  ") };
        return column >= 0 && column < 3 ? heading[column] : QString();
    }
    const int index = row - (tableRows + 6);
    if (index < 0 || index >= static_cast<int>(applied.size()))
        return {};
    const AppliedExtra& extra = applied[static_cast<std::size_t>(index)];
    if (column == 0)
        return QStringLiteral("Year  ")
            + QString::fromStdString(RightAlignFigure(Format(static_cast<double>(extra.year), "###"), 3));
    if (column == 2)
        return QString::fromStdString(Format(extra.amount, "###,,###.00"));
    return {};
}

} // namespace tv
