#pragma once

#include "AppState.h"
#include "MortgageEngine.h"

#include <QWidget>

namespace tv {
class MortgageWindow;
}

namespace bench {

// The longest mortgage table: 40 years of weekly payments, every line with its
// date. At 360 days a year the weekly payments do not pay the mortgage off
// early, so all 2,080 lines are built.
inline constexpr int kLongestDaysChoice = 6; // 360 days
tv::AppState LongestState();

// Enters that table into a shown mortgage window as a user would: every
// payment, weekly, 40 typed into the term box and the box left, dates on (the
// date window closed with the date it shows). Calculate is left to the caller.
void EnterLongestSchedule(tv::MortgageWindow& window);

// The additional payments the mortgage benchmarks run with: `dollars` in each
// of the 40 years. Two amounts give two lengths of table, so that each new
// calculation replaces the rows with a different count.
inline constexpr int kSmallExtra = 250;
inline constexpr int kLargeExtra = 1000;
tv::ExtraPayments ExtraEveryYear(int dollars);

// The longest table as an engine request: weekly, every payment with its
// date, from 31 January 2027; with `extraDollars` of additional payment in
// each of the 40 years when it is not 0.
tv::MortgageRequest LongestRequest(int extraDollars = 0);
// Types them into the window's additional-payments window (a year number,
// then the amount, for each year) and closes it with OK.
void EnterExtraPayments(tv::MortgageWindow& window, int dollars);

// A shown mortgage window with the longest table entered (Calculate is left
// to the user of it), in US English dates; closed at the end.
struct ShownLongestPlan {
    tv::AppState app = LongestState();
    QWidget menu;
    tv::MortgageWindow* window = nullptr;

    ShownLongestPlan();
    ~ShownLongestPlan();
    ShownLongestPlan(const ShownLongestPlan&) = delete;
    ShownLongestPlan& operator=(const ShownLongestPlan&) = delete;
};

} // namespace bench
