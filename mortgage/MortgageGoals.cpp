/*
 * Answers goal questions by running the mortgage engine on changed copies of a plan. The two
 * extra-payment solvers compare runs of the schedule and pass a yes-or-no test to FirstReaching,
 * which looks for the first amount that meets it. The principal solver searches the same way for
 * the first amount that is too large and steps back one cent, while the payment solver needs a
 * single calculation. Goals that are already met or out of reach are answered before a search
 * starts, since a search needs an upper end that passes its test.
 */
#include "MortgageGoals.h"

#include "Format.h"
#include "GoalSearch.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// What a goal needs of one run of the schedule.
struct Run {
    // Stays false when the engine reports a fault or gives no rows; the other members then say
    // nothing about the plan.
    bool calculated = false;
    bool paidOff = false;
    int payments = 0;
    int paymentsPerYear = 12;
    Money interest;
};

// Reduces a calculation to its last row. With one row per payment, the index of that row is also
// the number of payments made.
Run runSchedule(const MortgagePlan& plan)
{
    MortgageRequest request = RequestOf(plan);
    // Payment lines without dates: the fewest figures per run, the same end.
    request.mode = TableMode::EveryPayment;
    request.showDates = false;
    const MortgageResult result = CalculateMortgage(request);
    Run run;
    run.paymentsPerYear = result.frequency.paymentsPerYear;
    if (result.fault != CalcFault::None || result.lastRow < 1)
        return run;
    const AmortRow& last = result.rows[static_cast<std::size_t>(result.lastRow)];
    run.calculated = true;
    // A schedule may also end with a balance left, so reaching the last row is not enough to count
    // as paid off.
    run.paidOff = last.balance <= Money();
    run.payments = result.lastRow;
    run.interest = last.cumInterest;
    return run;
}

GoalAnswer notCalculated()
{
    return { GoalStatus::Unreachable, {}, 0,
        "This plan cannot be calculated: Calculate shows why. Change the plan and ask again." };
}

// The largest yearly amount the schedule takes: one cent less than the
// principal (an amount as large as the balance is skipped).
Money largestExtra(const MortgagePlan& plan)
{
    // Principal 100,000.00 gives 99,999.99. A principal of 0 would give minus one cent, so it is
    // raised to 0, which the solvers take to mean that no extra payment is possible.
    return std::max(Money(), FromCents(CentsOf(plan.inputs.principal) - 1));
}

} // namespace

// Works on its own copy, so the caller's plan keeps its extras. Years after the term stay at zero,
// and the clamp keeps the index within the array.
MortgagePlan WithYearlyExtra(MortgagePlan plan, Money extra)
{
    plan.extras = ExtraPayments {};
    const int years = std::clamp(TermYears(plan), 0, kYearRows - 1);
    for (int y = 1; y <= years; ++y)
        plan.extras.amount[static_cast<std::size_t>(y)] = extra;
    return plan;
}

GoalAnswer SolveExtraForEndYear(const MortgagePlan& plan, int endYear, const std::string& symbol)
{
    const auto endsBy = [&](Money extra) {
        const Run run = runSchedule(WithYearlyExtra(plan, extra));
        // Compares payments, not dates: 10 years at 12 payments a year allow 120 payments.
        return run.calculated && run.paidOff && run.payments <= endYear * run.paymentsPerYear;
    };
    const Run plain = runSchedule(WithYearlyExtra(plan, Money()));
    if (!plain.calculated)
        return notCalculated();
    if (endYear < 1)
        return { GoalStatus::Unreachable, {}, 0, "A mortgage cannot be paid off before its first year." };
    // Past this point an extra of 0 is known to fail the test, which makes it a valid lower end
    // for the search.
    if (plain.paidOff && plain.payments <= endYear * plain.paymentsPerYear)
        return { GoalStatus::AlreadyMet, {}, endYear,
            "Without additional payments the mortgage is paid off within " + YearsText(endYear) + "." };
    // The principal shared out over the years pays it off by itself; the
    // search starts below that when the schedule confirms it, else below the
    // largest amount the schedule takes.
    const Money largest = largestExtra(plan);
    // The division drops fractions of a cent, so one cent is added to make the shares cover the
    // principal. For 100,000.00 over 10 years the share is 10,000.01. For 1 year it exceeds the
    // principal and the largest amount is tried instead.
    const Money share = FromCents(CentsOf(plan.inputs.principal) / std::max(endYear, 1) + 1);
    Money high = largest;
    // Either way, high has passed endsBy before the search relies on it.
    if (share < largest && endsBy(share))
        high = share;
    else if (largest == Money() || !endsBy(largest))
        return { GoalStatus::Unreachable, {}, endYear,
            "No yearly additional payment pays the mortgage off within " + YearsText(endYear) + "." };
    const Money extra = FirstReaching(Money(), high, endsBy);
    return { GoalStatus::Found, extra, endYear,
        "An additional payment of " + CurrencyText(symbol, extra) + " each year pays the mortgage off within "
            + YearsText(endYear) + "; one cent less does not." };
}

