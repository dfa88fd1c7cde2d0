// Any text pasted into any kind of input box: typing keeps only what the
// box's filter lets through, leaving the box never fails outside its message,
// and what the box then shows reads back as the very value it stores.
#include "Format.h"
#include "InputRules.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using tv::KeyFilter;
using tv::KeyVerdict;
using tv::NumberForm;

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// The number boxes and the forms their values are shown in.
struct NumberBox {
    KeyFilter filter;
    NumberForm form;
};
constexpr NumberBox kNumberBoxes[] = {
    { KeyFilter::Decimal, { true, "####,,###.00", 16, "" } }, // a principal, an amount
    { KeyFilter::Decimal, { false, "###.000", 14, "%" } }, // a mortgage rate
    { KeyFilter::Decimal, { false, "###,,###.00", 10, "" } }, // a budget amount
    { KeyFilter::Digit, { false, "###", 16, "" } }, // a term
    { KeyFilter::Digit, { false, "##", 12, "" } }, // payments a year
    { KeyFilter::SignedDecimal, { false, "###.00", 14, "%" } }, // an increase or an inflation rate
};
// A symbol made of number characters alone ("1", "-") could not be told from
// the number it stands before; every other one can.
constexpr std::string_view kSymbols[] = { "$", " $", "US", "\xe2\x82\xac", "Fr.", "" };

void typedIntoNumberBox(const NumberBox& box, std::u32string_view pasted, std::string_view symbol)
{
    int refused = 0;
    const std::u32string kept = tv::KeepTyped(box.filter, pasted, &refused);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const KeyVerdict verdict = tv::FilterKey(box.filter, kept[i]);
        // Only kept characters stay; a restarting minus only ever stands first.
        check(verdict == KeyVerdict::Keep || (verdict == KeyVerdict::Restart && i == 0));
    }
    const std::string text = tv::Utf8(kept);
    const tv::Capture capture = tv::CaptureBoxText(text, { box.form }, symbol);
    if (capture.outcome == tv::CaptureOutcome::Refused) {
        check(!capture.message.empty());
        return; // the box keeps its old value and says so
    }
    if (box.filter != KeyFilter::SignedDecimal)
        check(capture.value >= tv::Money());
    const std::string shown = tv::ShowNumber(capture.value, box.form, symbol);
    check(tv::CharCount(shown) >= box.form.width);
    // Left again without a change, the box reads its own text as the value it stored.
    const auto again = tv::CaptureNumber(shown, symbol);
    check(again == capture.value);
    check(tv::CaptureBoxText(shown, { box.form }, symbol).value == capture.value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string pasted = tv::CodePoints(bytes);
    check(tv::CodePoints(tv::Utf8(pasted)) == pasted);
    const std::string_view symbol = kSymbols[size % std::size(kSymbols)];
    for (const NumberBox& box : kNumberBoxes)
        typedIntoNumberBox(box, pasted, symbol);
    // A box's text after edits in place can be anything: reading it never fails.
    (void)tv::CaptureNumber(bytes, symbol);
    // Text boxes: a double quote never gets into a description, a name or a symbol.
    const std::u32string text = tv::KeepTyped(KeyFilter::NoDoubleQuote, pasted);
    check(text.find(U'"') == std::u32string::npos);
    check(tv::KeepTyped(KeyFilter::Any, pasted) == pasted);
    return 0;
}
