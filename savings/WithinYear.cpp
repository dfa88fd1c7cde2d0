/*
 * Works out what equal deposits within one year grow to, by simple interest.
 */
#include "WithinYear.h"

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

std::optional<Money> WithinYearAmount(Money deposit, Money ratePercent, int depositsPerYear)
{
    if (ratePercent == Money())
        return std::nullopt;
    const double d = deposit.toDouble();
    const double periodRate = ratePercent.toDouble() / 100 / depositsPerYear;
    double interest = 0;
    // 100 a month at 12% gives 0.01 a period; the periods 1 to 12 add up to 78, so the interest is
    // 78 and the result 1,278.00.
    for (int period = 1; period <= depositsPerYear; ++period)
        interest += d * periodRate * period;
    return Money::fromDouble(interest + d * depositsPerYear).round(2, Rounding::HalfUp);
}

} // namespace tv
