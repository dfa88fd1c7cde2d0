#pragma once

#include "DaysInYear.h"
#include "Money.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    Money rate = Money::fromRaw(101250); // percent a year
    Money years = Money::fromWhole(25);
    friend bool operator==(const MortgageInputs&, const MortgageInputs&) = default;
};

// Interest compounding periods a year, in the order of the choice list.
enum class Compounding { Monthly, Bimonthly, Quarterly, Semiannual, Annual };
// Frequency and type of each payment, in the order of the choice list; the
// last two are the accelerated kinds.
enum class PaymentFrequency { Monthly, Semimonthly, TwoWeeks, OneWeek, BiweeklyAcc, WeeklyAcc };
// How the schedule is listed: one line per year or one per payment.
enum class TableMode { Yearly = 1, EveryPayment = 2 };

// The list texts, in enum order (the blanks are part of them).
const std::vector<std::string>& CompoundingTexts();
const std::vector<std::string>& FrequencyTexts();
const std::string& ListText(Compounding compounding);
const std::string& ListText(PaymentFrequency frequency);
// A list text read once into its choice; nullopt for a text not in the list.
std::optional<Compounding> CompoundingOf(std::string_view listText);
std::optional<PaymentFrequency> PaymentFrequencyOf(std::string_view listText);

// Compounding periods a year. Quarterly compounds three times a year.
int CompoundsPerYear(Compounding compounding);

// The payment classes by their numbers 0, 2 and 4: monthly, twice a month or
// every two weeks, weekly.
enum class FreqClass { Monthly = 0, TwiceMonthly = 2, Weekly = 4 };
// The three non-accelerated sub-monthly kinds (1, 2, 3); every other kind is None (0).
enum class RegularKind { None = 0, Semimonthly = 1, TwoWeeks = 2, OneWeek = 3 };

// What a payment frequency stands for under a days-in-year choice.
struct Frequency {
    FreqClass freqClass = FreqClass::Monthly;
    RegularKind regularKind = RegularKind::None;
    int paymentsPerYear = 12;
    double periodsPerYear = 12; // only for the effective periodic rate
};
Frequency FrequencyOf(PaymentFrequency frequency, const DaysOption& days);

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

// Everything a calculation produces. On a fault the figures and display texts
// reached before it stay filled (the window shows them), the rest is empty.
struct MortgageResult {
    CalcFault fault = CalcFault::None;

    // Payment engine.
    int compoundsPerYear = 0;
    Frequency frequency;
    double monthlyRate = 0;
    double periodRate = 0;
    double termDiscount = 0;
    double paymentRate = 0;
    double periodPayment = 0;
    double scheduleRate = 0;
    double monthlyPlanTotal = 0;
    double paymentCount = 0;

    // Schedule. rows[0] is the zero row; rows 1..lastRow are the table.
    std::vector<AmortRow> rows;
    int lastRow = 0;
    double yearsToFinal = 0;
    int tableRows = 0;
    std::int16_t graphPointCount = 0;
    Money totalPaid;
    double savings = 0; // shown as 0 below 10
    int appliedCount = 0;
    std::vector<AppliedExtra> applied; // year order
    int extraListed = 0;
    std::string extraPayText; // the printout's listing, CR LF line breaks

    // The window's result fields, formatted.
    std::string daysInYearText, rateFactorText, paymentsPerYearText, paymentText, yearsToFinalText, totalPaidText,
        interestSavedText;
};

// Runs the payment engine and the schedule for one request; the money
// fields are shown with the currency symbol.
MortgageResult CalculateMortgage(const MortgageRequest& request, const std::string& currencySymbol);

// The balance column of rows 1..lastRow, for the yearly balance graph.
std::vector<Money> BalanceColumn(const MortgageResult& result);

// The result grid as text, each cell formatted when it is asked for: the
// heading of column 0 and the rows 1..rowCount below the heading, sized as
// the window sizes its grid.
inline constexpr int kGridColumns = 6;
struct ScheduleGrid {
    QString heading0;
    int rowCount = 0;
    // Row 1..rowCount, column 0..5; blank outside the table, totals and listing.
    QString cell(int row, int column) const;
    // A few cells of the column among which its widest text is: the rows of
    // its largest and smallest figures, the totals, the listing, one date of
    // each month and day length. Digits share one width in the program's fonts.
    std::vector<QString> widestTexts(int column) const;

    // What the cells are made from.
    std::vector<AmortRow> rows; // rows[r] is table row r (rows[0] unused)
    int tableRows = 0;
    AmortRow last;
    std::vector<AppliedExtra> applied;
    // For each figure column (1..5 at index 0..4), the table row of its largest and its smallest amount.
    std::array<int, 5> highestRow {};
    std::array<int, 5> lowestRow {};
    bool listing = false;
    bool showDates = false;
    TableMode mode = TableMode::Yearly;
    QString symbol;
    QLocale locale;
    QString dateFormat;
};
// Rows the window's grid gets, its heading row included: at least 23, the table plus four, plus room
// for the additional-payments listing when extraPayCount is above 0.
int GridRowCount(int tableRows, int extraPayCount);
ScheduleGrid BuildScheduleGrid(const MortgageResult& result, const MortgageRequest& request,
    const std::string& currencySymbol, const QLocale& locale = QLocale());

// Heading of the grid's column 0 by table mode and date display.
QString GridHeading0(TableMode mode, bool showDates);

} // namespace tv
