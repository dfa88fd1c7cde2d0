#pragma once

#include "BudgetFileFormat.h"

#include <QString>

#include <optional>

namespace tv {

// Reads a budget file whole; nullopt when it is missing, unreadable, not a
// plain file or not in the budget format. The caller's budget is untouched.
std::optional<BudgetData> LoadBudgetFile(const QString& path);

// Why a save failed.
struct BudgetSaveError {
    bool badName = false; // the name cannot name a file here (too long, refused by the disk)
    QString reason; // the system's words ("Permission denied"), or what kept the budget out
};

// Writes beside the target and renames only when complete, so a failed save
// leaves the old file as it was. False when the file could not be written,
// with the cause in `error` when given.
bool SaveBudgetFile(
    const QString& path, const BudgetList& income, const BudgetList& expenses, BudgetSaveError* error = nullptr);

} // namespace tv
