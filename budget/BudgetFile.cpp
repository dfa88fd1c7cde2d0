#include "BudgetFile.h"

#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace tv {

std::optional<BudgetData> LoadBudgetFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is enough to know the file is longer. Its
    // budget, if any, lies within the limit: what follows the counted records
    // is ignored, so a longer file is read up to its last whole line there.
    QByteArray bytes = file.read(static_cast<qint64>(kMaxBudgetFileBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (bytes.size() > static_cast<qsizetype>(kMaxBudgetFileBytes)) {
        bytes.truncate(static_cast<qsizetype>(kMaxBudgetFileBytes));
        const qsizetype lineEnd = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes.truncate(lineEnd + 1);
    }
    return ReadBudgetText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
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
    int code = 0;
    if (WriteFileSafely(path, text, &code))
        return true;
    failure = { code == ENAMETOOLONG || code == EISDIR || code == EINVAL || code == EILSEQ, SystemReason(code) };
    return false;
}

} // namespace tv
