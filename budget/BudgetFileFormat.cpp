#include "BudgetFileFormat.h"

#include "Fields.h"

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

// A line holding exactly one whole number in 0..kBudgetCapacity.
std::optional<int> readCount(FieldReader& reader)
{
    const auto field = reader.next();
    if (!field || !reader.atLineEnd())
        return std::nullopt;
    const auto value = ParsePlainInteger(*field);
    if (!value || *value < 0 || *value > kBudgetCapacity)
        return std::nullopt;
    reader.nextLine();
    return static_cast<int>(*value);
}

std::optional<BudgetRecord> readRecord(FieldReader& reader)
{
    auto number = reader.next();
    auto description = reader.next();
    auto annual = reader.next();
    auto payments = reader.next();
    if (!number || !description || !annual || !payments || !reader.atLineEnd())
        return std::nullopt;
    const auto n = ParsePlainInteger(*number);
    const auto amount = Money::parse(*annual);
    const auto perYear = Money::parse(*payments);
    if (!n || *n < std::numeric_limits<std::int16_t>::min() || *n > std::numeric_limits<std::int16_t>::max()
        || !amount || !perYear)
        return std::nullopt;
    // A quoted field may run across lines; a description never does. Nor does
    // it hold a double quote (the box refuses it), which could not be written back.
    if (description->find_first_of("\r\n\"") != std::string::npos)
        return std::nullopt;
    reader.nextLine();
    BudgetRecord record;
    record.RecordNumber = static_cast<std::int16_t>(*n);
    record.Description = std::move(*description);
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
    auto expenses = readList(reader);
    if (!expenses || !reader.atEnd())
        return std::nullopt;
    return BudgetData{std::move(*income), std::move(*expenses)};
}

} // namespace tv
