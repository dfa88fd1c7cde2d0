#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// How a value is brought to fewer decimal places.
enum class Rounding {
    HalfEven, // a half goes to the even neighbour, as a currency register rounds
    HalfUp, // a half goes towards plus infinity: floor(x + 1/2), also for negative values
};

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
    // A plain decimal as the program writes it ("-1234.5", "0.0001"): an
    // optional minus, digits, an optional point and digits, blanks around.
    // Read exactly; more than four decimals round half to even. Anything else
    // (letters, exponents, a second point, empty text) and a value outside
    // the range give nullopt.
    static std::optional<Money> parse(std::string_view text);

    constexpr std::int64_t raw() const noexcept { return raw_; }
    double toDouble() const noexcept { return static_cast<double>(raw_) / kScale; }

    // The value with at most `places` decimals (0 to 4). Throws
    // std::overflow_error when the rounded value leaves the range.
    Money round(int places, Rounding rounding) const;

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
