#pragma once

#include "Money.h"

#include <cstdint>
#include <limits>
#include <string>

namespace tv {

// What a goal search found.
enum class GoalStatus {
    Found, // `amount` (or `years`) is the answer
    AlreadyMet, // the plan reaches the goal as it stands
    Unreachable, // no amount the planner takes reaches it
};

struct GoalAnswer {
    GoalStatus status = GoalStatus::Unreachable;
    Money amount; // whole cents; 0 when already met
    int years = 0; // the year count of a years answer
    std::string message; // one plain sentence for the user
};

// The largest amount a search tries: the money range, in whole cents.
inline constexpr Money kLargestGoalAmount = Money::fromRaw(std::numeric_limits<std::int64_t>::max() / 100 * 100);

// Whole cents of a money amount, and back.
constexpr std::int64_t CentsOf(Money amount)
{
    return amount.raw() / (Money::kScale / 100);
}
constexpr Money FromCents(std::int64_t cents)
{
    return Money::fromRaw(cents * (Money::kScale / 100));
}
// An amount raised to the next whole cent (a part of a cent counts as a cent).
constexpr Money CeilToCent(Money amount)
{
    constexpr std::int64_t step = Money::kScale / 100;
    const std::int64_t raw = amount.raw();
    const std::int64_t down = raw / step * step;
    return Money::fromRaw(down < raw ? down + step : down);
}

// Bisection on whole cents between an amount where `reaches` does not hold
// and one where it does: returns the first cent where it holds, so the answer
// reaches and one cent less does not. The goals searched this way grow with
// the amount (a larger payment never ends a schedule later).
template <class Reaches> Money FirstReaching(Money fails, Money holds, Reaches reaches)
{
    std::int64_t low = CentsOf(fails);
    std::int64_t high = CentsOf(holds);
    while (high - low > 1) {
        const std::int64_t mid = low + (high - low) / 2;
        if (reaches(FromCents(mid)))
            high = mid;
        else
            low = mid;
    }
    return FromCents(high);
}

} // namespace tv
