#include "BudgetFile.h"

#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace tv {

std::optional<BudgetData> LoadBudgetFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is enough to know the file is too large.
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxBudgetFileBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return ReadBudgetText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool SaveBudgetFile(const QString& path, const BudgetList& income, const BudgetList& expenses)
{
    if (path.isEmpty())
        return false;
    const std::string text = WriteBudgetText(income, expenses);
    // Only a text the reader takes back is written (a record too long for a
    // line cannot come from the window, but a file would then never reopen).
    if (!ReadBudgetText(text))
        return false;
    return WriteFileSafely(path, text);
}

} // namespace tv
