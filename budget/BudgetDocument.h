#pragma once

#include "BudgetFileFormat.h"
#include "BudgetRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tv {

enum class BudgetSide { Income, Expense };

// The budget the window holds: both lists, the file it was last opened from
// or saved to, whether a save would write other records than that file holds,
// and the record changes that can be undone and redone.
//
// The mark compares records, not events: a budget is unsaved when its lists
// hold other records (description, annual amount, payments) than the file
// last opened or saved, in any order (the window keeps its lists in the
// order chosen to view them, which is no change of the budget). So opening,
// printing, choosing a period or an order never mark it, and undoing back to
// the saved records clears the mark.
class BudgetDocument {
public:
    // At most this many record changes can be undone.
    static constexpr std::size_t kUndoSteps = 100;

    const BudgetList& list(BudgetSide side) const { return side == BudgetSide::Income ? income_ : expenses_; }
    const BudgetList& income() const { return income_; }
    const BudgetList& expenses() const { return expenses_; }
    bool empty() const { return income_.empty() && expenses_.empty(); }
    // The name (without folder) of the file last opened or saved; empty for a new budget.
    const std::string& fileName() const { return fileName_; }
    bool modified() const { return content_ != savedContent_; }

    // The record changes of BudgetList, each one undoable; a refused change
    // (full list, overflow, a record gone) changes nothing and is not recorded.
    std::optional<RecordId> add(BudgetSide side, const std::string& description, Money amount, Money payments);
    bool change(BudgetSide side, RecordId id, const std::string& description, Money amount, Money payments);
    bool remove(BudgetSide side, int number);
    // Puts a list in the order chosen to view it: neither undone nor marked.
    void sort(BudgetSide side, SortKey key) { edited(side).sort(key); }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Back to the lists before the last record change (or forward again);
    // false when there is none.
    bool undo();
    bool redo();

    // The budget of a file just read: its records are the saved ones, and
    // nothing before it can be undone.
    void opened(BudgetData data, std::string fileName);
    // The lists have just been written to `fileName`.
    void saved(std::string fileName);
    // An empty, unnamed budget with nothing to undo.
    void discard();

private:
    // One record as the mark compares it.
    using Entry = std::tuple<std::string, std::int64_t, std::int64_t>;
    struct Content {
        std::vector<Entry> income;
        std::vector<Entry> expenses;
        bool operator==(const Content&) const = default;
    };
    struct Lists {
        BudgetList income;
        BudgetList expenses;
    };

    BudgetList& edited(BudgetSide side) { return side == BudgetSide::Income ? income_ : expenses_; }
    // Records `before` as the step to undo the change just made.
    void remember(Lists before);
    void restore(std::vector<Lists>& from, std::vector<Lists>& to);
    void contentChanged();
    static std::vector<Entry> entries(const BudgetList& list);

    BudgetList income_;
    BudgetList expenses_;
    std::string fileName_;
    Content content_;
    Content savedContent_;
    std::vector<Lists> undo_;
    std::vector<Lists> redo_;
};

} // namespace tv
