#pragma once

#include "MortgageEngine.h"

#include <QDate>

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// A saved mortgage plan (.mtg): everything the mortgage window calculates
// from. Written and read as plan text (PlanText.h):
//
//   Tallyvane mortgage plan 1
//   principal = 100000
//   rate = 10.125
//   years = 25
//   compounding = Monthly
//   payment frequency = Biweekly(Acc)
//   days in year = 365
//   table = every payment
//   first payment = 2027-01-31
//   show = payment dates
//   extra payment = 3 5000
//
// Amounts are plain decimals with up to four places. "extra payment" holds a
// year (1 to 45) and its amount and may appear once per year; every other
// name appears exactly once. Anything else refuses the whole file.
inline constexpr char kMortgagePlanFirstLine[] = "Tallyvane mortgage plan 1";
inline constexpr char kMortgagePlanSuffix[] = "mtg";

struct MortgagePlan {
    MortgageInputs inputs;
    Compounding compounding = Compounding::Monthly;
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    int daysChoice = 1; // index of kDaysOptions
    TableMode mode = TableMode::Yearly;
    bool showDates = false;
    QDate firstPayDate;
    ExtraPayments extras;

    friend bool operator==(const MortgagePlan&, const MortgagePlan&) = default;
};

// The whole years of the plan's term: the years the additional-payments window lists.
int TermYears(const MortgagePlan& plan);
// The request a plan calculates, as the window calculates it after opening it:
// the additional payments counted over the term.
MortgageRequest RequestOf(const MortgagePlan& plan);

std::string WriteMortgagePlan(const MortgagePlan& plan);
// The plan a text holds, or nullopt when it is not a whole, valid mortgage plan.
std::optional<MortgagePlan> ReadMortgagePlan(std::string_view text);

} // namespace tv
