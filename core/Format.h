#pragma once

#include "Money.h"

#include <string>
#include <string_view>

namespace tv {

// Number masks as the windows and reports use them:
//   "#" optional digit, "0" forced digit, "." the decimal point followed by
//   forced ("0") and optional ("#") decimals, a comma anywhere in the integer
//   part asks for thousands separators (it never scales the number).
// Rounding to the shown decimals is half away from zero on the decimal value.
// Without a forced digit before the point a value below 1 shows no leading
// zero (0.5 in "###.00" gives ".50"; 0 in "###" gives ""). A mask with a point
// always shows it, also when no decimal follows (5 in "###.##" gives "5.").
// A value that rounds to zero shows no sign. A non-finite double gives "".
std::string Format(double value, std::string_view mask);
// Exact for money: no detour through binary floating point.
std::string Format(Money value, std::string_view mask);
// An amount as the planners' sentences and totals show it: the currency
// symbol, then "###,,###.00".
std::string CurrencyText(std::string_view symbol, Money amount);
// "1 year", "25 years".
std::string YearsText(int years);

// A double rounded to eight decimals through the "#.########" mask and read back.
double Round8(double value);

// The whole years a span of `years` is counted as, a started year counting as
// one: years + 0.49 rounded to the nearest whole number, halves to the even
// one (24.01 -> 24, 24.02 -> 25). 0 below half a year or for a non-finite
// span, 32767 at most.
int StartedYears(double years);

// The number a typed text starts with, as text: an optional minus and digits
// with at most one point ("-12.5" of "-12.5.3 x"); empty when no digit comes
// before anything else. The one reading of a typed number's extent.
std::string_view LeadingNumberText(std::string_view text);

// Reads the number at the start of a typed text: leading blanks are skipped,
// then one optional minus sign, then digits with at most one decimal point up
// to the first other character. Empty or non-numeric text reads as 0.
// Hundreds of digits read as a huge or infinite value: callers range-check.
double LeadingNumber(std::string_view text);

// Number of characters (UTF-8 code points) in a text.
int CharCount(std::string_view text);
// The leftmost n characters of a text (all of it when shorter).
std::string LeftChars(std::string_view text, int n);

// Exactly n characters: s right-justified in n blanks, or the leftmost n
// characters of s when it is n characters or longer. n <= 0 gives "".
std::string RightAlign(std::string_view s, int n);
// A figure (money, rate, count, year) right-justified in n blanks. A figure
// longer than n comes back whole: its digits are never cut.
std::string RightAlignFigure(std::string_view figure, int n);

} // namespace tv
