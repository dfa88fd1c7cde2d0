#include "FileNames.h"

#include <QDir>

namespace tv {

namespace {

const QString kExtension = QStringLiteral(".BGT");

} // namespace

bool HasBudgetExtension(const QString& name)
{
    const QString upper = name.toUpper();
    const auto point = upper.indexOf(QLatin1Char('.'));
    return point >= 0 && upper.mid(point) == kExtension;
}

TypedPath SplitTypedPath(const QString& typed, const QString& current)
{
    const QString path = QDir::fromNativeSeparators(typed);
    const auto slash = path.lastIndexOf(QLatin1Char('/'));
    TypedPath split;
    split.directory = current;
    if (slash >= 0) {
        split.namesDirectory = true;
        // Joined as text: QDir takes a path starting with ":" for one of Qt's
        // own resources, not for a folder of that name.
        const QString folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
        split.directory = folder.startsWith(QLatin1Char('/')) ? folder : current + QLatin1Char('/') + folder;
    }
    split.name = path.mid(slash + 1);
    split.wildcard = split.name.contains(QLatin1Char('*')) || split.name.contains(QLatin1Char('?'));
    return split;
}

QString SavedFileName(const QString& name)
{
    const QString lower = name.toLower();
    return HasBudgetExtension(lower) ? lower : name;
}

} // namespace tv
