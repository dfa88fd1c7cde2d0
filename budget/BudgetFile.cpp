#include "BudgetFile.h"

#include "SafeFile.h"

#include <cerrno>

namespace tv {

std::optional<BudgetData> LoadBudgetFile(const QString& path)
{
    // One byte past the limit is enough to know the file is longer. Its
    // budget, if any, lies within the limit: what follows the counted records
    // is ignored, so a longer file is read up to its last whole line there.
    std::optional<std::string> bytes = ReadRegularFile(path, kMaxBudgetFileBytes + 1);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() > kMaxBudgetFileBytes) {
        bytes->resize(kMaxBudgetFileBytes);
        const auto lineEnd = bytes->find_last_of("\r\n");
        bytes->resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
    }
    return ReadBudgetText(*bytes);
}

bool SaveBudgetFile(const QString& path, const BudgetList& income, const BudgetList& expenses, BudgetSaveError* error)
{
    BudgetSaveError ignored;
    BudgetSaveError& failure = error ? *error : ignored;
    if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) {
        failure = { true, SystemReason(ENOENT) };
        return false;
    }
    const std::string text = WriteBudgetText(income, expenses);
    // Only a text the reader takes back is written (a record too long for a
    // line cannot come from the window, but a file would then never reopen).
    if (!ReadBudgetText(text)) {
        failure = { false, QStringLiteral("a record is too long for a budget file") };
        return false;
    }
    FileError written;
    if (WriteFileSafely(path, text, &written))
        return true;
    // A folder of that name, a FIFO or a device is not a bad name: the reason says what stands there.
    const bool refusedName = written.reason == SystemReason(written.code);
    failure = { refusedName && (written.code == ENAMETOOLONG || written.code == EINVAL || written.code == EILSEQ),
        written.reason };
    return false;
}

} // namespace tv
