#include "WithinYear.h"

#include <limits>
#include <stdexcept>

namespace tv {

int DepositsPerYear(DepositFrequency frequency)
{
    switch (frequency) {
    case DepositFrequency::Monthly:
        return 12;
    case DepositFrequency::Quarterly:
        return 4;
    case DepositFrequency::Semiannually:
        return 2;
    }
    return 12;
}

namespace {

// floor(amount * 100 + 0.5) / 100 on the exact ten-thousandths: halves go up,
// also for negative amounts.
Money roundCentsHalfUp(Money amount)
{
    constexpr std::int64_t kPerCent = Money::kScale / 100;
    const WideInt shifted = static_cast<WideInt>(amount.raw()) + kPerCent / 2;
    WideInt cents = shifted / kPerCent;
    if (shifted % kPerCent != 0 && shifted < 0)
        --cents;
    const WideInt raw = cents * kPerCent;
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("money overflow: rounded amount out of range");
    return Money::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

std::optional<Money> WithinYearAmount(Money deposit, Money ratePercent, int depositsPerYear)
{
    if (ratePercent == Money())
        return std::nullopt;
    const double d = deposit.toDouble();
    const double periodRate = ratePercent.toDouble() / 100 / depositsPerYear;
    double interest = 0;
    for (int period = 1; period <= depositsPerYear; ++period)
        interest += d * periodRate * period;
    return roundCentsHalfUp(Money::fromDouble(interest + d * depositsPerYear));
}

} // namespace tv
