#include "BudgetFileFormat.h"

#include "Fields.h"
#include "TextEncoding.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tv {

namespace {

void writeList(std::string& out, const BudgetList& list)
{
    out += std::to_string(list.count());
    out += "\r\n";
    for (const BudgetRecord& record : list.records()) {
        out += BudgetRecordLine(record);
        out += "\r\n";
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number in one of its usual written forms (blanks around, a sign, digits
// with at most one decimal point, an exponent: "1.0", "1E+03", "+5", ".5")
// rewritten as the plain decimal it stands for ("-1234.5", "0.00012"), with
// no leading zeros. nullopt for anything else, and for a value far beyond
// any money amount.
std::optional<std::string> plainDecimal(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits; // every digit of the mantissa
    long long point = -1; // digits before the decimal point
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            digits += text[i];
        else if (text[i] == '.' && point < 0)
            point = static_cast<long long>(digits.size());
        else
            break;
    }
    if (digits.empty())
        return std::nullopt;
    if (point < 0)
        point = static_cast<long long>(digits.size());
    if (i < text.size()) {
        if (text[i] != 'E' && text[i] != 'e')
            return std::nullopt;
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == text.size())
            return std::nullopt;
        long long exponent = 0;
        for (; i < text.size(); ++i) {
            if (!isDigit(text[i]))
                return std::nullopt;
            // Beyond this the value is either far out of range or rounds to 0.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000LL);
        }
        point += negativeExponent ? -exponent : exponent;
    }
    // Leading zeros shift nothing but the point's place in the digits.
    std::size_t first = 0;
    while (first < digits.size() && digits[first] == '0')
        ++first;
    digits.erase(0, first);
    point -= static_cast<long long>(first);
    if (digits.empty())
        return std::string("0");
    // Money holds at most 15 whole digits; far smaller values round to 0.
    if (point > 40)
        return std::nullopt;
    if (point < -40)
        return std::string("0");
    std::string plain = negative ? "-" : "";
    if (point <= 0) {
        plain += "0.";
        plain.append(static_cast<std::size_t>(-point), '0');
        plain += digits;
    } else if (point >= static_cast<long long>(digits.size())) {
        plain += digits;
        plain.append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        plain += digits.substr(0, static_cast<std::size_t>(point));
        plain += '.';
        plain += digits.substr(static_cast<std::size_t>(point));
    }
    return plain;
}

// A written number as money: exact, more than four decimals half to even.
std::optional<Money> fileMoney(std::string_view text)
{
    const auto plain = plainDecimal(text);
    return plain ? Money::parse(*plain) : std::nullopt;
}

// A written number that is a whole number exactly ("7", "7.0", "7E+00"),
// within `low`..`high`.
std::optional<long long> fileWholeNumber(std::string_view text, long long low, long long high)
{
    const auto plain = plainDecimal(text);
    if (!plain)
        return std::nullopt;
    const auto point = plain->find('.');
    if (point != std::string::npos && plain->find_first_not_of('0', point + 1) != std::string::npos)
        return std::nullopt;
    const std::string_view whole = std::string_view(*plain).substr(0, point);
    const auto value = ParsePlainInteger(whole.size() > 18 ? std::string_view("x") : whole);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

// A line holding exactly one whole number in 0..kBudgetCapacity.
std::optional<int> readCount(FieldReader& reader)
{
    const auto field = reader.next();
    if (!field || !reader.atLineEnd())
        return std::nullopt;
    const auto value = fileWholeNumber(*field, 0, kBudgetCapacity);
    if (!value)
        return std::nullopt;
    reader.nextLine();
    return static_cast<int>(*value);
}

std::optional<BudgetRecord> readRecord(FieldReader& reader)
{
    auto number = reader.next();
    auto description = reader.next();
    // "Sal""ary" would open as "Sal" and lose the rest at the next save.
    const bool cut = reader.droppedText();
    auto annual = reader.next();
    auto payments = reader.next();
    if (!number || !description || !annual || !payments || !reader.atLineEnd())
        return std::nullopt;
    const auto n
        = fileWholeNumber(*number, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    const auto amount = fileMoney(*annual);
    const auto perYear = fileMoney(*payments);
    if (!n || !amount || !perYear)
        return std::nullopt;
    // A quoted field may run across lines; a description never does. Nor does
    // it hold a double quote (the box refuses it), which could not be written back.
    if (cut || description->find_first_of("\r\n\"") != std::string::npos)
        return std::nullopt;
    reader.nextLine();
    BudgetRecord record;
    record.RecordNumber = static_cast<std::int16_t>(*n);
    // Control characters (a tab, NUL, ESC, BEL) no description box holds
    // are left out, as the settings file's texts lose them.
    record.Description = WithoutControlCharacters(std::move(*description));
    record.AnnualAmount = *amount;
    record.PaymentsPerYear = *perYear;
    // Judged as it would be written back (quoted, numbers reformatted), not
    // as it was spelled, so that a save never makes a line the reader refuses.
    if (!FitsBudgetLine(record))
        return std::nullopt;
    return record;
}

std::optional<BudgetList> readList(FieldReader& reader)
{
    const auto count = readCount(reader);
    if (!count)
        return std::nullopt;
    std::vector<BudgetRecord> records;
    records.reserve(static_cast<std::size_t>(*count));
    for (int i = 0; i < *count; ++i) {
        auto record = readRecord(reader);
        if (!record)
            return std::nullopt;
        records.push_back(std::move(*record));
    }
    return BudgetList::fromRecords(std::move(records));
}

} // namespace

std::string BudgetRecordLine(const BudgetRecord& record)
{
    std::string line = std::to_string(record.RecordNumber);
    line += ",\"";
    line += record.Description;
    line += "\",";
    line += record.AnnualAmount.toPlainString();
    line += ',';
    line += record.PaymentsPerYear.toPlainString();
    return line;
}

bool FitsBudgetLine(const BudgetRecord& record)
{
    return BudgetRecordLine(record).size() <= kMaxBudgetLineBytes;
}

std::string WriteBudgetText(const BudgetList& income, const BudgetList& expenses)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(income.count() + expenses.count() + 2) * 48);
    writeList(out, income);
    writeList(out, expenses);
    return out;
}

std::optional<BudgetData> ReadBudgetText(std::string_view text)
{
    if (text.size() > kMaxBudgetFileBytes)
        return std::nullopt;
    FieldReader reader(text);
    auto income = readList(reader);
    if (!income)
        return std::nullopt;
    // Whatever follows the counted records (a blank line an editor added,
    // notes) is not part of the budget and is left unread.
    auto expenses = readList(reader);
    if (!expenses)
        return std::nullopt;
    return BudgetData { std::move(*income), std::move(*expenses) };
}

} // namespace tv
