/*
 * Keeps a budget's list of records and makes the texts and choices that present it. Records get an
 * identity on entering a list; adding, changing or removing one forgets the last sort order, which
 * otherwise lets a repeated sort skip its exchanges. The annual amount is stored as one payment
 * times the payments; LoadRecordForChange divides it back, and the period functions divide it for
 * display without touching the record. Drop-down texts are turned back into a period or sort key
 * by exact comparison.
 */
#include "BudgetRecords.h"

#include "Format.h"

#include <numeric>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace tv {

namespace {

constexpr std::string_view kMoneyMask = "###,,###.00";

// Descriptions compare by character code after upper-casing A to Z only;
// other characters (digits, blanks, accented letters) keep their codes.
void appendUpperKey(std::string& keys, const std::string& text)
{
    // Each character gives exactly one character; sort relies on this to cut the joined keys apart
    // by the lengths of the descriptions.
    for (const char c : text)
        keys += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// Overwrites the incoming ids with 1, 2, 3 and so on, so an id taken from another list may name a
// different record here. The number of records is not checked against kBudgetCapacity; the caller
// keeps to it. No order is claimed, so the first sort does its full work.
BudgetList BudgetList::fromRecords(std::vector<BudgetRecord> records)
{
    BudgetList list;
    list.records_ = std::move(records);
    for (BudgetRecord& record : list.records_)
        record.id = list.nextId_++;
    return list;
}

std::optional<RecordId> BudgetList::add(const std::string& description, Money amount, Money payments)
{
    if (full())
        return std::nullopt;
    BudgetRecord record;
    try {
        // Multiplied before an id is taken or the list is touched, so a refused entry leaves no
        // trace.
        record.AnnualAmount = amount * payments;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    // full() has returned above at 500 records, so the new number is at most 500 and fits 16 bits.
    record.RecordNumber = static_cast<std::int16_t>(count() + 1);
    record.Description = description;
    record.PaymentsPerYear = payments;
    record.id = nextId_++;
    records_.push_back(std::move(record));
    // The new record stands at the end, wherever its key belongs, so the next sort has to run.
    orderedBy_.reset();
    return records_.back().id;
}

bool BudgetList::change(RecordId id, const std::string& description, Money amount, Money payments)
{
    // Looked up by identity because a sort or delete may have moved the record since the caller
    // got its id.
    const auto n = numberOf(id);
    if (!n)
        return false;
    // The product is held aside so that an overflow leaves the description and payments unchanged
    // too.
    Money annual;
    try {
        annual = amount * payments;
    } catch (const std::overflow_error&) {
        return false;
    }
    BudgetRecord& record = records_[static_cast<std::size_t>(*n - 1)];
    record.Description = description;
    record.AnnualAmount = annual;
    record.PaymentsPerYear = payments;
    orderedBy_.reset();
    return true;
}

bool BudgetList::remove(int n)
{
    if (n < 1 || n > count())
        return false;
    records_.erase(records_.begin() + (n - 1));
    // Removing record 2 of 4 turns numbers 3 and 4 into 2 and 3, while their ids stay as they
    // were.
    renumber();
    orderedBy_.reset();
    return true;
}

// Counts places rather than reading RecordNumber, since numbers read from a file may differ from
// the places until the list is renumbered.
std::optional<int> BudgetList::numberOf(RecordId id) const
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].id == id)
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

void BudgetList::sort(SortKey key)
{
    if (orderedBy_ == key) {
        renumber();
        return;
    }
    const int n = count();
    const bool byName = key == SortKey::NamesAToZ || key == SortKey::NamesZToA;
    const bool ascending = key == SortKey::NamesAToZ || key == SortKey::AmountsLowToHigh;
    // The exchanges are made on the places of a permutation, and the records
    // are moved to where it says once at the end: the same exchanges as on
    // the records themselves, without moving a record (and its description)
    // at each one. The upper-cased names are made once, into one buffer.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::string nameText;
    std::vector<std::string_view> names;
    if (byName) {
        std::size_t length = 0;
        for (const BudgetRecord& record : records_)
            length += record.Description.size();
        nameText.reserve(length);
        for (const BudgetRecord& record : records_)
            appendUpperKey(nameText, record.Description);
        // The views are taken only now that nameText is complete: an append that moved its buffer
        // would leave them dangling.
        names.reserve(records_.size());
        std::size_t at = 0;
        for (const BudgetRecord& record : records_) {
            names.emplace_back(nameText.data() + at, record.Description.size());
            at += record.Description.size();
        }
    }
    // <0, 0, >0 as the key of the record at place a is below, equal to or
    // above the one at place b (0-based places).
    auto compare = [&](int a, int b) {
        const auto x = static_cast<std::size_t>(order[static_cast<std::size_t>(a)]);
        const auto y = static_cast<std::size_t>(order[static_cast<std::size_t>(b)]);
        // string_view compares chars through char_traits<char>, which orders bytes as unsigned.
        if (byName)
            return names[x].compare(names[y]);
        const Money p = records_[x].AnnualAmount;
        const Money q = records_[y].AnnualAmount;
        return p < q ? -1 : (p > q ? 1 : 0);
    };
    // Positions are 1-based; equal keys are in order.
    bool exchanged = false;
    // With 5 records the gaps are 2 and 1; the last pass, at gap 1, is a plain insertion sort and
    // settles the order. With 0 or 1 record the gap starts at 0 and nothing runs. Records with
    // equal keys may still change their relative order, as wide gaps carry them past each other.
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i <= n - 1; ++i) {
            // The record at place i + 1 moves back by whole gaps: for gap 2 and i 2, j is 1 and
            // places 1 and 3 are compared.
            for (int j = i - gap + 1; j >= 1; j -= gap) {
                const int c = compare(j - 1, j + gap - 1);
                // Equal keys stop the walk in both directions, so a second sort by the same key
                // would exchange nothing, which orderedBy_ relies on.
                if (ascending ? c <= 0 : c >= 0)
                    break;
                std::swap(order[static_cast<std::size_t>(j - 1)], order[static_cast<std::size_t>(j + gap - 1)]);
                exchanged = true;
            }
        }
    }
    if (exchanged) {
        // Place i takes record order[i]: each cycle of the permutation is
        // walked once, one record held aside.
        for (std::size_t start = 0; start < order.size(); ++start) {
            // Either the record never moved or an earlier cycle has already settled this place.
            if (order[start] == static_cast<int>(start))
                continue;
            // For order 2, 0, 1: record 0 is held, place 0 takes record 2, place 2 takes record 1,
            // and place 1, whose source is the start, takes the held one. Marking each place as
            // settled keeps a later start from walking the cycle again.
            BudgetRecord held = std::move(records_[start]);
            std::size_t place = start;
            while (order[place] != static_cast<int>(start)) {
                const auto from = static_cast<std::size_t>(order[place]);
                records_[place] = std::move(records_[from]);
                order[place] = static_cast<int>(place);
                place = from;
            }
            records_[place] = std::move(held);
            order[place] = static_cast<int>(place);
        }
    }
    // Needed even without an exchange: a list read from a file in the right order may still carry
    // other numbers.
    renumber();
    orderedBy_ = key;
}

