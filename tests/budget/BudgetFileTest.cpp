/*
 * Checks how budgets are turned into text and back, first on strings and then through real files.
 * The text holds a count line and its records for income, then the same for expenses, each record
 * being a number, a description, an annual amount and the payments per year. Most tests go round:
 * they read or build a budget, write it, read it again and compare, so that whatever the reader
 * accepts can also be saved. Refused input gives an empty result, and a refused save returns
 * false.
 */
#include "BudgetFile.h"
#include "BudgetFileFormat.h"
#include "TestSupport.h"
#include "MoneyText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

using test::M;

// Matches the budgets built below: 3000 twelve times is 36000, 30 four times is 120 and 800 twelve
// times is 9600. Lines end in a carriage return and a line feed, and tests compare these bytes
// exactly.
const std::string kExample = "2\r\n"
                             "1,\"Salary\",36000,12\r\n"
                             "2,\"Interest, savings\",120,4\r\n"
                             "1\r\n"
                             "1,\"Rent\",9600,12\r\n";

TEST(BudgetFileText, LayoutByteForByte)
{
    BudgetList income;
    income.add("Salary", M("3000"), M("12"));
    income.add("Interest, savings", M("30"), M("4"));
    BudgetList expenses;
    expenses.add("Rent", M("800"), M("12"));
    EXPECT_EQ(WriteBudgetText(income, expenses), kExample);
    // An empty list still writes its count, so even an empty budget has two lines.
    EXPECT_EQ(WriteBudgetText({}, {}), "0\r\n0\r\n");
}

TEST(BudgetFileText, ReadsTheExampleAndKeepsNumbersAsRead)
{
    const auto data = ReadBudgetText("2\r\n7,\"Salary\",36000,12\r\n2,\"Interest, savings\",120,4\r\n0\r\n");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->income.count(), 2);
    // The number in the file is kept as data and need not agree with the position: the first
    // record carries 7. record() itself counts positions from 1.
    EXPECT_EQ(data->income.record(1).RecordNumber, 7);
    EXPECT_EQ(data->income.record(2).Description, "Interest, savings");
    EXPECT_EQ(data->income.record(2).AnnualAmount, M("120"));
    EXPECT_EQ(data->income.record(2).PaymentsPerYear, M("4"));
    EXPECT_TRUE(data->expenses.empty());
}

TEST(BudgetFileText, EveryWrittenValueReadsBackExactly)
{
    BudgetList income;
    // Values picked to lose something if they went through rounding or trimming: four decimals, a
    // leading blank, the smallest step of Money and a large amount whose annual value is
    // 641975302864.194.
    income.add("Dividends, quarterly", M("33.3333"), M("3"));
    income.add(" leading blank", M("0.0001"), M("1"));
    income.add("Large", M("12345678901.2345"), M("52"));
    BudgetList expenses;
    expenses.add("Refund", M("-12.5"), M("2"));
    for (int i = 0; i < 10; ++i)
        expenses.add("Item " + std::to_string(i), M("0.07"), Money::fromWhole(i + 1));
    const std::string text = WriteBudgetText(income, expenses);
    const auto data = ReadBudgetText(text);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->income.count(), income.count());
    ASSERT_EQ(data->expenses.count(), expenses.count());
    for (int n = 1; n <= income.count(); ++n) {
        EXPECT_EQ(data->income.record(n).Description, income.record(n).Description);
        EXPECT_EQ(data->income.record(n).AnnualAmount, income.record(n).AnnualAmount);
        EXPECT_EQ(data->income.record(n).PaymentsPerYear, income.record(n).PaymentsPerYear);
    }
    // 33.3333 three times is 99.9999; the annual amount must not be rounded up to 100.
    EXPECT_EQ(data->income.record(1).AnnualAmount, M("99.9999"));
    for (int n = 1; n <= expenses.count(); ++n)
        EXPECT_EQ(data->expenses.record(n).AnnualAmount, expenses.record(n).AnnualAmount);
    // Writing the budget just read must give the same bytes, which covers the record numbers and
    // fields not compared one by one above.
    EXPECT_EQ(WriteBudgetText(data->income, data->expenses), text);
}