GoalAnswer SolveExtraForInterestSaved(const MortgagePlan& plan, Money saving, const std::string& symbol)
{
    const Run plain = runSchedule(WithYearlyExtra(plan, Money()));
    if (!plain.calculated)
        return notCalculated();
    // Interest saved is measured against the plan with no extras at all, not against the extras it
    // came with.
    const auto saves = [&](Money extra) {
        const Run run = runSchedule(WithYearlyExtra(plan, extra));
        return run.calculated && plain.interest - run.interest >= saving;
    };
    // With a saving above 0, an extra of 0 always fails the test, so the search below can start
    // there.
    if (saving <= Money())
        return { GoalStatus::AlreadyMet, {}, 0, "Nothing needs to be saved: the plan already saves that." };
    const Money largest = largestExtra(plan);
    if (largest == Money() || !saves(largest)) {
        // Run again to tell the user how much can be saved at best; a negative difference is shown
        // as 0.
        const Run most = runSchedule(WithYearlyExtra(plan, largest));
        const Money best = most.calculated ? plain.interest - most.interest : Money();
        return { GoalStatus::Unreachable, {}, 0,
            "No yearly additional payment saves " + CurrencyText(symbol, saving) + " of interest: at most "
                + CurrencyText(symbol, std::max(best, Money())) + " can be saved." };
    }
    const Money extra = FirstReaching(Money(), largest, saves);
    return { GoalStatus::Found, extra, 0,
        "An additional payment of " + CurrencyText(symbol, extra) + " each year saves at least "
            + CurrencyText(symbol, saving) + " of interest; one cent less does not." };
}

GoalAnswer SolvePaymentForTerm(const MortgagePlan& plan, int years, const std::string& symbol)
{
    if (years < 1 || years > kMaxMortgageYears)
        return { GoalStatus::Unreachable, {}, years,
            "The planner's terms are 1 to " + std::to_string(kMaxMortgageYears) + " years." };
    MortgagePlan term = plan;
    // Only the term is replaced; principal, rate, compounding and frequency stay those of the
    // plan.
    term.inputs.years = Money::fromWhole(years);
    MortgageRequest request = RequestOf(term);
    request.mode = TableMode::EveryPayment;
    request.showDates = false;
    const MortgageResult result = CalculateMortgage(request);
    // Tests whether a payment was found rather than the fault, because the rows of the schedule
    // are not used here.
    if (!result.paymentFound || !std::isfinite(result.periodPayment))
        return notCalculated();
    Money payment;
    try {
        // Rounded up, since a payment cut to the lower cent would fall short: 500.001 becomes
        // 500.01. The conversion to Money throws when the figure is too large for it.
        payment = CeilToCent(Money::fromDouble(result.periodPayment));
    } catch (const std::overflow_error&) {
        return notCalculated();
    }
    return { GoalStatus::Found, payment, years,
        "A payment of " + CurrencyText(symbol, payment) + " pays the principal off in " + YearsText(years) + "." };
}

GoalAnswer SolvePrincipalForPayment(const MortgagePlan& plan, Money payment, const std::string& symbol)
{
    // The payment grows with the principal: the principal a payment affords
    // is one cent below the first principal whose payment is larger.
    const auto tooLarge = [&](Money principal) {
        MortgagePlan trial = plan;
        trial.inputs.principal = principal;
        MortgageRequest request = RequestOf(trial);
        request.mode = TableMode::EveryPayment;
        request.showDates = false;
        const MortgageResult result = CalculateMortgage(request);
        if (!result.paymentFound || !std::isfinite(result.periodPayment))
            return true;
        return result.periodPayment > payment.toDouble();
    };
    if (payment <= Money())
        return { GoalStatus::Unreachable, {}, 0, "A payment above 0 is needed." };
    MortgagePlan probe = plan;
    probe.inputs.principal = Money::fromWhole(1);
    double perUnit = 0; // the payment of a principal of 1
    {
        MortgageRequest request = RequestOf(probe);
        request.mode = TableMode::EveryPayment;
        const MortgageResult result = CalculateMortgage(request);
        if (!result.paymentFound)
            return notCalculated();
        perUnit = result.periodPayment;
    }
    // Proves that the top of the range fails, so the search has an upper end even when the guess
    // below is not used.
    if (!tooLarge(kLargestGoalAmount))
        return { GoalStatus::Unreachable, {}, 0,
            "The payment affords more than the largest principal the planner holds." };
    // The payment is nearly proportional to the principal: the search starts
    // from a few dollars either side of the proportional guess, when the
    // engine confirms that the answer lies between them, else from the whole range.
    Money low;
    Money high = kLargestGoalAmount;
    if (perUnit > 0 && std::isfinite(perUnit)) {
        const double guess = payment.toDouble() / perUnit;
        // Above 10, taking off 1000 cents cannot make the lower end negative; the upper limit
        // keeps the higher end well within the range.
        if (guess > 10 && guess < kLargestGoalAmount.toDouble() / 2) {
            // A payment of 500 at 0.01 per unit gives a guess of 50,000, so the ends are 49,990.00
            // and 50,010.00.
            const Money below = FromCents(static_cast<std::int64_t>(std::floor(guess * 100)) - 1000);
            const Money above = FromCents(static_cast<std::int64_t>(std::ceil(guess * 100)) + 1000);
            if (!tooLarge(below) && tooLarge(above)) {
                low = below;
                high = above;
            }
        }
    }
    const Money first = FirstReaching(low, high, tooLarge);
    // When the first principal that is too large is 50,000.38, the answer is 50,000.37. If it is
    // 0.01, nothing is left and the goal is unreachable.
    const Money principal = FromCents(CentsOf(first) - 1);
    if (principal <= Money())
        return { GoalStatus::Unreachable, {}, 0,
            "A payment of " + CurrencyText(symbol, payment) + " affords no principal." };
    return { GoalStatus::Found, principal, 0,
        "A payment of " + CurrencyText(symbol, payment) + " affords a principal of " + CurrencyText(symbol, principal)
            + "; one cent more needs a larger payment." };
}

} // namespace tv
