/*
 * Tests the undo history of a BudgetDocument and the mark that tells whether it differs from what
 * was last opened or saved. A table of short steps runs against a document freshly opened from one
 * small budget text, and the mark is compared afterwards. Two longer tests then walk through
 * changes, saves, undos and redos, where each expectation depends on the steps before it.
 */
#include "BudgetDocument.h"
#include "BudgetFileFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tv {
namespace {

// The parse result is dereferenced unchecked, so pass only text that Money can parse.
Money M(const char* text)
{
    return *Money::parse(text);
}

// A budget as its file holds it, read back as the window's open does.
BudgetData FileBudget()
{
    // The file holds annual amounts, while add and change take the amount per payment: Rent is
    // 9600 here and 800 twelve times a year below.
    return *ReadBudgetText("2\r\n1,\"Salary\",36000,12\r\n2,\"Interest\",120,4\r\n1\r\n1,\"Rent\",9600,12\r\n");
}

// What a step does to the mark, from a budget just opened.
struct MarkRow {
    const char* name;
    std::function<void(BudgetDocument&)> step;
    bool modified;
};

class Mark : public ::testing::TestWithParam<MarkRow> { };

TEST_P(Mark, FollowsWhatASaveWouldWrite)
{
    BudgetDocument document;
    document.opened(FileBudget(), "plan.bgt");
    ASSERT_FALSE(document.modified());
    GetParam().step(document);
    EXPECT_EQ(document.modified(), GetParam().modified);
    EXPECT_EQ(document.fileName(), "plan.bgt");
}

// Sorting low to high would put Interest before Salary, yet the mark stays clear: order alone is
// no change. The mark compares content rather than counting steps, so removing Rent and adding it
// back clears it again.
INSTANTIATE_TEST_SUITE_P(Steps, Mark,
    ::testing::Values(
        MarkRow { "Sorting", [](BudgetDocument& d) { d.sort(BudgetSide::Income, SortKey::AmountsLowToHigh); }, false },
        MarkRow { "Adding", [](BudgetDocument& d) { d.add(BudgetSide::Expense, "Gas", M("60"), M("12")); }, true },
        MarkRow { "AddingThenUndoing",
            [](BudgetDocument& d) {
                d.add(BudgetSide::Expense, "Gas", M("60"), M("12"));
                d.undo();
            },
            false },
        MarkRow { "UndoRedo",
            [](BudgetDocument& d) {
                d.remove(BudgetSide::Income, 1);
                d.undo();
                d.redo();
            },
            true },
        MarkRow { "DeletingAndAddingTheSameRecordBack",
            [](BudgetDocument& d) {
                d.remove(BudgetSide::Expense, 1);
                d.add(BudgetSide::Expense, "Rent", M("800"), M("12"));
            },
            false },
        MarkRow { "ChangingTheAmount",
            [](BudgetDocument& d) {
                // change finds its record by id, whereas remove takes a position counted from 1.
                d.change(BudgetSide::Income, d.income().record(1).id, "Salary", M("3100"), M("12"));
            },
            true },
        MarkRow { "TheSameRecordOnTheOtherSide",
            [](BudgetDocument& d) {
                d.remove(BudgetSide::Expense, 1);
                d.add(BudgetSide::Income, "Rent", M("800"), M("12"));
            },
            true },
        MarkRow { "RefusedChangesRecordNothing",
            [](BudgetDocument& d) {
                EXPECT_FALSE(d.remove(BudgetSide::Income, 3));
                // 900000000000000 times 99 is about 8.9E+16, far beyond the largest Money, so the
                // annual amount cannot be held and the record is refused.
                EXPECT_FALSE(d.add(BudgetSide::Income, "Huge", M("900000000000000"), M("99")));
                EXPECT_FALSE(d.change(BudgetSide::Income, 999, "Gone", M("1"), M("1")));
                EXPECT_FALSE(d.canUndo());
            },
            false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BudgetDocumentHistory, UndoAndRedoWalkTheRecordChangesAndSavingMovesTheMark)
{
    BudgetDocument document;
    EXPECT_FALSE(document.modified()) << "a new budget has nothing to lose";
    EXPECT_FALSE(document.undo());
    document.add(BudgetSide::Income, "Salary", M("3000"), M("12"));
    document.add(BudgetSide::Expense, "Rent", M("800"), M("12"));
    document.saved("home.bgt");
    EXPECT_FALSE(document.modified());
    document.remove(BudgetSide::Income, 1);
    EXPECT_TRUE(document.modified());

    ASSERT_TRUE(document.undo());
    EXPECT_FALSE(document.modified()) << "back to what was saved";
    EXPECT_EQ(document.income().count(), 1);
    // This undo goes back past the save and takes Rent away, so the document differs from home.bgt
    // again.
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.modified());
    EXPECT_TRUE(document.expenses().empty());
    ASSERT_TRUE(document.redo());
    ASSERT_TRUE(document.redo());
    EXPECT_TRUE(document.income().empty());
    EXPECT_FALSE(document.redo());

    // A new change after undoing drops what could have been redone.
    ASSERT_TRUE(document.undo());
    document.add(BudgetSide::Income, "Pension", M("500"), M("12"));
    EXPECT_FALSE(document.canRedo());

    // Opening a file starts its own history; discarding forgets everything.
    document.opened(FileBudget(), "plan.bgt");
    EXPECT_FALSE(document.canUndo());
    EXPECT_FALSE(document.modified());
    document.discard();
    EXPECT_TRUE(document.empty());
    EXPECT_TRUE(document.fileName().empty());
    EXPECT_FALSE(document.modified());
}

TEST(BudgetDocumentHistory, KeepsTheLastStepsOnly)
{
    BudgetDocument document;
    // Five additions more than the history holds: undoing stops after kUndoSteps, five items
    // remain, and the empty starting budget is out of reach, so the mark stays set.
    const int steps = static_cast<int>(BudgetDocument::kUndoSteps) + 5;
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(document.add(BudgetSide::Income, "Item " + std::to_string(i), M("1"), M("1")));
    int undone = 0;
    while (document.undo())
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(BudgetDocument::kUndoSteps));
    EXPECT_EQ(document.income().count(), steps - undone) << "the oldest additions stay";
    EXPECT_TRUE(document.modified());
}

} // namespace
} // namespace tv