TEST(BudgetFileText, FullListsReadBack)
{
    BudgetList income;
    BudgetList expenses;
    // Fills both lists to the limit of 500 records, the last one being item 499 because the names
    // count from 0. Each expense has a comma in its description, so the quotes are put to work in
    // every one of them.
    for (int i = 0; i < kBudgetCapacity; ++i) {
        income.add("Income source number " + std::to_string(i), M("1234.56"), M("12"));
        expenses.add("Expense, item " + std::to_string(i), M("78.9"), M("52"));
    }
    const auto data = ReadBudgetText(WriteBudgetText(income, expenses));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->income.count(), kBudgetCapacity);
    EXPECT_EQ(data->expenses.record(kBudgetCapacity).Description, "Expense, item 499");
}

struct BadFile {
    const char* name;
    // A std::string and not a character pointer, since one of the rows contains a zero byte.
    std::string text;
};

class BadBudgetFiles : public ::testing::TestWithParam<BadFile> { };

TEST_P(BadBudgetFiles, AreRefused)
{
    // Only the first 200 characters are printed, because some rows are megabytes long.
    EXPECT_FALSE(ReadBudgetText(GetParam().text)) << GetParam().text.substr(0, 200);
}

// Numbers in the forms people and other programs write them, read as the
// numbers they are; whatever follows the counted records is left alone.
struct ReadableFile {
    // The text to read, followed by the record number, annual amount and payments expected from
    // its single income record. The amounts are kept as text and parsed by M in the test.
    const char* name;
    std::string text;
    int recordNumber;
    const char* annual;
    const char* payments;
};

class ReadableBudgetFiles : public ::testing::TestWithParam<ReadableFile> { };

TEST_P(ReadableBudgetFiles, AreReadAsTheNumbersTheyWrite)
{
    const auto data = ReadBudgetText(GetParam().text);
    ASSERT_TRUE(data) << GetParam().text.substr(0, 200);
    ASSERT_EQ(data->income.count(), 1);
    const BudgetRecord& record = data->income.record(1);
    EXPECT_EQ(record.RecordNumber, GetParam().recordNumber);
    EXPECT_EQ(record.AnnualAmount, M(GetParam().annual));
    EXPECT_EQ(record.PaymentsPerYear, M(GetParam().payments));
    // And written back in the plain form, it reads the same.
    const auto again = ReadBudgetText(WriteBudgetText(data->income, data->expenses));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->income.record(1).AnnualAmount, record.AnnualAmount);
}

std::string one(const std::string& record, const std::string& after = "0\r\n")
{
    // A file with exactly one income record. What follows it defaults to an expense count of zero,
    // which is the least that makes the file complete.
    return "1\r\n" + record + "\r\n" + after;
}

