/*
 * Checks the budget list and the texts made from it: period figures, totals and balances, the sort
 * orders, edits, the loading of a record for change, the grid cells and the help text. Rows of
 * data drive the parameterized suites, and the list tests build their own BudgetList, so no list
 * passes from one test to another. A record's annual amount is its amount times its payments per
 * year; a period's divisor is applied only when a figure is turned into text. Record numbers are
 * 1-based positions that sorts and deletes renew, while the id returned by add stays with its
 * record.
 */
#include "BudgetTable.h"
#include "BudgetRecords.h"
#include "MoneyText.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::M;

// Amount and payments are texts that M turns into Money. The period must be the exact padded
// drop-down text, because FindPeriod matches nothing else.
struct PeriodRow {
    const char* name;
    const char* amount;
    const char* payments;
    const char* period;
    const char* gridText;
    const char* totalText;
};

class PeriodFigures : public ::testing::TestWithParam<PeriodRow> { };

TEST_P(PeriodFigures, GridAmountAndTotalForThePeriod)
{
    const PeriodRow& row = GetParam();
    BudgetList list;
    ASSERT_TRUE(list.add("Salary", M(row.amount), M(row.payments)));
    // FindPeriod returns null for an unknown text, so the fatal assertion must come before the
    // divisor is read.
    const PeriodChoice* period = FindPeriod(row.period);
    ASSERT_NE(period, nullptr);
    // The stored annual figure is divided here: 100 times 12 is 1200, and the weekly divisor 52
    // gives 23.0769, shown as 23.08. Grid texts are padded to 10 characters and totals to 12;
    // longer figures keep their digits and grow past that width.
    EXPECT_EQ(PeriodAmountText(list.record(1).AnnualAmount, period->divisor), row.gridText);
    EXPECT_EQ(PeriodTotalText(list.total(), period->divisor, "$"), row.totalText);
}

