#include "Money.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tv {

namespace {

[[noreturn]] void throwOverflow(const char* what)
{
    throw std::overflow_error(std::string("money overflow: ") + what);
}

} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        throwOverflow("non-finite value");
    // nearbyint under the default rounding mode rounds halves to even.
    const double scaled = std::nearbyint(value * static_cast<double>(kScale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (scaled >= kLimit || scaled < -kLimit)
        throwOverflow("conversion out of range");
    return fromRaw(static_cast<std::int64_t>(scaled));
}

Money Money::fromWhole(std::int64_t units)
{
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(units, kScale, &raw))
        throwOverflow("whole amount out of range");
    return fromRaw(raw);
}

std::string Money::toPlainString() const
{
    const bool negative = raw_ < 0;
    // Work in unsigned so that the minimum value negates cleanly.
    const std::uint64_t magnitude = negative ? (~static_cast<std::uint64_t>(raw_) + 1)
                                             : static_cast<std::uint64_t>(raw_);
    std::string text = std::to_string(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += '.' + digits;
    }
    return negative ? '-' + text : text;
}

Money operator+(Money a, Money b)
{
    std::int64_t raw = 0;
    if (__builtin_add_overflow(a.raw_, b.raw_, &raw))
        throwOverflow("sum out of range");
    return Money::fromRaw(raw);
}

Money operator-(Money a, Money b)
{
    std::int64_t raw = 0;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &raw))
        throwOverflow("difference out of range");
    return Money::fromRaw(raw);
}

Money operator*(Money a, Money b)
{
    const WideInt product = static_cast<WideInt>(a.raw_) * b.raw_;
    WideInt quotient = product / Money::kScale;
    const WideInt remainder = product % Money::kScale;
    // Round half to even on the dropped four places.
    const WideInt twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > Money::kScale || (twice == Money::kScale && (quotient & 1) != 0))
        quotient += product < 0 ? -1 : 1;
    if (quotient > std::numeric_limits<std::int64_t>::max()
        || quotient < std::numeric_limits<std::int64_t>::min())
        throwOverflow("product out of range");
    return Money::fromRaw(static_cast<std::int64_t>(quotient));
}

Money Money::operator-() const
{
    if (raw_ == std::numeric_limits<std::int64_t>::min())
        throwOverflow("negation out of range");
    return fromRaw(-raw_);
}

} // namespace tv