// Each row spells its numbers in another way and states the value expected. An exponent only moves
// the point: 3.6e4 is 36000 and 125E-2 is 1.25. Money keeps four decimals, so 12345E-8, which is
// 0.00012345, becomes 0.0001, and a value as tiny as 1E-999999999999 becomes 0 instead of being
// refused. LargestMoney is the top of the range, and must be read without overflowing.
INSTANTIATE_TEST_SUITE_P(WrittenForms, ReadableBudgetFiles,
    ::testing::Values(ReadableFile { "Plain", one("1,\"Salary\",36000,12"), 1, "36000", "12" },
        ReadableFile { "RecordNumberWithAPoint", one("1.0,\"a\",5,1"), 1, "5", "1" },
        ReadableFile { "RecordNumberWithAnExponent", one("2E+00,\"a\",5,1"), 2, "5", "1" },
        ReadableFile { "AmountWithAnExponent", one("1,\"a\",1E+03,1"), 1, "1000", "1" },
        ReadableFile { "LowerCaseExponent", one("1,\"Salary\",3.6e4,12"), 1, "36000", "12" },
        ReadableFile { "NegativeExponent", one("1,\"a\",125E-2,1"), 1, "1.25", "1" },
        ReadableFile { "ExponentPastFourDecimalsRoundsHalfToEven", one("1,\"a\",12345E-8,1"), 1, "0.0001", "1" },
        ReadableFile { "TinyValueIsZero", one("1,\"a\",1E-999999999999,1"), 1, "0", "1" },
        ReadableFile { "LeadingPlus", one("+3,\"a\",+5,+12"), 3, "5", "12" },
        ReadableFile { "LeadingBlanksAndPoint", one("  1,\"a\",   .5,  4."), 1, "0.5", "4" },
        ReadableFile { "NegativeWithExponent", one("1,\"a\",-2.5E+1,2"), 1, "-25", "2" },
        ReadableFile { "ManyLeadingZeros", one("0001,\"a\"," + std::string(2000, '0') + "7,1"), 1, "7", "1" },
        ReadableFile { "LargestMoney", one("1,\"a\",922337203685477.5807,1"), 1, "922337203685477.5807", "1" },
        ReadableFile { "CountsWithAPoint", "1.0\r\n1,\"a\",5,1\r\n0.0E+00\r\n", 1, "5", "1" },
        ReadableFile { "BlankLineAfterTheRecords", one("1,\"a\",5,1", "0\r\n\r\n"), 1, "5", "1" },
        ReadableFile {
            "NotesAfterTheRecords", one("1,\"a\",5,1", "0\r\nwritten by hand, \"unquoted\r\n"), 1, "5", "1" },
        ReadableFile { "NoLineEndAtTheEnd", "1\r\n1,\"a\",5,1\r\n0", 1, "5", "1" }),
    [](const auto& info) { return std::string(info.param.name); });

std::string records(int count)
{
    // The count line always agrees with the records that follow, so records(501) can be refused
    // only for being one above the limit of 500.
    std::string text = std::to_string(count) + "\r\n";
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + ",\"r\",12,12\r\n";
    return text;
}

