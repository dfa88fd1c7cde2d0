#pragma once

#include <array>

namespace tv {

// One choice of the days-in-year window: the days counted in a year and the
// two-weekly and weekly periods such a year holds. The periods are stored
// constants (days / 14 and days / 7 to eight decimals; 364 days give exactly
// 26 and 52), not computed, so every calculation sees the same figures.
struct DaysOption {
    const char* caption;
    double daysInYear;
    double biweeklyPeriods;
    double weeklyPeriods;
};

inline constexpr std::array<DaysOption, 7> kDaysOptions { {
    { "365.25", 365.25, 26.08928571, 52.17857143 },
    { "365", 365.0, 26.07142857, 52.14285714 },
    { "364", 364.0, 26.0, 52.0 },
    { "363", 363.0, 25.92857143, 51.85714286 },
    { "362", 362.0, 25.85714286, 51.71428571 },
    { "361", 361.0, 25.78571429, 51.57142857 },
    { "360", 360.0, 25.71428571, 51.42857143 },
} };

// The choice the program starts with: 365 days.
inline constexpr int kDefaultDaysChoice = 1;

constexpr bool IsDaysChoice(int choice)
{
    return choice >= 0 && choice < static_cast<int>(kDaysOptions.size());
}

// The option of a choice; an index outside the table is the 365-day default.
constexpr const DaysOption& DaysOptionOf(int choice)
{
    return kDaysOptions[static_cast<std::size_t>(IsDaysChoice(choice) ? choice : kDefaultDaysChoice)];
}

} // namespace tv