Money BudgetList::total() const
{
    Money sum;
    for (const BudgetRecord& record : records_)
        sum += record.AnnualAmount;
    return sum;
}

void BudgetList::renumber()
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        records_[i].RecordNumber = static_cast<std::int16_t>(i + 1);
}

ChangeEntry LoadRecordForChange(const BudgetRecord& record)
{
    ChangeEntry entry { record.Description, Money(), record.PaymentsPerYear };
    // 1200 a year in 12 payments loads as 100 each. Zero payments skip the division and leave the
    // amount at 0.
    if (record.PaymentsPerYear != Money()) {
        try {
            entry.amount = Money::fromDouble(record.AnnualAmount.toDouble() / record.PaymentsPerYear.toDouble());
        } catch (const std::overflow_error&) {
            entry.amount = Money();
        }
    }
    return entry;
}

// The leading blanks belong to the texts: FindPeriod matches them too, so kInitialPeriodText has
// to repeat its entry exactly.
const std::array<PeriodChoice, 6>& PeriodChoices()
{
    static const std::array<PeriodChoice, 6> choices { {
        { "       Weekly", 52, " Total weekly income", " Total weekly expense" },
        { "      Monthly", 12, " Total monthly income", " Total monthly expense" },
        { "    Bimonthly", 6, " Total bi-monthly income", " Total bi-monthly expense" },
        { "    Quarterly", 4, " Total quarterly income", " Total quarterly expense" },
        { "   Semiannual", 2, " Total semi-annual income", " Total semi-annual expense" },
        { "       Annual", 1, " Total annual income", " Total annual expense" },
    } };
    return choices;
}