// A single fault anywhere refuses the whole file. Where two records are counted and one is
// present, the expense count line is taken as the second record and does not fit. Range checks use
// the value and not the spelling: 5.01E+02 is a count of 501, 4E+04 is above 32767, the largest
// signed 16-bit number, and 1E+15 is above the largest Money. BinaryData passes its length of 8
// because the text begins with a zero byte, which would otherwise end it at once.
INSTANTIATE_TEST_SUITE_P(Malformed, BadBudgetFiles,
    ::testing::Values(BadFile { "Empty", "" }, BadFile { "BlankLinesOnly", "\r\n\r\n" },
        BadFile { "NoExpenseCount", "1\r\n1,\"Salary\",36000,12\r\n" },
        BadFile { "TruncatedInsideARecord", "1\r\n1,\"Sal" },
        BadFile { "TruncatedAfterTheDescription", "1\r\n1,\"Salary\",360" },
        BadFile { "FewerRecordsThanCounted", "2\r\n1,\"Salary\",36000,12\r\n0\r\n" },
        BadFile { "IncomeCountAbove500", records(501) + "0\r\n" },
        BadFile { "ExpenseCountAbove500", "0\r\n" + records(501) }, BadFile { "NegativeCount", "-1\r\n0\r\n" },
        BadFile { "FractionalCount", "1.5\r\n1,\"a\",1,1\r\n0\r\n" }, BadFile { "CountNotANumber", "two\r\n0\r\n" },
        BadFile { "CountWithASecondField", "1,2\r\n1,\"a\",1,1\r\n0\r\n" },
        BadFile { "HugeCount", "99999999999999999999999\r\n0\r\n" },
        BadFile { "MissingField", "1\r\n1,\"Salary\",36000\r\n0\r\n" },
        BadFile { "ExtraField", "1\r\n1,\"Salary\",36000,12,5\r\n0\r\n" },
        BadFile { "UnterminatedQuote", "1\r\n1,\"Salary,36000,12\r\n0\r\n" },
        BadFile { "DescriptionAcrossLines", "1\r\n1,\"Sal\r\nary\",36000,12\r\n0\r\n" },
        BadFile { "DoubledQuoteInADescription", one("1,\"Sal\"\"ary\",40800,12") },
        BadFile { "TextAfterTheClosingQuote", one("1,\"Sal\"ary,40800,12") },
        BadFile { "QuotedPartAfterTheClosingQuote", one("1,\"Salary\" \"and more\",40800,12") },
        BadFile { "NonNumericAmount", "1\r\n1,\"Salary\",lots,12\r\n0\r\n" },
        BadFile { "AmountWithThousandsSeparator", "1\r\n1,\"Salary\",\"36,000\",12\r\n0\r\n" },
        BadFile { "AmountOutOfMoneyRange", "1\r\n1,\"Salary\",1000000000000000000,12\r\n0\r\n" },
        BadFile { "NonNumericPayments", "1\r\n1,\"Salary\",36000,monthly\r\n0\r\n" },
        BadFile { "RecordNumberNotAnInteger", "1\r\n1.5,\"Salary\",36000,12\r\n0\r\n" },
        BadFile { "RecordNumberJustAboveAWholeNumber", "1\r\n1.00001,\"Salary\",36000,12\r\n0\r\n" },
        BadFile { "RecordNumberBeyond16Bits", "1\r\n4E+04,\"Salary\",36000,12\r\n0\r\n" },
        BadFile { "CountWrittenAbove500", "5.01E+02\r\n0\r\n" }, BadFile { "CountWithAFraction", "0.5E+01\r\n0\r\n" },
        BadFile { "TwoSigns", "1\r\n1,\"a\",+-5,1\r\n0\r\n" },
        BadFile { "ExponentWithoutDigits", "1\r\n1,\"a\",1E,1\r\n0\r\n" },
        BadFile { "ExponentSignWithoutDigits", "1\r\n1,\"a\",1e+,1\r\n0\r\n" },
        BadFile { "PointAlone", "1\r\n1,\"a\",.,1\r\n0\r\n" }, BadFile { "SignAlone", "1\r\n1,\"a\",-,1\r\n0\r\n" },
        BadFile { "TwoPoints", "1\r\n1,\"a\",1.2.3,1\r\n0\r\n" },
        BadFile { "Hexadecimal", "1\r\n1,\"a\",0x10,1\r\n0\r\n" },
        BadFile { "Infinity", "1\r\n1,\"a\",inf,1\r\n0\r\n" }, BadFile { "NotANumber", "1\r\n1,\"a\",nan,1\r\n0\r\n" },
        BadFile { "ExponentBeyondTheMoneyRange", "1\r\n1,\"a\",1E+15,1\r\n0\r\n" },
        BadFile { "HugeExponent", "1\r\n1,\"a\",1E+99999999999999999999,1\r\n0\r\n" },
        BadFile { "BlankInsideANumber", "1\r\n1,\"a\",1 000,1\r\n0\r\n" },
        BadFile { "GarbageAfterTheExpenseCountOnItsLine", "0\r\n0 x\r\n" },
        BadFile { "BinaryData", std::string("\x00\x01\x02\xff\xfe\r\n\x7f", 8) },
        BadFile { "LineOfMegabytes", "1\r\n1,\"" + std::string(3 << 20, 'x') + "\",1,1\r\n0\r\n" },
        BadFile { "CountLineOfMegabytes", std::string(2 << 20, '7') + "\r\n0\r\n" }),
    [](const auto& info) { return std::string(info.param.name); });

