/*
 * Does the arithmetic, rounding and text conversion of money held as a signed 64-bit count of
 * ten-thousandths. Steps that could outgrow 64 bits are worked out in 128 bits or with
 * overflow-checking builtins, and the range is checked before the result becomes a Money. A result
 * that does not fit throws std::overflow_error, except in parse(), which answers unusable text and
 * too large numbers alike with nullopt.
 */
#include "Money.h"

#include "Fields.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tv {

namespace {

// 128-bit arithmetic for exact products and readings before the range check.
__extension__ using WideInt = __int128;

[[noreturn]] void throwOverflow(const char* what)
{
    throw std::overflow_error(std::string("money overflow: ") + what);
}

bool fitsRaw(WideInt value)
{
    return value <= std::numeric_limits<std::int64_t>::max() && value >= std::numeric_limits<std::int64_t>::min();
}

// value / divisor (divisor > 0) brought to a whole number by the rounding rule.
WideInt divideRounded(WideInt value, WideInt divisor, Rounding rounding)
{
    WideInt quotient = value / divisor; // towards zero
    const WideInt remainder = value % divisor; // same sign as value
    // Halves go towards positive infinity. For -25 / 10 the quotient -2 is lowered to the floor
    // -3, the distance above it is 5, and twice that reaches the divisor, so the result is -2.
    if (rounding == Rounding::HalfUp) {
        // floor(value / divisor + 1/2)
        if (remainder < 0)
            --quotient;
        const WideInt above = remainder < 0 ? remainder + divisor : remainder; // value - quotient * divisor
        if (above * 2 >= divisor)
            ++quotient;
        return quotient;
    }
    const WideInt twice = (remainder < 0 ? -remainder : remainder) * 2;
    // Truncation went towards zero, so the correction goes away from it: -35 / 10 starts at the
    // odd -3 with an exact half and becomes -4, while -25 / 10 stays at the even -2.
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0))
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

// Empty text passes, which lets parse() accept ".5" and "5."; it rejects the case where both sides
// are empty itself.
bool allDigits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

Money Money::fromDouble(double value)
{
    // NaN has to be caught here, as it would pass both range comparisons below and reach the cast.
    if (!std::isfinite(value))
        throwOverflow("non-finite value");
    // nearbyint under the default rounding mode rounds halves to even.
    const double scaled = std::nearbyint(value * static_cast<double>(kScale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // The bounds differ because -2^63 itself fits in 64 bits and 2^63 does not.
    if (scaled >= kLimit || scaled < -kLimit)
        throwOverflow("conversion out of range");
    return fromRaw(static_cast<std::int64_t>(scaled));
}

Money Money::fromWhole(std::int64_t units)
{
    std::int64_t raw = 0;
    // The builtin reports the overflow instead of letting a signed multiplication run into
    // undefined behaviour.
    if (__builtin_mul_overflow(units, kScale, &raw))
        throwOverflow("whole amount out of range");
    return fromRaw(raw);
}

std::optional<Money> Money::parse(std::string_view text)
{
    text = TrimBlanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const auto point = text.find('.');
    std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    // Leading zeros go before the length test, so a long run of them does not get a small number
    // refused.
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    // 19 digits and more cannot fit once scaled by ten thousand.
    if (whole.size() > 18)
        return std::nullopt;
    WideInt raw = 0;
    for (const char c : whole)
        raw = raw * 10 + (c - '0');
    // Four decimals are always taken in, with zeros for those not given: "12.5" becomes 125000.
    // Eighteen whole digits and these four stay far inside 128 bits.
    for (std::size_t i = 0; i < 4; ++i)
        raw = raw * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    if (fraction.size() > 4) {
        // Half to even on the dropped digits.
        const std::string_view rest = fraction.substr(4);
        const bool moreThanHalf
            = rest.front() > '5' || (rest.front() == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
        const bool half = rest.front() == '5' && !moreThanHalf;
        // raw is still the magnitude, so both signs round alike: 1.00005 stays at 10000, 1.00015
        // goes from 10001 to 10002, and 1.000051 is past the half and goes to 10001.
        if (moreThanHalf || (half && (raw & 1) != 0))
            ++raw;
    }
    // Negating in 128 bits lets the lowest 64-bit value be read as well.
    if (negative)
        raw = -raw;
    if (!fitsRaw(raw))
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(raw));
}

Money Money::round(int places, Rounding rounding) const
{
    if (places >= 4)
        return *this;
    WideInt divisor = 1;
    // A negative places counts as 0. With 2 places the divisor is 100, so 12345 (1.2345) becomes
    // 123 and then 12300.
    for (int p = places < 0 ? 0 : places; p < 4; ++p)
        divisor *= 10;
    const WideInt rounded = divideRounded(raw_, divisor, rounding) * divisor;
    // Rounding away from zero near the end of the range can step outside it.
    if (!fitsRaw(rounded))
        throwOverflow("rounded amount out of range");
    return fromRaw(static_cast<std::int64_t>(rounded));
}

std::string Money::toPlainString() const
{
    const bool negative = raw_ < 0;
    // Work in unsigned so that the minimum value negates cleanly.
    const std::uint64_t magnitude
        = negative ? (~static_cast<std::uint64_t>(raw_) + 1) : static_cast<std::uint64_t>(raw_);
    std::string text = std::to_string(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // The zeros lost in the number must come back: 1.05 has the fraction 500, which is padded
        // to "0500" and trimmed to "05". The trimming stops because the fraction is not zero.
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
    // The product carries the scale twice, so one division by it restores the unit: 1.5 * 2 is
    // 15000 * 20000 = 300000000, then 30000. The division happens once, on the exact product, so
    // there is a single rounding.
    const WideInt product = static_cast<WideInt>(a.raw_) * b.raw_;
    const WideInt quotient = divideRounded(product, Money::kScale, Rounding::HalfEven);
    if (!fitsRaw(quotient))
        throwOverflow("product out of range");
    return Money::fromRaw(static_cast<std::int64_t>(quotient));
}

Money Money::operator-() const
{
    // The lowest value has no positive counterpart in 64 bits.
    if (raw_ == std::numeric_limits<std::int64_t>::min())
        throwOverflow("negation out of range");
    return fromRaw(-raw_);
}

} // namespace tv
