/*
 * Works out a mortgage's payment from principal, rate and term, then plays the payments through
 * one by one until the balance is gone. runPaymentEngine must come first, because runSchedule
 * reads the frequency, payment, rate and payment count it leaves in the result. The schedule is
 * always built per payment and is folded into years afterwards if the yearly table was asked for.
 * Bad arithmetic anywhere is thrown as ArithmeticFault and becomes a fault code in
 * CalculateMortgage, which also empties the schedule.
 */
#include "MortgageEngine.h"

#include "Format.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The payment engine (runPaymentEngine), the schedule of payments
// (runSchedule) and its yearly fold (foldIntoYears). The list choices, the
// figures as text and the grid's cells are in files of their own.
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
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<long long>(std::nearbyint(checked(value)));
}

// The date stepping of one frequency: unit month or day, step, starting offset.
struct DateStep {
    bool months = true;
    int step = 1;
    // Starts one step back, so that step + offset is 0 for the first row, which then falls on the
    // first payment date itself.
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
    // Semimonthly steps by whole months too; runSchedule places the second payment of each pair 14
    // days after the first.
    return { true, 1, -1 };
}

QDate stepDate(const QDate& base, const DateStep& step, int units)
{
    return step.months ? base.addMonths(units) : base.addDays(units);
}

void runPaymentEngine(const MortgageRequest& request, MortgageResult& out)
{
    const double P = checked(request.inputs.principal.toDouble());
    const double R = request.inputs.rate.toDouble();
    const double Y = request.inputs.years.toDouble();

    const int m = CompoundsPerYear(request.compounding);
    out.compoundsPerYear = m;
    out.frequency = FrequencyOf(request.frequency, request.days);
    const Frequency& f = out.frequency;
    const bool subMonthly = f.freqClass != FreqClass::Monthly;

    // A term of 40.5 years passes here and 41 does not. The table size is a separate limit: 40.5
    // years of weekly payments are 2106 rows, which runSchedule refuses as a wrong entry.
    if (Y >= kMaxMortgageYears + 1) {
        out.fault = CalcFault::YearsLimit;
        return;
    }

    const double r = R / 100;
    const double base = 1 + r / m;
    // The 12.0 keeps the exponent fractional; in whole numbers m / 12 would be 0 for every
    // compounding but the monthly one.
    out.monthlyRate = checked(std::pow(base, m / 12.0) - 1);
    const double monthlyRate8 = Round8(out.monthlyRate);
    out.periodRate = checked(std::pow(base, divide(m, f.periodsPerYear)) - 1);
    const double periodRate8 = Round8(out.periodRate);

    out.daysInYear = subMonthly ? request.days.daysInYear : 0;

    out.termDiscount = Round8(divide(1, checked(std::pow(base, Y * m))));
    // At a zero rate or a zero term the discount is 1 and this is 0, so the divide below throws
    // and the request ends as a wrong entry.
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
    out.paymentFound = true;
    out.scheduleRate = subMonthly ? periodRate8 : monthlyRate8;

    // The count limits how many payments the schedule may run to; it usually stops earlier, when
    // the balance is used up. For 25 years, 300 months become 650 or 1300.
    if (f.freqClass == FreqClass::TwiceMonthly)
        out.paymentCount = out.paymentCount / 12 * 26;
    else if (f.freqClass == FreqClass::Weekly)
        out.paymentCount = out.paymentCount / 12 * 52;
}