// A description keeps what a description box would hold of it: the control
// characters no box holds are left out, as the settings file's texts lose
// them; blanks after the closing quote are not text, and nothing is cut.
struct DescriptionRow {
    // The record line as it stands in the file, and the description expected after reading it.
    const char* name;
    std::string record;
    std::string description;
};

class DescriptionsRead : public ::testing::TestWithParam<DescriptionRow> { };

TEST_P(DescriptionsRead, AsTheBoxWouldHoldThem)
{
    const auto data = ReadBudgetText(one(GetParam().record));
    ASSERT_TRUE(data) << GetParam().record;
    EXPECT_EQ(data->income.record(1).Description, GetParam().description);
    // What was left out on reading must not come back on saving, so the cleaned text has to
    // survive a second round unchanged.
    const auto again = ReadBudgetText(WriteBudgetText(data->income, data->expenses));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->income.record(1).Description, GetParam().description) << "and so it is saved";
}

// Only the control characters go, not what follows them: of an escape sequence the "[1m" stays as
// ordinary text. The row with the zero byte gives its length of 17, as the string would otherwise
// end after the "a". Blanks around an unquoted description are dropped, while a comma inside
// quotes belongs to the text.
INSTANTIATE_TEST_SUITE_P(Texts, DescriptionsRead,
    ::testing::Values(DescriptionRow { "Tab", "1,\"Sal\tary\",1,1", "Salary" },
        DescriptionRow { "NulEscAndBel", std::string("1,\"a\0b\x1b[1mc\x07\",1,1", 17), "ab[1mc" },
        DescriptionRow { "Delete", "1,\"a\x7f\",1,1", "a" },
        DescriptionRow { "BlanksAfterTheQuote", "1,\"Salary\"  ,1,1", "Salary" },
        DescriptionRow { "Unquoted", "1,  Salary  ,1,1", "Salary" },
        DescriptionRow { "CommaInside", "1,\"Interest, savings\",1,1", "Interest, savings" }),
    [](const auto& info) { return std::string(info.param.name); });

// A description near the line limit, written plain or in quotes, with an
// amount spelled as the writer spells it or shorter: the reader takes it
// exactly when its line, as written back (quotes added, amount in plain
// decimals), fits, and then a save and a second read give the same text.
struct LongDescription {
    // Length of the description, which is made of one repeated letter.
    std::size_t bytes;
    bool quoted;
    const char* amount; // as spelled in the file
    const char* written; // as the writer spells it
};

class LongDescriptions : public ::testing::TestWithParam<LongDescription> { };

TEST_P(LongDescriptions, AreReadOnlyWhenTheyCanBeWrittenBack)
{
    const std::string description(GetParam().bytes, 'U');
    const std::string field = GetParam().quoted ? '"' + description + '"' : description;
    const std::string text = "1\r\n1," + field + "," + GetParam().amount + ",1\r\n0\r\n";
    // Length of the record line as the writer would form it, without its line end: 5 for the
    // number, quotes and commas, then the description, the amount, and 2 for the final ",1". With
    // 1010 bytes and an amount of 5000 that is 5 + 1010 + 4 + 2 = 1021.
    const std::size_t writtenLine
        = std::string("1,\"\",").size() + GetParam().bytes + std::string(GetParam().written).size() + 2;
    const auto data = ReadBudgetText(text);
    // Checks both directions: a line that fits must be read, and one that is a byte too long must
    // be refused, even when its spelling in the file is shorter.
    ASSERT_EQ(data.has_value(), writtenLine <= kMaxBudgetLineBytes) << GetParam().bytes << " bytes";
    if (!data)
        return;
    EXPECT_EQ(data->income.record(1).Description, description);
    const std::string written = WriteBudgetText(data->income, data->expenses);
    const auto again = ReadBudgetText(written);
    ASSERT_TRUE(again) << "a budget read could not be read after writing it";
    EXPECT_EQ(WriteBudgetText(again->income, again->expenses), written);
    EXPECT_EQ(again->income.record(1).Description, description);
}

