#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace tv {

// 128-bit arithmetic for exact products and readings before the range check.
__extension__ using WideInt = __int128;

// A signed amount of money held as a count of ten-thousandths (four decimal
// places), range -922,337,203,685,477.5808 to 922,337,203,685,477.5807.
//
// Sums, differences and products of two money values are exact up to the
// final rounding of a product to four places (half to even, as a currency
// register rounds). Converting a double rounds to the nearest ten-thousandth.
//
// Error policy: every operation whose result would leave the range, and every
// conversion of a non-finite double, throws std::overflow_error instead of
// wrapping. Callers turn that into their window's "Wrong entry" message.
class Money {
public:
    static constexpr std::int64_t kScale = 10'000;

    constexpr Money() noexcept = default;

    static constexpr Money fromRaw(std::int64_t tenThousandths) noexcept
    {
        Money m;
        m.raw_ = tenThousandths;
        return m;
    }
    static Money fromDouble(double value);
    static Money fromWhole(std::int64_t units);

    constexpr std::int64_t raw() const noexcept { return raw_; }
    double toDouble() const noexcept { return static_cast<double>(raw_) / kScale; }

    // Shortest plain decimal text that reads back to the same value: "-1234.5", "0", "0.0001".
    std::string toPlainString() const;

    friend Money operator+(Money a, Money b);
    friend Money operator-(Money a, Money b);
    friend Money operator*(Money a, Money b);
    Money operator-() const;
    Money& operator+=(Money b) { return *this = *this + b; }
    Money& operator-=(Money b) { return *this = *this - b; }
    Money& operator*=(Money b) { return *this = *this * b; }

    friend constexpr auto operator<=>(Money a, Money b) noexcept = default;
    friend constexpr bool operator==(Money a, Money b) noexcept = default;

private:
    std::int64_t raw_ = 0;
};

} // namespace tv
