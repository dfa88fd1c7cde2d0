#include "GrowthEngine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tv {

Money GrowthOf(double amount, double rate)
{
    // fromDouble refuses non-finite and out-of-range values with overflow_error.
    return Money::fromDouble(amount * rate);
}

std::int64_t WholeYears(Money term)
{
    // Far beyond any term, where rounding could leave the money range; callers
    // only compare the result with the limit.
    constexpr Money kFar = Money::fromRaw(1'000'000'000'000 * Money::kScale);
    return std::clamp(term, Money::fromRaw(-kFar.raw()), kFar).round(0, Rounding::HalfEven).raw() / Money::kScale;
}

namespace {

// The value after a year's growth loses the inflation fraction of itself; a
// negative inflation rate adds to it instead.
double afterInflation(double value, double inflation)
{
    return value - value * inflation;
}

} // namespace

GrowthResult CalculateGrowth(const SavingsInputs& inputs)
{
    const std::int64_t years = WholeYears(inputs.years);
    if (years > kMaxSavingsYears)
        return { GrowthOutcome::OverYearLimit, {} };

    const double rate = inputs.rate.toDouble() / 100;
    const double inflation = inputs.inflation.toDouble() / 100;
    const double increase = inputs.increase.toDouble() / 100;
    const Money lumpSum = inputs.lumpSum;
    const Money firstAmount = inputs.annualAmount;
    const int yearRows = static_cast<int>(std::max<std::int64_t>(years, 1));

    GrowthTable table;
    table.years.reserve(static_cast<std::size_t>(yearRows));
    try {
        const Money startAmount = lumpSum + firstAmount;
        const Money firstGrowth = GrowthOf(startAmount.toDouble(), rate);
        Money invested = firstAmount + lumpSum;
        double value = afterInflation((firstGrowth + firstAmount + lumpSum).toDouble(), inflation);
        table.years.push_back({ 1, startAmount, firstGrowth, Money::fromDouble(value) });

        Money annualAmount = firstAmount;
        for (int year = 2; year <= years; ++year) {
            annualAmount = Money::fromDouble(annualAmount.toDouble() + annualAmount.toDouble() * increase);
            const double base = value + annualAmount.toDouble();
            const Money growth = GrowthOf(base, rate);
            value = afterInflation(base + growth.toDouble(), inflation);
            invested += annualAmount;
            table.years.push_back({ year, annualAmount, growth, Money::fromDouble(value) });
        }

        const Money finalValue = Money::fromDouble(value);
        // The gain over everything invested, not the sum of the yearly growth.
        table.totals = { yearRows, invested, finalValue - invested, finalValue };
    } catch (const std::overflow_error&) {
        return { GrowthOutcome::Failed, {} };
    }
    table.graphPointCount = static_cast<int>(std::max<std::int64_t>(years, 0));
    return { GrowthOutcome::Calculated, std::move(table) };
}

} // namespace tv
