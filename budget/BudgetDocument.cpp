/*
 * Keeps undo history as whole copies of both lists and detects unsaved changes by comparing sorted
 * snapshots of their records. A successful edit passes its earlier copy to remember(), which
 * stores it and refreshes the snapshot; undo and redo swap copies between the two stacks through
 * restore(). Opening or saving makes the current snapshot the saved one.
 */
#include "BudgetDocument.h"

#include <algorithm>
#include <utility>

namespace tv {

std::vector<BudgetDocument::Entry> BudgetDocument::entries(const BudgetList& list)
{
    std::vector<Entry> all;
    all.reserve(list.records().size());
    for (const BudgetRecord& record : list.records())
        all.emplace_back(record.Description, record.AnnualAmount.raw(), record.PaymentsPerYear.raw());
    // Sorting makes the comparison independent of view order, while duplicate records still count
    // separately.
    std::sort(all.begin(), all.end());
    return all;
}

void BudgetDocument::contentChanged()
{
    content_ = { entries(income_), entries(expenses_) };
}

void BudgetDocument::remember(Lists before)
{
    undo_.push_back(std::move(before));
    // The 101st step pushes out the oldest, at the front, leaving 100.
    if (undo_.size() > kUndoSteps)
        undo_.erase(undo_.begin());
    redo_.clear();
    contentChanged();
}

std::optional<RecordId> BudgetDocument::add(
    BudgetSide side, const std::string& description, Money amount, Money payments)
{
    // Copied first because the edit works in place; a refused edit just drops the copy.
    Lists before { income_, expenses_ };
    const auto id = edited(side).add(description, amount, payments);
    if (id)
        remember(std::move(before));
    return id;
}

bool BudgetDocument::change(BudgetSide side, RecordId id, const std::string& description, Money amount, Money payments)
{
    Lists before { income_, expenses_ };
    if (!edited(side).change(id, description, amount, payments))
        return false;
    remember(std::move(before));
    return true;
}

bool BudgetDocument::remove(BudgetSide side, int number)
{
    Lists before { income_, expenses_ };
    if (!edited(side).remove(number))
        return false;
    remember(std::move(before));
    return true;
}

// `from` must not be empty, which undo() and redo() check first.
void BudgetDocument::restore(std::vector<Lists>& from, std::vector<Lists>& to)
{
    to.push_back({ std::move(income_), std::move(expenses_) });
    income_ = std::move(from.back().income);
    expenses_ = std::move(from.back().expenses);
    from.pop_back();
    contentChanged();
}

bool BudgetDocument::undo()
{
    if (undo_.empty())
        return false;
    restore(undo_, redo_);
    return true;
}

bool BudgetDocument::redo()
{
    if (redo_.empty())
        return false;
    restore(redo_, undo_);
    return true;
}

void BudgetDocument::opened(BudgetData data, std::string fileName)
{
    income_ = std::move(data.income);
    expenses_ = std::move(data.expenses);
    fileName_ = std::move(fileName);
    undo_.clear();
    redo_.clear();
    contentChanged();
    // Must follow contentChanged(), or the previous budget's snapshot would count as saved.
    savedContent_ = content_;
}

void BudgetDocument::saved(std::string fileName)
{
    fileName_ = std::move(fileName);
    savedContent_ = content_;
}

void BudgetDocument::discard()
{
    *this = BudgetDocument();
}

} // namespace tv