// The pointer leads into the static table and stays valid for the rest of the program.
const PeriodChoice* FindPeriod(std::string_view text)
{
    for (const PeriodChoice& choice : PeriodChoices())
        if (choice.text == text)
            return &choice;
    return nullptr;
}

const std::array<SortChoice, 4>& SortChoices()
{
    static const std::array<SortChoice, 4> choices { {
        { "   Names A - Z", SortKey::NamesAToZ },
        { "   Names Z - A", SortKey::NamesZToA },
        { "Amounts Hi-Lo", SortKey::AmountsHighToLow },
        { "Amounts Lo-Hi", SortKey::AmountsLowToHigh },
    } };
    return choices;
}

std::optional<SortKey> FindSortKey(std::string_view text)
{
    for (const SortChoice& choice : SortChoices())
        if (choice.text == text)
            return choice.key;
    return std::nullopt;
}

// The division is in floating point, so nothing is cut off. A divisor of 0 is not checked for;
// those of PeriodChoices run from 1 to 52.
double PeriodAmount(Money annual, int divisor)
{
    return annual.toDouble() / divisor;
}

namespace {

// A yearly figure is shown exactly: a double holds only about 16 digits, and
// a long amount would show another cent than the one stored.
std::string PeriodFigure(Money annual, int divisor)
{
    return divisor == 1 ? Format(annual, kMoneyMask) : Format(PeriodAmount(annual, divisor), kMoneyMask);
}

} // namespace

std::string PeriodAmountText(Money annual, int divisor)
{
    return RightAlignFigure(PeriodFigure(annual, divisor), 10);
}

// The symbol is joined before aligning, so it counts towards the 12 characters. The total is
// divided as a whole, not summed from rounded rows: three records of 1.00 a year show 0.08 each by
// the month, but their total shows 0.25.
std::string PeriodTotalText(Money annualTotal, int divisor, std::string_view currencySymbol)
{
    return RightAlignFigure(std::string(currencySymbol) + PeriodFigure(annualTotal, divisor), 12);
}

std::string BalanceText(Money balance, std::string_view currencySymbol)
{
    return RightAlignFigure(std::string(currencySymbol) + Format(balance, kMoneyMask), 12);
}

const std::string& QuickHelpText()
{
    // Joined once, at the first call; later calls return the same string.
    static const std::string text = [] {
        const char* lines[] = {
            "Background Color: Input boxes are yellow, records white and results green.",
            "    Annual Income or Annual Expenses",
            "Type your data in the three top row input boxes, then click the Add button, data will move down "
            "to the Record list.",
            "What If? button: Select record number, will then show in top input boxes for change. Use to alter "
            "a record or reduce an expense.",
            "Delete button: Deletes a record from the list.",
            "Show for Period: Click down-arrow to open, then select period. Amounts will be shown for that "
            "period. Totals text will also change.",
            "Sort by: Click down-arrow to open, then select type of sort. Records will be sorted.",
            "Open File button: Opens a file from disk.",
            "Save File button: Saves the current file to disk.",
            "To Printer button: Sends the budget data to your printer.",
            "All results are calculated to 5 decimal places, however they are shown rounded up or down to the "
            "nearest cent.",
            "Open the Sample.BGT file and try out all the features.",
        };
        std::string all;
        for (const char* line : lines)
            all += std::string(line) + "\r\n\r\n";
        // The closing word is indented by 25 blanks and has no line end after it.
        return all + std::string(25, ' ') + "End";
    }();
    return text;
}

} // namespace tv