// All but the last five rows share the annual figure 1200 and differ only in the divisor. The
// half-unit rows have an annual figure of 1.00, and a quarter of it shows as .25 without a zero
// before the point. The row with 52 payments has the largest product, 9,999,999,999 times 52, or
// 519,999,999,948.
INSTANTIATE_TEST_SUITE_P(AllSixPeriods, PeriodFigures,
    ::testing::Values(PeriodRow { "MonthlyHundred", "100", "12", "      Monthly", "    100.00", "     $100.00" },
        PeriodRow { "WeeklyRoundsTo2308", "100", "12", "       Weekly", "     23.08", "      $23.08" },
        PeriodRow { "BimonthlyTwoHundred", "100", "12", "    Bimonthly", "    200.00", "     $200.00" },
        PeriodRow { "QuarterlyThreeHundred", "100", "12", "    Quarterly", "    300.00", "     $300.00" },
        PeriodRow { "SemiannualSixHundred", "100", "12", "   Semiannual", "    600.00", "     $600.00" },
        PeriodRow { "AnnualTwelveHundredWithSeparator", "100", "12", "       Annual", "  1,200.00", "   $1,200.00" },
        PeriodRow { "HalfTwiceAYearAnnual", "0.50", "2", "       Annual", "      1.00", "       $1.00" },
        PeriodRow {
            "HalfTwiceAYearQuarterlyHasNoLeadingZero", "0.50", "2", "    Quarterly", "       .25", "        $.25" },
        PeriodRow { "MillionKeepsEveryDigit", "1234567.89", "1", "       Annual", "1,234,567.89", "$1,234,567.89" },
        PeriodRow { "TenDigitsWeeklyKeepEveryDigit", "9999999999", "52", "       Annual", "519,999,999,948.00",
            "$519,999,999,948.00" },
        PeriodRow { "HundredThousandMonthlyKeepsEveryDigit", "100000", "12", "       Annual", "1,200,000.00",
            "$1,200,000.00" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeriodChoices, TextsDivisorsAndCaptions)
{
    const auto& choices = PeriodChoices();
    // How many periods of each kind make a year, in the order of the choices from weekly to
    // annual. The loop reads both arrays by the same index, so a change in the choices needs the
    // same change here.
    const int divisors[] = { 52, 12, 6, 4, 2, 1 };
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Each text is padded on the left to 13 characters, and the padding is part of the key
        // that FindPeriod compares.
        EXPECT_EQ(choices[i].text.size(), 13u) << choices[i].text;
        EXPECT_EQ(choices[i].divisor, divisors[i]);
    }
    // Captions start with a blank and use a hyphenated spelling that the drop-down text does not
    // have, so they cannot be derived from it.
    EXPECT_EQ(FindPeriod("   Semiannual")->incomeCaption, " Total semi-annual income");
    EXPECT_EQ(FindPeriod("    Bimonthly")->expenseCaption, " Total bi-monthly expense");
    EXPECT_EQ(FindPeriod("Annual"), nullptr) << "only the exact drop-down text matches";
    EXPECT_EQ(FindSortKey("Amounts Lo-Hi"), SortKey::AmountsLowToHigh);
    EXPECT_EQ(FindSortKey("Names A - Z"), std::nullopt);
}

TEST(Balance, ZeroIsBlackAndMinusOneCentShowsWithoutLeadingZero)
{
    // Balances are padded to 12 characters. The minus sign stands between the currency text and
    // the digits, so -0.01 becomes $-.01, and a two-letter currency text takes one blank from the
    // padding.
    EXPECT_EQ(BalanceText(Money(), "$"), "        $.00");
    EXPECT_EQ(BalanceText(M("-0.01"), "$"), "       $-.01");
    EXPECT_EQ(BalanceText(M("-1234.5"), "US"), " US-1,234.50");
    // The balance is annual: never divided by the period.
    EXPECT_EQ(BalanceText(M("1200"), "$"), "   $1,200.00");
}

std::vector<std::string> descriptions(const BudgetList& list)
{
    std::vector<std::string> out;
    for (const BudgetRecord& record : list.records())
        out.push_back(record.Description);
    return out;
}

std::vector<int> numbers(const BudgetList& list)
{
    // Reads the number stored in each record instead of counting positions, so a record that
    // missed its renumbering shows up in the comparison.
    std::vector<int> out;
    for (const BudgetRecord& record : list.records())
        out.push_back(record.RecordNumber);
    return out;
}

struct SortRow {
    const char* name;
    SortKey key;
    std::vector<std::pair<std::string, int>> records; // description, annual amount
    std::vector<std::string> expected;
};

class Sorting : public ::testing::TestWithParam<SortRow> { };

TEST_P(Sorting, OrdersAndRenumbers)
{
    const SortRow& row = GetParam();
    BudgetList list;
    // One payment a year makes the annual amount, which the amount orders compare, equal to the
    // figure in the row.
    for (const auto& [description, annual] : row.records)
        ASSERT_TRUE(list.add(description, Money::fromWhole(annual), Money::fromWhole(1)));
    list.sort(row.key);
    EXPECT_EQ(descriptions(list), row.expected);
    std::vector<int> expectedNumbers;
    for (std::size_t i = 1; i <= row.expected.size(); ++i)
        expectedNumbers.push_back(static_cast<int>(i));
    EXPECT_EQ(numbers(list), expectedNumbers);
}

// Name orders ignore case, so "APPLE" and "apple" are equal keys and two such records stay as they
// were entered, in either direction. A blank sorts before a digit and a digit before a letter,
// which puts " tips" ahead of "2nd job" and "car". The one-record row covers a list with nothing
// to compare.
INSTANTIATE_TEST_SUITE_P(FourOrders, Sorting,
    ::testing::Values(SortRow { "NamesAToZIgnoresCase", SortKey::NamesAToZ,
                          { { "bread", 1 }, { "Apple", 2 }, { "car", 3 } }, { "Apple", "bread", "car" } },
        SortRow { "NamesZToA", SortKey::NamesZToA, { { "bread", 1 }, { "Apple", 2 }, { "car", 3 } },
            { "car", "bread", "Apple" } },
        SortRow { "AmountsHighToLow", SortKey::AmountsHighToLow, { { "a", 1200 }, { "b", 52 }, { "c", 5000 } },
            { "c", "a", "b" } },
        SortRow { "AmountsLowToHigh", SortKey::AmountsLowToHigh, { { "a", 1200 }, { "b", 52 }, { "c", 5000 } },
            { "b", "a", "c" } },
        SortRow { "DigitsAndBlanksSortBeforeLetters", SortKey::NamesAToZ,
            { { "car", 1 }, { "2nd job", 1 }, { " tips", 1 } }, { " tips", "2nd job", "car" } },
        SortRow { "EqualNamesAreNeverExchangedAscending", SortKey::NamesAToZ, { { "APPLE", 1 }, { "apple", 2 } },
            { "APPLE", "apple" } },
        SortRow { "EqualNamesAreNeverExchangedDescending", SortKey::NamesZToA, { { "apple", 1 }, { "APPLE", 2 } },
            { "apple", "APPLE" } },
        SortRow { "EqualAmountsAreNeverExchangedHighToLow", SortKey::AmountsHighToLow,
            { { "first", 7 }, { "second", 7 } }, { "first", "second" } },
        SortRow { "EqualAmountsAreNeverExchangedLowToHigh", SortKey::AmountsLowToHigh,
            { { "first", 7 }, { "second", 7 } }, { "first", "second" } },
        SortRow { "SingleRecordIsOnlyRenumbered", SortKey::NamesZToA, { { "only", 1 } }, { "only" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sorting, LargeListIsOrderedWithEveryRecordKept)
{
    BudgetList list;
    // 7919 shares no factor with 1000, so the remainders run through 1000 different values before
    // one repeats: 0, 919, 838 and so on. The list therefore starts well out of order, without
    // random numbers that would make a failure hard to repeat.
    for (int i = 0; i < kBudgetCapacity; ++i)
        ASSERT_TRUE(list.add(
            "r" + std::to_string((i * 7919) % 1000), Money::fromWhole((i * 7919) % 1000), Money::fromWhole(1)));
    list.sort(SortKey::AmountsHighToLow);
    for (int n = 2; n <= list.count(); ++n)
        EXPECT_GE(list.record(n - 1).AnnualAmount, list.record(n).AnnualAmount);
    list.sort(SortKey::NamesAToZ);
    // The names are a small r followed by digits, so plain string comparison agrees with the order
    // that ignores case. It is text order: "r10" comes before "r9".
    for (int n = 2; n <= list.count(); ++n)
        EXPECT_LE(list.record(n - 1).Description, list.record(n).Description);
    EXPECT_EQ(list.count(), kBudgetCapacity);
    EXPECT_EQ(list.record(kBudgetCapacity).RecordNumber, kBudgetCapacity);
}

// The order a sort leaves equal keys in is the one the halving-gap
// exchanges give when made on the records one by one, pair by pair (the
// sort is not stable, so this order is the only one the list may show).
// Full lists of few distinct keys, differing in case, so most comparisons
// meet equal keys, sorted one order after another.
TEST(Sorting, EqualKeysEndWhereTheExchangesOfRecordsLeaveThem)
{
    const std::vector<std::string> names { "pay", "PAY", "Pay", "bonus", "Bonus", "tips", " gift", "2nd job" };
    BudgetList list;
    // The step 37 visits all eight names in turn, and the trailing blank, left off for every third
    // record, makes a separate key: "PAY" and "PAY " differ. With case ignored, the eight names
    // fall into five, so there are at most ten name keys, and the amounts take only the values 0
    // to 4.
    for (int i = 0; i < kBudgetCapacity; ++i)
        ASSERT_TRUE(list.add(names[static_cast<std::size_t>((i * 37) % 8)] + (i % 3 == 0 ? "" : " "),
            Money::fromWhole((i * 7919) % 5), Money::fromWhole(1)));
    // The model's copy of a record. The id is kept because equal names and amounts could not show
    // which of two records came first.
    struct Entry {
        std::string upperName;
        Money amount;
        RecordId id;
    };
    std::vector<Entry> expected;
    // The model is filled once, before the first sort, and then carried through the whole series,
    // because where equal keys end depends on the order they started in.
    for (const BudgetRecord& record : list.records()) {
        std::string upper = record.Description;
        // Only the letters a to z are raised; blanks and digits keep their values and so count in
        // the comparison.
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        expected.push_back({ upper, record.AnnualAmount, record.id });
    }
    for (const SortKey key : { SortKey::AmountsHighToLow, SortKey::NamesAToZ, SortKey::AmountsLowToHigh,
             SortKey::NamesZToA, SortKey::NamesAToZ }) {
        const bool byName = key == SortKey::NamesAToZ || key == SortKey::NamesZToA;
        const bool ascending = key == SortKey::NamesAToZ || key == SortKey::AmountsLowToHigh;
        // Equal keys count as in order in both directions. With a strict comparison the model
        // would exchange equal records and, at a gap of 1, could carry them past each other.
        const auto inOrder = [&](const Entry& earlier, const Entry& later) {
            if (byName)
                return ascending ? earlier.upperName <= later.upperName : earlier.upperName >= later.upperName;
            return ascending ? earlier.amount <= later.amount : earlier.amount >= later.amount;
        };
        const int n = static_cast<int>(expected.size());
        // The gap starts at half the count and is halved down to 1. Positions are 1-based, hence
        // the -1 in the indexes: with n = 5 the first gap is 2, and i = 2 gives j = 1, which
        // compares entries 0 and 2. After an exchange the walk goes back by one gap, and it stops
        // at the first pair in order or when j falls below 1.
        for (int gap = n / 2; gap > 0; gap /= 2)
            for (int i = gap; i <= n - 1; ++i)
                for (int j = i - gap + 1; j >= 1
                     && !inOrder(
                         expected[static_cast<std::size_t>(j - 1)], expected[static_cast<std::size_t>(j + gap - 1)]);
                     j -= gap)
                    std::swap(
                        expected[static_cast<std::size_t>(j - 1)], expected[static_cast<std::size_t>(j + gap - 1)]);
        list.sort(key);
        std::vector<RecordId> shown;
        std::vector<RecordId> wanted;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            shown.push_back(list.records()[i].id);
            wanted.push_back(expected[i].id);
        }
        // Fatal, because the next key starts from this order: after one difference the later
        // comparisons would say nothing about their own sort.
        ASSERT_EQ(shown, wanted) << "after sort key " << static_cast<int>(key);
        ASSERT_EQ(list.record(kBudgetCapacity).RecordNumber, kBudgetCapacity);
    }
}

// A list sorted by a key and then edited is sorted again by the same key:
// the record added or changed goes to its place, in both directions.
struct ResortRow {
    // Names the generated test and also stands for the whole row in failure output.
    const char* name;
    SortKey key;
    std::function<void(BudgetList&)> edit;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload through the namespace of ResortRow. Without it, a row would be
// printed as raw bytes, since the struct has no stream operator.
void PrintTo(const ResortRow& row, std::ostream* out)
{
    *out << row.name;
}

class Resorting : public ::testing::TestWithParam<ResortRow> { };

TEST_P(Resorting, PutsTheEditedRecordInPlace)
{
    const ResortRow& row = GetParam();
    BudgetList list;
    for (const auto& [name, annual] :
        std::vector<std::pair<std::string, int>> { { "car", 300 }, { "bread", 100 }, { "dog", 400 }, { "apple", 200 } })
        ASSERT_TRUE(list.add(name, Money::fromWhole(annual), Money::fromWhole(1)));
    list.sort(row.key);
    // The edit meets a list already in the order of the key, so position numbers used inside an
    // edit refer to that sorted order, not to the order of adding.
    row.edit(list);
    list.sort(row.key);
    EXPECT_EQ(descriptions(list), row.expected);
    std::vector<int> expectedNumbers(row.expected.size());
    std::iota(expectedNumbers.begin(), expectedNumbers.end(), 1);
    EXPECT_EQ(numbers(list), expectedNumbers);
}

// Added records start at the end and must travel to the front. In Z to A order record 4 is
// "apple", which becomes "zebra" and moves to the top; in low to high order record 1 is "bread"
// with 100, which becomes 500 and moves to the end.
INSTANTIATE_TEST_SUITE_P(Edits, Resorting,
    ::testing::Values(ResortRow { "AddedNameGoesFirst", SortKey::NamesAToZ,
                          [](BudgetList& l) { l.add("Aardvark", Money::fromWhole(1), Money::fromWhole(1)); },
                          { "Aardvark", "apple", "bread", "car", "dog" } },
        ResortRow { "AddedAmountGoesFirst", SortKey::AmountsHighToLow,
            [](BudgetList& l) { l.add("eel", Money::fromWhole(900), Money::fromWhole(1)); },
            { "eel", "dog", "car", "apple", "bread" } },
        ResortRow { "ChangedNameMoves", SortKey::NamesZToA,
            [](BudgetList& l) { l.change(l.record(4).id, "zebra", Money::fromWhole(200), Money::fromWhole(1)); },
            { "zebra", "dog", "car", "bread" } },
        ResortRow { "ChangedAmountMoves", SortKey::AmountsLowToHigh,
            [](BudgetList& l) { l.change(l.record(1).id, "bread", Money::fromWhole(500), Money::fromWhole(1)); },
            { "apple", "car", "dog", "bread" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListOperations, AddChangeDeleteKeepNumbersWithoutGaps)
{
    BudgetList list;
    ASSERT_TRUE(list.add("Rent", M("800"), M("12")));
    ASSERT_TRUE(list.add("Food", M("100"), M("52")));
    const auto phone = list.add("Phone", M("45.50"), M("12"));
    ASSERT_TRUE(phone);
    // 800 times 12 payments is 9600, and 45.50 times 12 is 546.
    EXPECT_EQ(list.record(1).AnnualAmount, M("9600"));
    EXPECT_EQ(list.record(3).AnnualAmount, M("546"));
    EXPECT_EQ(numbers(list), (std::vector<int> { 1, 2, 3 }));

    // Removing record 2 closes the gap, so Phone moves from number 3 to 2.
    ASSERT_TRUE(list.remove(2));
    EXPECT_EQ(descriptions(list), (std::vector<std::string> { "Rent", "Phone" }));
    EXPECT_EQ(numbers(list), (std::vector<int> { 1, 2 }));
    // Only two records are left, so 3 is just past the end, and 0 lies below the first number.
    // Both are refused.
    EXPECT_FALSE(list.remove(3));
    EXPECT_FALSE(list.remove(0));

    // The id taken before the delete still finds the record, although its number has changed. The
    // annual amount is worked out anew, 30 times 12, and the position stays.
    ASSERT_TRUE(list.change(*phone, "Mobile", M("30"), M("12")));
    EXPECT_EQ(list.record(2).Description, "Mobile");
    EXPECT_EQ(list.record(2).AnnualAmount, M("360"));
    EXPECT_EQ(list.record(2).RecordNumber, 2);
}

TEST(ListOperations, FullListAndOverflowRefuseTheAddAndKeepTheList)
{
    BudgetList list;
    for (int i = 0; i < kBudgetCapacity; ++i)
        ASSERT_TRUE(list.add("r", M("1"), M("1")));
    EXPECT_TRUE(list.full());
    EXPECT_FALSE(list.add("one too many", M("1"), M("1")));
    EXPECT_EQ(list.count(), kBudgetCapacity);

    BudgetList small;
    // Half of the 64-bit range fits in Money, but three times that does not, so the failure comes
    // from the multiplication and not from the amount itself.
    const Money huge = Money::fromRaw(std::numeric_limits<std::int64_t>::max() / 2);
    EXPECT_FALSE(small.add("overflow", huge, M("3")));
    EXPECT_TRUE(small.empty());
    const auto id = small.add("ok", M("1"), M("1"));
    // A refused change must leave the old record whole, description included, and not store the
    // new name before the amount fails.
    EXPECT_FALSE(small.change(*id, "overflow", huge, M("3")));
    EXPECT_EQ(small.record(1).Description, "ok");
}

TEST(ListOperations, IdentityFollowsTheRecordThroughSortsAndDeletes)
{
    BudgetList list;
    list.add("c", M("1"), M("1"));
    const auto b = list.add("b", M("1"), M("1"));
    list.add("a", M("1"), M("1"));
    // The middle record keeps number 2 when c, b, a is sorted from Z to A, since that is already
    // the order. Sorted from A to Z it is still second, and deleting "a" ahead of it makes it
    // number 1.
    EXPECT_EQ(list.numberOf(*b), 2);
    list.sort(SortKey::NamesZToA);
    EXPECT_EQ(list.numberOf(*b), 2);
    list.sort(SortKey::NamesAToZ);
    list.remove(1);
    EXPECT_EQ(list.numberOf(*b), 1);
    ASSERT_TRUE(list.change(*b, "changed", M("2"), M("1")));
    EXPECT_EQ(list.record(1).Description, "changed");
    list.remove(1);
    // Once its record is deleted an id matches nothing: the lookup gives no number and a change is
    // refused.
    EXPECT_EQ(list.numberOf(*b), std::nullopt);
    EXPECT_FALSE(list.change(*b, "gone", M("2"), M("1")));
}

struct WhatIfRow {
    const char* name;
    const char* amount;
    const char* payments;
    const char* loadedAmount;
    const char* storedAgain;
};

class WhatIfRoundTrip : public ::testing::TestWithParam<WhatIfRow> { };

TEST_P(WhatIfRoundTrip, StoringTheLoadedRecordUnchanged)
{
    const WhatIfRow& row = GetParam();
    BudgetRecord record;
    record.Description = "Dividends";
    // The annual amount is set directly, without add, so that loading is tested on a figure that
    // need not divide evenly by the payments.
    record.AnnualAmount = M(row.amount);
    record.PaymentsPerYear = M(row.payments);
    const ChangeEntry entry = LoadRecordForChange(record);
    EXPECT_EQ(entry.description, "Dividends");
    EXPECT_EQ(entry.payments, record.PaymentsPerYear);
    EXPECT_EQ(entry.amount, M(row.loadedAmount));
    // Storing multiplies the loaded amount by the payments again, so whatever the division rounded
    // off is lost from the annual figure.
    EXPECT_EQ(entry.amount * entry.payments, M(row.storedAgain));
}

// 100 divided by 3 is kept to four decimals as 33.3333, and three times that is 99.9999. With no
// payments there is nothing to divide by, so the amount loads as zero and the 500 is not
// recovered.
INSTANTIATE_TEST_SUITE_P(Rounding, WhatIfRoundTrip,
    ::testing::Values(WhatIfRow { "HundredInThreeComesBackAs999999", "100", "3", "33.3333", "99.9999" },
        WhatIfRow { "MonthlyIsExact", "1200", "12", "100", "1200" },
        WhatIfRow { "NoPaymentsLoadsAmountZero", "500", "0", "0", "0" }),
    [](const auto& info) { return std::string(info.param.name); });

// A grid shows the list as it is when the grid is drawn, blank around its records.
TEST(BudgetTableText, CellsComeFromTheListAsItIsWhenDrawn)
{
    BudgetList list;
    ASSERT_TRUE(list.add("Rent", M("800"), M("12")));
    ASSERT_TRUE(list.add("Caf\xE9", M("4.5"), M("52"))); // a file's code page 1252
    // The grid is built once and still shows the later sort and delete, so it reads the list and
    // keeps no copy; the list must outlive it. The divisor 12 turns 4.50 times 52, or 234 a year,
    // into 19.50.
    const BudgetTable grid(list, 12);
    EXPECT_EQ(grid.cell(1, 0), "1");
    EXPECT_EQ(grid.cell(1, 1), "Rent");
    EXPECT_EQ(grid.cell(1, 2), "    800.00");
    EXPECT_EQ(grid.cell(2, 1), "Caf\u00e9");
    EXPECT_EQ(grid.cell(2, 2), "     19.50");
    // The heading row, a row past the last record, a column past the amounts and a negative row
    // all give an empty text and no error.
    for (const auto& [row, column] : { std::pair { 0, 0 }, { 3, 1 }, { 1, 3 }, { -1, 2 } })
        EXPECT_EQ(grid.cell(row, column), "") << row << "," << column;

    // The annual amounts are compared, 234 against 9600, so the second record moves to row 1 and
    // takes the number 1.
    list.sort(SortKey::AmountsLowToHigh);
    EXPECT_EQ(grid.cell(1, 1), "Caf\u00e9");
    EXPECT_EQ(grid.cell(1, 0), "1");
    ASSERT_TRUE(list.remove(1));
    EXPECT_EQ(grid.cell(1, 1), "Rent");
    EXPECT_EQ(grid.cell(2, 1), "") << "the deleted record is not drawn";
}

// Columns are sized from a few cells: the highest and lowest figures of
// either sign; any description may be the widest, so every one is measured.
TEST(BudgetTableText, WidestTextsAreTheExtremeFigures)
{
    BudgetList list;
    for (const char* amount : { "5", "123456.78", "-70", "42" })
        ASSERT_TRUE(list.add("Item", M(amount), M("1")));
    const BudgetTable grid(list, 1);
    using Texts = std::vector<std::string>;
    // Two texts are enough here: the first and last record numbers, or the lowest figure followed
    // by the highest. The lowest matters because a minus sign can make it the wider one.
    EXPECT_EQ(grid.widestTexts(0), (Texts { "1", "4" }));
    EXPECT_EQ(grid.widestTexts(2), (Texts { PeriodAmountText(M("-70"), 1), PeriodAmountText(M("123456.78"), 1) }));
    // No value means that a few cells cannot settle the width. That differs from the empty vector
    // an empty list gives, which says there is nothing to measure.
    EXPECT_EQ(grid.widestTexts(1), std::nullopt);
    const BudgetList empty;
    EXPECT_EQ(BudgetTable(empty, 1).widestTexts(2), Texts {});
}

TEST(QuickHelp, LinesEndInCrLfWithAnEmptyLineAndTheTextEndsWithEnd)
{
    const std::string& text = QuickHelpText();
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(text.rfind("Background Color: Input boxes are yellow, records white and results green.\r\n\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\n\r\nOpen the Sample.BGT file and try out all the features.\r\n\r\n"), std::string::npos);
    // The last 28 characters are 25 blanks and the three letters, so no line end may follow them.
    EXPECT_EQ(text.substr(text.size() - 28), std::string(25, ' ') + "End");
}

} // namespace
} // namespace tv
