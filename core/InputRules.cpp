#include "InputRules.h"

#include "Fields.h"
#include "Format.h"

namespace tv {

namespace {

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

KeyVerdict numberKey(char32_t code, bool point)
{
    if (code == kBackspaceCode || code == kDeleteCode || isDigit(code) || (point && code == U'.'))
        return KeyVerdict::Keep;
    return KeyVerdict::Refuse;
}

// A symbol that typed text could begin with (made of digits, points, commas
// and minus signs only) is never skipped: it would change what a typed
// number reads as.
bool skippableSymbol(std::string_view symbol)
{
    for (const char c : symbol)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ','))
            return true;
    return false;
}

} // namespace

KeyVerdict FilterKey(KeyFilter filter, char32_t code)
{
    switch (filter) {
    case KeyFilter::Decimal:
        return numberKey(code, true);
    case KeyFilter::Digit:
        return numberKey(code, false);
    case KeyFilter::SignedDecimal:
        return code == U'-' ? KeyVerdict::Restart : numberKey(code, true);
    case KeyFilter::NoDoubleQuote:
        return code == U'"' ? KeyVerdict::Drop : KeyVerdict::Keep;
    case KeyFilter::Any:
        break;
    }
    return KeyVerdict::Keep;
}

std::u32string KeepTyped(KeyFilter filter, std::u32string_view text, int* refused)
{
    std::u32string kept;
    int beeps = 0;
    for (const char32_t c : text) {
        switch (FilterKey(filter, c)) {
        case KeyVerdict::Keep:
            kept.push_back(c);
            break;
        case KeyVerdict::Refuse:
            ++beeps;
            break;
        case KeyVerdict::Drop:
            break;
        case KeyVerdict::Restart:
            kept.assign(1, c);
            break;
        }
    }
    if (refused)
        *refused = beeps;
    return kept;
}

std::string ShowNumber(Money value, const NumberForm& form, std::string_view symbol)
{
    const std::string figure = (form.currency ? std::string(symbol) : std::string()) + Format(value, form.mask);
    return RightAlignFigure(figure, form.width) + form.suffix;
}

// The text a box's number is read from: leading blanks and the currency
// symbol skipped, thousands separators dropped.
static std::string plainBoxText(std::string_view text, std::string_view symbol)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const std::string_view sign = TrimBlanks(symbol, " ");
    if (skippableSymbol(sign) && text.substr(0, sign.size()) == sign)
        text.remove_prefix(sign.size());
    std::string plain;
    plain.reserve(text.size());
    for (const char c : text)
        if (c != ',')
            plain.push_back(c);
    return plain;
}

double ReadBoxNumber(std::string_view text, std::string_view symbol)
{
    return LeadingNumber(plainBoxText(text, symbol));
}

std::optional<Money> CaptureNumber(std::string_view text, std::string_view symbol)
{
    // The leading number read exactly rather than through a double.
    const std::string plain = plainBoxText(text, symbol);
    const std::string_view leading = LeadingNumberText(plain);
    if (leading.empty())
        return Money();
    return Money::parse(leading);
}

Capture CaptureBoxText(std::string_view text, const NumberRule& rule, std::string_view symbol)
{
    // Read as the box shows it, so a number too long for money is still
    // above the limit (NaN and infinity included).
    if (rule.limit > 0 && !(ReadBoxNumber(text, symbol) <= rule.limit))
        return { CaptureOutcome::Limited, Money::fromWhole(rule.limit), rule.limitMessage };
    // The value stored is the one the box then shows: the reading rounded
    // as the box's form rounds it, so the shown text reads back to it. At the
    // edge of the money range that rounding can leave the range: refused.
    if (const std::optional<Money> value = CaptureNumber(text, symbol))
        if (const std::optional<Money> shown = CaptureNumber(ShowNumber(*value, rule.form, symbol), symbol))
            return { CaptureOutcome::Stored, *shown, {} };
    return { CaptureOutcome::Refused, Money(), rule.refusedMessage };
}

} // namespace tv
