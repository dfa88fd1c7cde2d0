#pragma once

#include "DaysInYear.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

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

// Compounding periods a year. Quarterly compounds three times a year, on
// purpose: the figures the planner shows are built on that count (the
// Quarterly* rows of DefaultsTable and AnnuityFormula in
// tests/mortgage/EngineTest.cpp pin it, monthly rate (1 + r/3)^(3/12) - 1).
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

} // namespace tv
