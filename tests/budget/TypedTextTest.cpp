/*
 * Checks how typed text becomes a record number, a folder with a name, and the name a budget is
 * saved under. Reading a record number never reports an error: text without a leading number gives
 * 0 and a number too large gives 32767. Splitting a path takes the current folder as its second
 * argument and falls back on it when the text names no folder.
 */
#include "FileNames.h"
#include "RecordNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

struct RecordNumberRow {
    const char* name;
    // A std::string, not a pointer, because one row builds its 400 digits at run time and has to
    // own them.
    std::string typed;
    int number;
};

class RecordNumberTyped : public ::testing::TestWithParam<RecordNumberRow> { };

TEST_P(RecordNumberTyped, ReadsAsTheRecordToActOn)
{
    EXPECT_EQ(RecordNumberFromText(GetParam().typed), GetParam().number) << GetParam().typed;
}

// The fraction must be cut off as text: 999.99999999999999999 read as a double is already 1000,
// while 999 is wanted. Digits beyond the range must not wrap round either, so 32768 and 400 nines
// both end at 32767.
INSTANTIATE_TEST_SUITE_P(Texts, RecordNumberTyped,
    ::testing::Values(RecordNumberRow { "Empty", "", 0 }, RecordNumberRow { "Zero", "0", 0 },
        RecordNumberRow { "LeadingZeros", "007", 7 }, RecordNumberRow { "Largest", "32767", 32767 },
        RecordNumberRow { "BeyondSixteenBits", "32768", 32767 },
        RecordNumberRow { "HundredsOfDigits", std::string(400, '9'), 32767 },
        RecordNumberRow { "FractionDropped", "12.9", 12 },
        RecordNumberRow { "NinesAfterThePointDoNotRoundUp", "999.99999999999999999", 999 },
        RecordNumberRow { "LeadingBlanks", "   3", 3 }, RecordNumberRow { "LettersAfter", "4th", 4 },
        RecordNumberRow { "LettersOnly", "abc", 0 }, RecordNumberRow { "PastedMinus", "-5", 0 }),
    [](const auto& info) { return std::string(info.param.name); });

struct TypedPathRow {
    const char* name;
    const char* typed;
    const char* directory;
    // True when the text has a folder part, even just "/" or ".."; false for a bare name, where
    // directory is the current folder.
    bool namesDirectory;
    const char* file;
    bool wildcard;
};

class DialogTypedPath : public ::testing::TestWithParam<TypedPathRow> { };

TEST_P(DialogTypedPath, SplitsIntoFolderAndName)
{
    const TypedPath path = SplitTypedPath(GetParam().typed, "/home/ann/budgets");
    EXPECT_EQ(path.directory, GetParam().directory);
    EXPECT_EQ(path.namesDirectory, GetParam().namesDirectory);
    EXPECT_EQ(path.name, GetParam().file);
    EXPECT_EQ(path.wildcard, GetParam().wildcard);
}

// A relative folder is joined to the current one and ".." stays as typed, so "../plan.bgt" gives
// "/home/ann/budgets/..". The separator before the name is dropped, except for "/" itself, which
// would otherwise become empty.
INSTANTIATE_TEST_SUITE_P(Texts, DialogTypedPath,
    ::testing::Values(TypedPathRow { "NameOnly", "MyPlan.BGT", "/home/ann/budgets", false, "MyPlan.BGT", false },
        TypedPathRow { "RelativeFolder", "old/2026.bgt", "/home/ann/budgets/old", true, "2026.bgt", false },
        TypedPathRow { "FolderAbove", "../plan.bgt", "/home/ann/budgets/..", true, "plan.bgt", false },
        TypedPathRow { "AbsoluteFolder", "/tmp/plan.bgt", "/tmp", true, "plan.bgt", false },
        TypedPathRow { "Root", "/plan.bgt", "/", true, "plan.bgt", false },
        TypedPathRow { "Pattern", "*.b?t", "/home/ann/budgets", false, "*.b?t", true },
        TypedPathRow { "FolderOnly", "old/", "/home/ann/budgets/old", true, "", false },
        // A folder named with a leading colon is a folder, not a Qt resource.
        TypedPathRow {
            "FolderStartingWithAColon", ":old/plan.bgt", "/home/ann/budgets/:old", true, "plan.bgt", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogTypedPath, ASavedNameIsInSmallLettersAndKeepsItsExtension)
{
    EXPECT_EQ(SavedFileName("MyPlan.BGT"), "myplan.bgt");
    EXPECT_EQ(SavedFileName("budget.bgt"), "budget.bgt");
    EXPECT_TRUE(HasBudgetExtension("budget.bgt"));
    // Ending in ".bgt" is not enough: an earlier point in the name makes the answer false.
    EXPECT_FALSE(HasBudgetExtension("my.file.bgt"));
    EXPECT_FALSE(HasBudgetExtension("plan"));
}

} // namespace
} // namespace tv
