#pragma once

#include "Money.h"
#include "TextEncoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// The input rules of the yellow boxes that need no window: which typed
// characters a box keeps, how the text it shows reads as a number, and the
// form a captured number is shown in again. Typed keys and pasted text go
// through the same rules, one character at a time.

// Key codes of typed characters: Backspace 8 and code 127 edit the text.
constexpr char32_t kBackspaceCode = 8;
constexpr char32_t kDeleteCode = 127;

enum class KeyFilter {
    Decimal, // digits, ".", Backspace and 127; anything else beeps
    Digit, // the same without "."
    SignedDecimal, // Decimal, and "-" starts the number again with its sign
    NoDoubleQuote, // everything but the double quote, which is dropped silently
    Any, // everything
};

enum class KeyVerdict {
    Keep, // typed as it is
    Refuse, // dropped with a beep
    Drop, // dropped without a sound
    Restart, // the box is emptied, then the character is typed
};

KeyVerdict FilterKey(KeyFilter filter, char32_t code);

// The characters of `text` that typing them into a box keeps, in order, as
// the box would hold them: a Restart character drops what came before it.
// `refused` counts the characters that beep.
std::u32string KeepTyped(KeyFilter filter, std::u32string_view text, int* refused = nullptr);

// How a number box shows its value: RightAlign(prefix + Format(value, mask),
// width) + suffix, where the prefix is the currency symbol or nothing. A text
// longer than the width is shown whole: no digit of a figure is ever cut.
struct NumberForm {
    bool currency = false;
    const char* mask = "###";
    int width = 0;
    const char* suffix = "";
};

std::string ShowNumber(Money value, const NumberForm& form, std::string_view symbol);

// The number a box's text stands for. Typed text is read by the leading-number
// rule; the box's own formatted text (left in place and edited, by the Delete
// key or a cut) reads as the value it shows: leading blanks, the currency
// symbol and thousands separators are skipped.
double ReadBoxNumber(std::string_view text, std::string_view symbol);

// Leaving an edited number box: the value to store, or nothing when the text
// stands for a number outside the money range (the box keeps its old value).
std::optional<Money> CaptureNumber(std::string_view text, std::string_view symbol);

// The message of a text that stands for a number outside the money range.
inline constexpr char kWrongEntryText[] = "Wrong entry, try again";

// What a number box accepts and how it shows what it stores. A number above
// `limit` (when set) is taken as the limit, and the user is told so with
// `limitMessage`; a text that stands for no money value is refused with
// `refusedMessage`. Both messages carry `messageTitle`.
struct NumberRule {
    NumberForm form;
    int limit = 0; // 0: no limit
    const char* limitMessage = "";
    const char* refusedMessage = kWrongEntryText;
    const char* messageTitle = "Help";
    // A refused text empties the box and its value instead of keeping the old one.
    bool emptiedWhenRefused = false;
};

enum class CaptureOutcome {
    Stored, // the text's number is the value
    Limited, // above the rule's limit: the limit is the value, and the user is told
    Refused, // no value the box can hold: what was stored stays, and the user is told
};

struct Capture {
    CaptureOutcome outcome = CaptureOutcome::Stored;
    Money value; // what to store, unless refused
    // What the user is told: empty when stored.
    std::string message;
};

// Leaving a number box that holds `text`: the one reading of a number box's
// text (typed, pasted, or read from a file as if typed), with no window.
Capture CaptureBoxText(std::string_view text, const NumberRule& rule, std::string_view symbol);

} // namespace tv
