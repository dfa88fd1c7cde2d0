/*
 * Turns numbers into masked text and typed text back into numbers, and pads or cuts text by
 * characters rather than bytes. Both Format overloads bring their value to a Decimal, digit
 * strings with the sign apart, and share render(), which rounds and lays out those digits, so
 * rounding works on decimal digits and not on binary fractions. The reading side first finds how
 * far the leading number extends and then converts just that part.
 */
#include "Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tv {

namespace {

// A non-negative decimal value as digit strings, with its sign apart.
struct Decimal {
    bool negative = false;
    std::string whole; // no leading zeros; "" for zero
    std::string fraction; // any length, may end in zeros
};

// The digits come from scientific notation: 12.5 prints as 1.25000000000000e+01, which leaves
// fifteen mantissa digits and pointAt 2, hence whole "12" and a fraction starting with "5".
Decimal decimalOf(double value)
{
    Decimal d;
    d.negative = std::signbit(value) && value != 0.0;
    // Fifteen significant digits: the precision a double carries faithfully,
    // so 0.125 or 2.675 round the way their decimal reading suggests.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string mantissa;
    const char* p = buffer;
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // value = 0.mantissa * 10^(exponent + 1)
    const int pointAt = exponent + 1;
    // Below 0.1 the zeros after the point must be put back: 0.05 has exponent -2, so pointAt is -1
    // and one zero goes before the mantissa, giving "0500...".
    if (pointAt <= 0) {
        d.fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + mantissa;
    } else if (pointAt >= static_cast<int>(mantissa.size())) {
        d.whole = mantissa + std::string(static_cast<std::size_t>(pointAt) - mantissa.size(), '0');
    } else {
        d.whole = mantissa.substr(0, static_cast<std::size_t>(pointAt));
        d.fraction = mantissa.substr(static_cast<std::size_t>(pointAt));
    }
    // Zero prints with a single 0 before the point; stripping it leaves whole empty, which
    // render() relies on to recognise zero.
    const auto firstNonZero = d.whole.find_first_not_of('0');
    d.whole = firstNonZero == std::string::npos ? std::string() : d.whole.substr(firstNonZero);
    return d;
}

Decimal decimalOf(Money value)
{
    Decimal d;
    // The plain text holds the exact amount with no separators, so splitting it at the point loses
    // nothing.
    std::string plain = value.toPlainString();
    if (!plain.empty() && plain.front() == '-') {
        d.negative = true;
        plain.erase(0, 1);
    }
    const auto point = plain.find('.');
    d.whole = plain.substr(0, point);
    if (point != std::string::npos)
        d.fraction = plain.substr(point + 1);
    if (d.whole == "0")
        d.whole.clear();
    return d;
}

// Rounds to `places` decimals, half away from zero.
void roundTo(Decimal& d, int places)
{
    // places must not be negative, since the cast would turn it into a huge count; render() passes
    // a number of placeholders.
    const auto keep = static_cast<std::size_t>(places);
    if (d.fraction.size() <= keep) {
        d.fraction.append(keep - d.fraction.size(), '0');
        return;
    }
    // The first dropped digit alone decides. As the sign is kept apart, rounding up here means
    // away from zero for negative values too.
    const bool up = d.fraction[keep] >= '5';
    d.fraction.resize(keep);
    if (!up)
        return;
    // Whole and fraction are joined so that a carry can cross the point: 9.96 to one decimal
    // leaves "99", the carry makes it "100", and the split gives "10" and "0".
    std::string digits = d.whole + d.fraction;
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
        digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0)
        digits.insert(0, 1, '1');
    else
        ++digits[static_cast<std::size_t>(i)];
    const std::size_t wholeLength = digits.size() - keep;
    d.whole = digits.substr(0, wholeLength);
    d.fraction = digits.substr(wholeLength);
    const auto firstNonZero = d.whole.find_first_not_of('0');
    d.whole = firstNonZero == std::string::npos ? std::string() : d.whole.substr(firstNonZero);
}

struct Mask {
    int forcedWhole = 0;
    bool grouping = false;
    bool hasPoint = false;
    int forcedDecimals = 0;
    int optionalDecimals = 0;
};

Mask parseMask(std::string_view mask)
{
    Mask m;
    const auto point = mask.find('.');
    const std::string_view whole = mask.substr(0, point);
    bool seenForced = false;
    for (const char c : whole) {
        if (c == ',')
            m.grouping = true;
        else if (c == '0')
            seenForced = true;
        // Once a 0 has been seen, later # places count as forced too: "0##" forces three digits,
        // "##0" one.
        if (seenForced && (c == '0' || c == '#'))
            ++m.forcedWhole;
    }
    if (point != std::string_view::npos) {
        m.hasPoint = true;
        int placeholders = 0;
        for (const char c : mask.substr(point + 1)) {
            if (c == '0' || c == '#')
                ++placeholders;
            // The last 0 sets the forced count, so a # standing before it is forced as well: ".0#"
            // has one forced and one optional decimal, ".#0" two forced.
            if (c == '0')
                m.forcedDecimals = placeholders;
        }
        m.optionalDecimals = placeholders - m.forcedDecimals;
    }
    return m;
}

