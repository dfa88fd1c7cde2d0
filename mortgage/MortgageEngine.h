#pragma once

#include "DaysInYear.h"
#include "Money.h"
#include "MortgageChoices.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tv {

inline constexpr int kMaxMortgageYears = 40;
// 40 years of weekly payments are 2080 lines; the table keeps room for 2100.
inline constexpr int kAmortTableRows = 2101;
// Years of additional payments (row k = year k) and of the yearly fold.
inline constexpr int kYearRows = 46;

inline constexpr char kYearsLimitMessage[] = "Wrong entry, 40 Years limit.";
inline constexpr char kWrongEntryMessage[] = "Wrong entry, try again";
inline constexpr char kMortgageGraphTitle[] = "Mortgage balance at start of each Year";

// The three inputs of the mortgage window, as money values.
struct MortgageInputs {
    Money principal = Money::fromWhole(100000);
    Money rate = Money::fromRaw(101250); // percent a year: 10.125 is 10.125 %
    Money years = Money::fromWhole(25);
    friend bool operator==(const MortgageInputs&, const MortgageInputs&) = default;
};

// Yearly additional payments: amount[y] is paid with the first payment of year y.
struct ExtraPayments {
    std::array<Money, kYearRows> amount {};
    int nonZeroYears(int lastYear) const;
    friend bool operator==(const ExtraPayments&, const ExtraPayments&) = default;
};

// One line of the amortization table: one payment, or one year after folding.
struct AmortRow {
    Money year; // year of the payment ("All" without dates)
    Money number; // payment number, or the year number of a folded line
    Money interest;
    Money principal; // additional payment included
    Money balance; // remaining after the payment (or at the end of the year)
    Money cumInterest;
    Money cumPrincipal;
    QDate date; // payment date, only when dates are shown
};

struct AppliedExtra {
    int year = 0;
    Money amount;
};

// How one calculation is asked for, besides the inputs.
struct MortgageRequest {
    MortgageInputs inputs;
    Compounding compounding = Compounding::Monthly;
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    TableMode mode = TableMode::Yearly;
    bool showDates = false;
    QDate firstPayDate; // first payment; the base of every date
    DaysOption days = DaysOptionOf(kDefaultDaysChoice); // for the two-weekly and weekly rates
    ExtraPayments extras;
    int extraPayCount = 0; // years with an amount, as the extra-payments window last counted them
};

enum class CalcFault { None, YearsLimit, WrongEntry };

// The message that refuses a calculation: the years limit, or the wrong
// entry for any other fault.
inline const char* FaultMessage(CalcFault fault)
{
    return fault == CalcFault::YearsLimit ? kYearsLimitMessage : kWrongEntryMessage;
}

// Everything a calculation produces, as plain figures (MortgageFigureTexts
// formats the ones the window and the printout show). On a fault the figures
// reached before it stay filled, the schedule is empty.
//
// The payment. With P the principal, r the annual rate as a fraction (the
// typed percent / 100), m the compoundings a year (CompoundsPerYear), Y the
// years and n the payment periods a year (Frequency::periodsPerYear):
//   monthlyRate = (1 + r/m)^(m/12) - 1        interest a month, a fraction
//   periodRate  = (1 + r/m)^(m/n) - 1         interest a payment period, a fraction
//   termDiscount = Round8(1 / (1 + r/m)^(Y*m)) what 1 due at the end of the term is worth now
//   paymentRate = monthlyRate, scaled to the payment: / 2 twice a month,
//                 * 12/26 every two weeks, * 12/52 weekly; the accelerated
//                 kinds pay half (two-weekly) or a quarter (weekly) of the
//                 monthly payment: / 2, / 4
//   periodPayment = P * paymentRate / (1 - termDiscount)
// The schedule charges scheduleRate on the balance at each payment: periodRate
// rounded to eight decimals (Round8) for sub-monthly payments, monthlyRate so
// rounded for monthly ones.
struct MortgageResult {
    CalcFault fault = CalcFault::None;

    // Payment engine.
    int compoundsPerYear = 0;
    Frequency frequency;
    double daysInYear = 0; // the days the sub-monthly periods are reckoned on; 0 for monthly payments
    double monthlyRate = 0;
    double periodRate = 0;
    double termDiscount = 0;
    double paymentRate = 0;
    double periodPayment = 0;
    bool paymentFound = false; // periodPayment is worked out (a fault in the schedule leaves it)
    double scheduleRate = 0;
    double monthlyPlanTotal = 0; // what the plain monthly plan pays over the term
    double paymentCount = 0;

    // Schedule. rows[0] is the zero row; rows 1..lastRow are the table.
    std::vector<AmortRow> rows;
    int lastRow = 0;
    double yearsToFinal = 0;
    int tableRows = 0;
    std::int16_t graphPointCount = 0;
    Money totalPaid;
    double savings = 0; // interest saved against the monthly plan; 0 below 10
    int appliedCount = 0;
    std::vector<AppliedExtra> applied; // year order
};

// Runs the payment engine and the schedule for one request.
MortgageResult CalculateMortgage(const MortgageRequest& request);
// The same into `out`, whatever it held, reusing its rows' storage: the
// longest tables take more than the C library hands out from its heap, so
// a window that recalculates into a fresh result maps and faults in a new
// block every time.
void CalculateMortgage(const MortgageRequest& request, MortgageResult& out);

// The balance column of rows 1..lastRow, for the yearly balance graph.
std::vector<Money> BalanceColumn(const MortgageResult& result);

} // namespace tv