std::vector<LongDescription> longDescriptions()
{
    std::vector<LongDescription> rows;
    // 21 lengths around the limit, each plain and quoted and with three amounts, make 126 rows.
    // 5E+03 is as long or longer than its written form, as is +.25000, while a plain description
    // grows by its two quotes.
    for (std::size_t bytes = 1010; bytes <= 1030; ++bytes)
        for (const bool quoted : { false, true }) {
            rows.push_back({ bytes, quoted, "5", "5" });
            rows.push_back({ bytes, quoted, "5E+03", "5000" });
            rows.push_back({ bytes, quoted, "+.25000", "0.25" });
        }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    NearTheLineLimit, LongDescriptions, ::testing::ValuesIn(longDescriptions()), [](const auto& info) {
        std::string amount = info.param.written;
        // Test names may hold only letters, digits and underscores, so the point goes: 0.25 gives
        // a name such as 1010QuotedAmount025.
        std::erase(amount, '.');
        return std::to_string(info.param.bytes) + (info.param.quoted ? "Quoted" : "Plain") + "Amount" + amount;
    });

class BudgetFileIo : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return QDir(dir.path()).filePath(name); }
    // Opened without text mode, so the line ends are seen as they are on disk. A file that cannot
    // be opened reads as empty.
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(BudgetFileIo, SaveThenLoadGivesTheSameBudget)
{
    BudgetList income;
    income.add("Salary", M("3000"), M("12"));
    income.add("Interest, savings", M("30"), M("4"));
    BudgetList expenses;
    expenses.add("Rent", M("800"), M("12"));
    ASSERT_TRUE(SaveBudgetFile(path("plan.bgt"), income, expenses));
    EXPECT_EQ(read(path("plan.bgt")).toStdString(), kExample);
    const auto data = LoadBudgetFile(path("plan.bgt"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->income.record(2).Description, "Interest, savings");
    EXPECT_EQ(data->expenses.record(1).AnnualAmount, M("9600"));
}

// The description alone takes up the whole line limit, so with number, quotes and amounts its line
// must exceed it. The save has to fail before a file appears under that name.
TEST_F(BudgetFileIo, ARecordTooLongForALineIsNeverWritten)
{
    BudgetList income;
    income.add(std::string(kMaxBudgetLineBytes, 'x'), M("1"), M("1"));
    EXPECT_FALSE(SaveBudgetFile(path("long.bgt"), income, {}));
    EXPECT_FALSE(QFileInfo::exists(path("long.bgt")));
}

TEST_F(BudgetFileIo, ALongTailAfterTheRecordsIsIgnored)
{
    // The budget, then more than the whole size limit of notes, cut anywhere.
    for (const std::size_t tail : { kMaxBudgetFileBytes, kMaxBudgetFileBytes * 3 + 17 }) {
        QFile file(path("tail.bgt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        std::string text = kExample;
        // Whole notes are added until the text is at least as long as the tail asked for, so the
        // size limit can fall in the middle of a note. The records come first and are complete
        // long before it.
        while (text.size() < tail)
            text += "a note of no importance, 1,2,3\r\n";
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        const auto data = LoadBudgetFile(path("tail.bgt"));
        ASSERT_TRUE(data) << tail;
        EXPECT_EQ(WriteBudgetText(data->income, data->expenses), kExample);
    }
    // Records that do not end within the limit are not a budget.
    std::string padded = "1\r\n1,\"a\"," + std::string(kMaxBudgetFileBytes, ' ') + "5,1\r\n0\r\n";
    QFile file(path("padded.bgt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(padded.data(), static_cast<qint64>(padded.size()));
    file.close();
    // Blanks before a number are allowed in themselves, but here they push the amount and
    // everything after it past the size limit.
    EXPECT_FALSE(LoadBudgetFile(path("padded.bgt")));
}

// Each call fails for another reason: no such file, a directory in place of a file, an empty path,
// and a target whose parent folder does not exist.
TEST_F(BudgetFileIo, MissingDirectoryAndEmptyPathsAreRefused)
{
    EXPECT_FALSE(LoadBudgetFile(path("missing.bgt")));
    EXPECT_FALSE(LoadBudgetFile(dir.path()));
    EXPECT_FALSE(LoadBudgetFile(QString()));
    EXPECT_FALSE(SaveBudgetFile(path("no/such/dir/plan.bgt"), {}, {}));
    EXPECT_FALSE(SaveBudgetFile(dir.path(), {}, {})) << "a directory is not a file to replace";
}

TEST_F(BudgetFileIo, FailedSaveLeavesTheOldFileAsItWas)
{
    BudgetList income;
    income.add("Salary", M("3000"), M("12"));
    ASSERT_TRUE(SaveBudgetFile(path("plan.bgt"), income, {}));
    // The bytes of the good file, 27 of them, which each failed save below must leave untouched.
    const QByteArray before = read(path("plan.bgt"));

    // A large budget fails while it is written; a small one only when Qt's
    // buffer is flushed at the end.
    BudgetList large;
    for (int i = 0; i < kBudgetCapacity; ++i)
        large.add("A record that makes the file large", M("1"), M("12"));
    // Each list takes 64 bytes and is written twice, as income and as expenses, so the file would
    // need 128 bytes and cannot fit in the 64 allowed.
    BudgetList small;
    small.add("Salary and a long description", M("3100"), M("12"));
    small.add("Bonus", M("500"), M("1"));
    for (const BudgetList* budget : { &large, &small }) {
        // A disk that fills up during the write: files may grow to 64 bytes only
        // (this holds for every user, root included).
        bool saved = true;
        {
            // The limit lasts only for this block, so it is lifted before the checks read the
            // directory and report their results.
            test::FileSizeLimit limit(64);
            saved = SaveBudgetFile(path("plan.bgt"), *budget, *budget);
        }
        EXPECT_FALSE(saved) << budget->count();
        EXPECT_EQ(read(path("plan.bgt")), before) << budget->count();
        // The folder must hold plan.bgt and nothing else; a half-written file under any other name
        // would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "plan.bgt" }) << "no temporary file left";
    }
}

} // namespace
} // namespace tv

namespace tv {
namespace {

// The sample the Quick Help text points to stands beside the program and
// reads as a budget; it shows off a description with a comma.
TEST(SampleBudget, IsInstalledAndReadsBack)
{
    // Looked up beside the running test program, so the sample has to be placed there for this
    // test to pass.
    const auto data = LoadBudgetFile(QDir(QCoreApplication::applicationDirPath()).filePath("Sample.BGT"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->income.count(), 8);
    EXPECT_EQ(data->expenses.count(), 15);
    int withComma = 0;
    for (const BudgetList* list : { &data->income, &data->expenses })
        for (const BudgetRecord& record : list->records()) {
            // Counted in bytes, with 26 as the most that a description in the sample may take.
            EXPECT_LE(record.Description.size(), 26u) << record.Description;
            // The comparison gives true or false, which adds 1 or 0, so this counts the
            // descriptions that contain a comma.
            withComma += record.Description.find(',') != std::string::npos;
        }
    EXPECT_EQ(withComma, 1);
    // Compares lengths only: writing the sample again must give as many bytes as the file has on
    // disk, which fails if a number in it is spelled longer or shorter than the writer would spell
    // it.
    EXPECT_EQ(WriteBudgetText(data->income, data->expenses).size(),
        static_cast<std::size_t>(QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath("Sample.BGT")).size()))
        << "written in the program's own form";
}

} // namespace
} // namespace tv