// The yearly table: the payments of each year folded into one line (the
// interest and principal summed, the balance and totals at the year's end), a
// started year counting as one.
void foldIntoYears(const MortgageRequest& request, MortgageResult& out)
{
    const int p = out.frequency.paymentsPerYear;
    std::vector<AmortRow>& rows = out.rows;
    const long long years = StartedYears(out.yearsToFinal);
    // One extra element keeps row 0 as the zero row, so year y sits at index y.
    std::vector<AmortRow> yearRows(static_cast<std::size_t>(years) + 1);
    bool paidOff = false;
    for (long long y = 1; y <= years && !paidOff; ++y) {
        AmortRow& sum = yearRows[static_cast<std::size_t>(y)];
        // With 12 payments a year, year 2 covers rows 13 to 24; the second bound ends a last year
        // that is only partly used.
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
    // Counted in months: year 1 is dated 12 - 12 = 0 months after the first payment, year 2 is
    // dated 12 months after it.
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
    // From here on lastRow counts years, not payments.
    out.lastRow = static_cast<int>(years);
}

void runSchedule(const MortgageRequest& request, MortgageResult& out)
{
    const int p = out.frequency.paymentsPerYear;
    const long long count = roundEven(out.paymentCount);
    // Refuses a term that rounds to no payment and one that needs more rows than the table allows,
    // before any rows are allocated.
    if (count < 1 || count >= kAmortTableRows)
        throw ArithmeticFault {};

    std::vector<AmortRow>& rows = out.rows;
    // Row 0 stays all zero, so that the first payment has a previous row to read.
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
        // True for the first payment of each year: rows 1, 13, 25 and so on with 12 payments a
        // year.
        if (yearStarts) {
            // The fraction i / p is just above a whole number here, so it rounds down: payment 13
            // of a monthly plan gives 2.083, year 2.
            const long long year = roundEven(static_cast<double>(i) / p + 1);
            const Money extra = year < kYearRows ? request.extras.amount[static_cast<std::size_t>(year)] : Money();
            // An extra that is not below the balance less the previous row's principal is left out
            // whole, and does not enter the applied list. When taken, it raises this one payment
            // only, since principal is worked out anew for the next.
            if (extra.toDouble() < balance - previous.principal.toDouble()) {
                // The principal part is taken as money here, extra or not.
                principal = (Money::fromDouble(principal) + extra).toDouble();
                if (extra != Money()) {
                    ++out.appliedCount;
                    out.applied.push_back({ static_cast<int>(year), extra });
                }
            }
        }
        // interest and principal were worked out for this payment on the previous pass. They are
        // copied because the next lines overwrite them with the next payment's figures before this
        // row is written.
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
            // Only the semimonthly kind has 24 payments: odd rows step by the month, even rows
            // follow 14 days later, as in March 1, March 15, April 1, April 15.
            if (p == 24 && datedRows % 2 == 0) {
                row.date = previous.date.addDays(14);
            } else {
                // Counting from the first payment date, not the previous row, keeps the day of the
                // month: January 31 is followed by the end of February and then March 31.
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
        // The order matters, as cumPrincipal needs the balance before it is reset. If 500 remained
        // and the payment took 880, the balance is -380 and the running principal is 380 too high;
        // adding the two corrects it, the principal becomes 500 and the balance 0.
        AmortRow& last = rows[static_cast<std::size_t>(out.lastRow)];
        const AmortRow& before = rows[static_cast<std::size_t>(out.lastRow - 1)];
        last.principal = before.balance;
        last.cumInterest = last.interest + before.cumInterest;
        last.cumPrincipal = last.balance + last.cumPrincipal;
        last.balance = before.balance - last.principal;
    }
    rows.resize(static_cast<std::size_t>(out.lastRow) + 1);

    // Must come before the fold, which takes its number of years from this value and then changes
    // lastRow. 235 rows at 12 a year give 19.58.
    out.yearsToFinal = static_cast<double>(out.lastRow) / p;

    if (!everyPayment)
        foldIntoYears(request, out);

    out.tableRows = out.lastRow;
    // The yearly count rounds to the nearest year, so 19.58 gives 20. The per-payment count is at
    // most 2101 and fits the 16-bit type.
    out.graphPointCount = static_cast<std::int16_t>(everyPayment ? out.tableRows + 1 : roundEven(out.yearsToFinal));

    const AmortRow& last = rows[static_cast<std::size_t>(out.lastRow)];
    // Read after the last row is corrected; folding carries the running totals over, so both table
    // modes give the same sum.
    out.totalPaid = last.cumInterest + last.cumPrincipal;
    out.savings = checked(out.monthlyPlanTotal - out.totalPaid.toDouble());
    // Negative savings also end up as 0.
    if (out.savings < 10)
        out.savings = 0;
}

} // namespace

int ExtraPayments::nonZeroYears(int lastYear) const
{
    int count = 0;
    // Element 0 is not counted, as years start at 1, and a lastYear beyond the array is cut off at
    // its end.
    for (int y = 1; y <= lastYear && y < kYearRows; ++y)
        if (amount[static_cast<std::size_t>(y)] != Money())
            ++count;
    return count;
}

MortgageResult CalculateMortgage(const MortgageRequest& request)
{
    MortgageResult out;
    CalculateMortgage(request, out);
    return out;
}

void CalculateMortgage(const MortgageRequest& request, MortgageResult& out)
{
    // The vectors are moved out before the reset and moved back after it, because assigning a
    // fresh result would give up their storage; clear drops the rows but keeps the capacity.
    std::vector<AmortRow> rows = std::move(out.rows);
    std::vector<AppliedExtra> applied = std::move(out.applied);
    rows.clear();
    applied.clear();
    out = MortgageResult {};
    out.rows = std::move(rows);
    out.applied = std::move(applied);
    try {
        runPaymentEngine(request, out);
        // A years-limit fault leaves at once; the schedule is still empty from the reset above, so
        // it needs no clearing.
        if (out.fault != CalcFault::None)
            return;
        runSchedule(request, out);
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
    }
}

std::vector<Money> BalanceColumn(const MortgageResult& result)
{
    std::vector<Money> balances;
    balances.reserve(static_cast<std::size_t>(result.lastRow));
    // Row 1 lands at element 0, as the zero row is skipped.
    for (int r = 1; r <= result.lastRow && r < static_cast<int>(result.rows.size()); ++r)
        balances.push_back(result.rows[static_cast<std::size_t>(r)].balance);
    return balances;
}

} // namespace tv