// Rounding comes first, because the trimming, the padding, the grouping and the sign all depend on
// the rounded digits.
std::string render(Decimal d, std::string_view maskText)
{
    const Mask mask = parseMask(maskText);
    roundTo(d, mask.forcedDecimals + mask.optionalDecimals);
    // Only zeros in optional places go; the forced decimals stay.
    while (static_cast<int>(d.fraction.size()) > mask.forcedDecimals && d.fraction.back() == '0')
        d.fraction.pop_back();

    std::string whole = d.whole;
    if (static_cast<int>(whole.size()) < mask.forcedWhole)
        whole.insert(0, static_cast<std::size_t>(mask.forcedWhole) - whole.size(), '0');
    if (mask.grouping && whole.size() > 3) {
        std::string grouped;
        // The first group takes the one to three digits left over, so that the rest divides into
        // threes: 1234567 starts with "1" and continues ",234" and ",567".
        const std::size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
        grouped = whole.substr(0, lead);
        for (std::size_t i = lead; i < whole.size(); i += 3)
            grouped += ',' + whole.substr(i, 3);
        whole = grouped;
    }

    // Tested on the rounded digits, so -0.004 with two decimals shows no minus.
    const bool isZero = d.whole.empty() && d.fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (d.negative && !isZero) ? "-" : "";
    text += whole;
    if (mask.hasPoint)
        text += '.' + d.fraction;
    return text;
}

// In UTF-8 the bytes after the first one of a character have the form 10xxxxxx, so counting the
// other bytes counts characters.
bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

std::string Format(double value, std::string_view mask)
{
    if (!std::isfinite(value))
        return {};
    return render(decimalOf(value), mask);
}

std::string Format(Money value, std::string_view mask)
{
    return render(decimalOf(value), mask);
}

std::string CurrencyText(std::string_view symbol, Money amount)
{
    // The sign comes from Format and therefore stands after the symbol, as in "$-5.00".
    return std::string(symbol) + Format(amount, "###,,###.00");
}

std::string YearsText(int years)
{
    return std::to_string(years) + (years == 1 ? " year" : " years");
}

double Round8(double value)
{
    // A non-finite value formats to "" and so reads back as 0.
    return LeadingNumber(Format(value, "#.########"));
}

int StartedYears(double years)
{
    const double counted = years + 0.49;
    // Both bounds are checked before the cast to int, which is undefined for values that do not
    // fit.
    if (!std::isfinite(counted) || counted < 0.5)
        return 0;
    if (counted > 32767.0)
        return 32767;
    // Halves go to the even neighbour whatever rounding mode is current.
    const double down = std::floor(counted);
    const double rest = counted - down;
    double whole = rest > 0.5 ? down + 1 : down;
    // An exact half moves up only from an odd number: 3.5 becomes 4, while 2.5 stays 2.
    if (rest == 0.5 && std::fmod(down, 2.0) != 0.0)
        whole = down + 1;
    return static_cast<int>(whole);
}

std::string_view LeadingNumberText(std::string_view text)
{
    std::size_t end = 0;
    if (end < text.size() && text[end] == '-')
        ++end;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c >= '0' && c <= '9')
            seenDigit = true;
        else if (c == '.' && !seenPoint)
            seenPoint = true;
        else
            break;
    }
    // A lone "-" or "." has been passed over by now but is no number; the digit test turns it into
    // an empty view.
    return seenDigit ? text.substr(0, end) : std::string_view();
}

double LeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::string_view leading = LeadingNumberText(text.substr(i));
    if (leading.empty())
        return 0.0;
    std::string number(leading);
    if (number.back() == '.')
        number.pop_back();
    // from_chars does not take ".5"; a leading zero makes it the same number.
    const bool negative = number.front() == '-';
    // The sign comes off first so that the zero can go directly before the point: "-.5" becomes
    // "0.5" and is negated at the end.
    if (negative)
        number.erase(0, 1);
    if (number.front() == '.')
        number.insert(0, 1, '0');
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched when the number is out of range, so the direction is
    // worked out from the text.
    if (result.ec == std::errc::result_out_of_range) {
        // Too many digits before the point overflow; tiny fractions underflow.
        const bool large = number.find_first_not_of('0') < number.find('.');
        value = large ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

int CharCount(std::string_view text)
{
    int count = 0;
    for (const char c : text)
        if (!isContinuation(static_cast<unsigned char>(c)))
            ++count;
    return count;
}

std::string LeftChars(std::string_view text, int n)
{
    if (n <= 0)
        return {};
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls just before the first byte of character n + 1, so a multi-byte character
        // is never split. seen counts only first bytes, because the && skips the increment for the
        // others.
        if (!isContinuation(static_cast<unsigned char>(text[i])) && seen++ == n)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

std::string RightAlign(std::string_view s, int n)
{
    if (n <= 0)
        return {};
    const int length = CharCount(s);
    // Without this test the subtraction below could go negative and turn into a huge count in the
    // cast.
    if (length >= n)
        return LeftChars(s, n);
    return std::string(static_cast<std::size_t>(n - length), ' ') + std::string(s);
}

std::string RightAlignFigure(std::string_view figure, int n)
{
    const int length = CharCount(figure);
    if (length >= n)
        return std::string(figure);
    return std::string(static_cast<std::size_t>(n - length), ' ') + std::string(figure);
}

} // namespace tv
