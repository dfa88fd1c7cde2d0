#include "BudgetRecords.h"

#include "Format.h"

#include <stdexcept>
#include <utility>

namespace tv {

namespace {

constexpr std::string_view kMoneyMask = "###,,###.00";

// Descriptions compare by character code after upper-casing A to Z only;
// other characters (digits, blanks, accented letters) keep their codes.
std::string upperKey(const std::string& text)
{
    std::string key = text;
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

int compareText(const std::string& a, const std::string& b)
{
    // std::string compares chars through char_traits<char>, which orders bytes as unsigned.
    return a.compare(b);
}

} // namespace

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
        record.AnnualAmount = amount * payments;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    record.RecordNumber = static_cast<std::int16_t>(count() + 1);
    record.Description = description;
    record.PaymentsPerYear = payments;
    record.id = nextId_++;
    records_.push_back(std::move(record));
    return records_.back().id;
}

bool BudgetList::change(RecordId id, const std::string& description, Money amount, Money payments)
{
    const auto n = numberOf(id);
    if (!n)
        return false;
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
    return true;
}

bool BudgetList::remove(int n)
{
    if (n < 1 || n > count())
        return false;
    records_.erase(records_.begin() + (n - 1));
    renumber();
    return true;
}

std::optional<int> BudgetList::numberOf(RecordId id) const
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].id == id)
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

void BudgetList::sort(SortKey key)
{
    const int n = count();
    const bool byName = key == SortKey::NamesAToZ || key == SortKey::NamesZToA;
    const bool ascending = key == SortKey::NamesAToZ || key == SortKey::AmountsLowToHigh;
    // The upper-cased names travel with their records, so each is made once.
    std::vector<std::string> names;
    if (byName) {
        names.reserve(records_.size());
        for (const BudgetRecord& record : records_)
            names.push_back(upperKey(record.Description));
    }
    // <0, 0, >0 as record a's key is below, equal to or above record b's (0-based).
    auto compare = [&](int a, int b) {
        if (byName)
            return compareText(names[static_cast<std::size_t>(a)], names[static_cast<std::size_t>(b)]);
        const Money x = records_[static_cast<std::size_t>(a)].AnnualAmount;
        const Money y = records_[static_cast<std::size_t>(b)].AnnualAmount;
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    // Positions are 1-based; equal keys are in order.
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i <= n - 1; ++i) {
            for (int j = i - gap + 1; j >= 1; j -= gap) {
                const int c = compare(j - 1, j + gap - 1);
                if (ascending ? c <= 0 : c >= 0)
                    break;
                std::swap(records_[static_cast<std::size_t>(j - 1)], records_[static_cast<std::size_t>(j + gap - 1)]);
                if (byName)
                    std::swap(names[static_cast<std::size_t>(j - 1)], names[static_cast<std::size_t>(j + gap - 1)]);
            }
        }
    }
    renumber();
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
    if (record.PaymentsPerYear != Money()) {
        try {
            entry.amount = Money::fromDouble(record.AnnualAmount.toDouble() / record.PaymentsPerYear.toDouble());
        } catch (const std::overflow_error&) {
            entry.amount = Money();
        }
    }
    return entry;
}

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
        return all + std::string(25, ' ') + "End";
    }();
    return text;
}

} // namespace tv
