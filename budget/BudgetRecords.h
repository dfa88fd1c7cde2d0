#pragma once

#include "Money.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Identifies a record for as long as it lives in its list. Record numbers
// change at every sort and delete; a pending "What If?" change holds this.
using RecordId = std::uint32_t;

// One income or expense entry, fields in the order of the budget file.
struct BudgetRecord {
    std::int16_t RecordNumber = 0; // 1-based place in the list
    std::string Description;
    Money AnnualAmount; // one payment times PaymentsPerYear
    Money PaymentsPerYear; // a whole number as typed
    RecordId id = 0; // never written to a file
};

// Each list has room for this many records.
constexpr int kBudgetCapacity = 500;

// The record orders of the "Sorted by" drop-down, with their numeric values.
enum class SortKey : std::int16_t {
    NamesAToZ = 1,
    NamesZToA = 2,
    AmountsHighToLow = 3,
    AmountsLowToHigh = 4,
};

// One list of records (income or expenses): at most kBudgetCapacity records
// numbered 1..count in list order after every operation.
class BudgetList {
public:
    BudgetList() = default;
    // A list read from a file: the numbers are kept as read until the next sort.
    static BudgetList fromRecords(std::vector<BudgetRecord> records);

    int count() const { return static_cast<int>(records_.size()); }
    bool empty() const { return records_.empty(); }
    bool full() const { return count() >= kBudgetCapacity; }
    const std::vector<BudgetRecord>& records() const { return records_; }
    // Record n, counted from 1.
    const BudgetRecord& record(int n) const { return records_.at(static_cast<std::size_t>(n - 1)); }

    // Appends description, amount x payments, payments. Nothing changes and
    // nullopt comes back when the list is full or the product leaves the
    // money range.
    std::optional<RecordId> add(const std::string& description, Money amount, Money payments);
    // Overwrites the record with that identity, keeping its number. False
    // (nothing changed) when the record is gone or the product overflows.
    bool change(RecordId id, const std::string& description, Money amount, Money payments);
    // Removes record n (1..count) and renumbers the rest. False when n is out of range.
    bool remove(int n);
    // The current number of the record with that identity.
    std::optional<int> numberOf(RecordId id) const;

    // Shell sort with halving gaps, then renumbering 1..count.
    void sort(SortKey key);
    // True when a sort by `key` would exchange no record: the list was
    // sorted by it last and no record has been added, changed or removed since.
    bool inOrderBy(SortKey key) const { return orderedBy_ == key; }
    // Sum of the annual amounts; throws std::overflow_error.
    Money total() const;

private:
    void renumber();

    std::vector<BudgetRecord> records_;
    RecordId nextId_ = 1;
    // The key the records are in order by since the last sort, when no
    // record has been added, changed or removed since: sorting again by it
    // would exchange nothing (every pair at any gap is already in order).
    std::optional<SortKey> orderedBy_;
};

// What "What If?" puts into a frame's boxes for a record.
struct ChangeEntry {
    std::string description;
    Money amount; // one payment: annual / payments, rounded to money
    Money payments;
};
// A record with no payments (only a hand-made file holds one) or whose one
// payment leaves the money range loads with the amount 0, so the entry is
// incomplete until the user types it.
ChangeEntry LoadRecordForChange(const BudgetRecord& record);

// A choice of the "Show for period" drop-down.
struct PeriodChoice {
    std::string_view text; // as the drop-down shows it, right-aligned to 13
    int divisor; // periods in a 52-week year
    std::string_view incomeCaption;
    std::string_view expenseCaption;
};
const std::array<PeriodChoice, 6>& PeriodChoices();
// The choice whose text is exactly `text`, or nullptr.
const PeriodChoice* FindPeriod(std::string_view text);
constexpr std::string_view kInitialPeriodText = "       Annual";

struct SortChoice {
    std::string_view text;
    SortKey key;
};
const std::array<SortChoice, 4>& SortChoices();
std::optional<SortKey> FindSortKey(std::string_view text);
constexpr std::string_view kInitialSortText = "   Names A - Z";

// What a record's or a total's annual amount is for a period: annual / divisor,
// in floating point (the figures shown and printed are rounded from it).
double PeriodAmount(Money annual, int divisor);

// Text forms of the budget window (all with the "###,,###.00" mask).
// A grid amount: annual / divisor, right-aligned to 10.
std::string PeriodAmountText(Money annual, int divisor);
// A total label: the currency symbol and annual total / divisor, right-aligned to 12.
std::string PeriodTotalText(Money annualTotal, int divisor, std::string_view currencySymbol);
// The net annual balance label, right-aligned to 12 (never divided by the period).
std::string BalanceText(Money balance, std::string_view currencySymbol);

// The Quick Help text, lines ended by CR LF, each followed by an empty line.
const std::string& QuickHelpText();

} // namespace tv
