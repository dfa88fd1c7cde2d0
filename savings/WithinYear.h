#pragma once

#include "Money.h"

#include <optional>

namespace tv {

// How often the same amount is invested within one year.
enum class DepositFrequency { Monthly, Quarterly, Semiannually };
int DepositsPerYear(DepositFrequency frequency); // 12, 4, 2

// What n equal deposits made during a year are worth at its end under simple
// interest: the deposit of period k earns n - k + 1 periods at rate / 100 / n,
// so the result is n*d + d*p*n*(n+1)/2, rounded to cents with halves going up.
// nullopt when the rate is 0 (there is nothing to calculate). Throws
// std::overflow_error when the result leaves the money range.
std::optional<Money> WithinYearAmount(Money deposit, Money ratePercent, int depositsPerYear);

} // namespace tv
