// Any text in the file dialog's name box, read as a path: the name never
// holds a folder, a folder named is absolute, the two put together are the
// path typed, and a name that passes the extension check is saved under a
// name that still has it.
#include "FileNames.h"

#include <QDir>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString current = QStringLiteral("/home/user/budgets");
    const tv::TypedPath path = tv::SplitTypedPath(typed, current);
    if (path.name.contains(QLatin1Char('/')))
        __builtin_trap();
    if (path.wildcard != (path.name.contains(QLatin1Char('*')) || path.name.contains(QLatin1Char('?'))))
        __builtin_trap();
    if (!path.namesDirectory && path.directory != current)
        __builtin_trap();
    if (path.namesDirectory && !path.directory.startsWith(QLatin1Char('/')))
        __builtin_trap();
    // Folder and name give back the path typed, read from the current folder.
    // (Joined as text, as the save joins them: Qt reads a path starting with
    // ":" as one of its own resources.)
    const QString whole = QDir::cleanPath(path.directory + QLatin1Char('/') + path.name);
    const QString expected = typed.startsWith(QLatin1Char('/')) ? typed : current + QLatin1Char('/') + typed;
    if (!path.name.isEmpty() && whole != QDir::cleanPath(expected))
        __builtin_trap();
    if (tv::HasBudgetExtension(typed) && !tv::HasBudgetExtension(path.name))
        __builtin_trap();
    if (tv::HasBudgetExtension(path.name) && !tv::HasBudgetExtension(tv::SavedFileName(path.name)))
        __builtin_trap();
    return 0;
}
