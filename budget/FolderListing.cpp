/*
 * Reads one folder with the POSIX directory calls and returns the sorted names of either its
 * visible subdirectories or its files that match a wildcard. Both public functions go through one
 * template, which opens, filters, closes and sorts; they differ in the kind of entry they ask for
 * and in the predicate that has the last word on a name. No state is kept, so each call reads the
 * directory afresh.
 */
#include "FolderListing.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace tv {

namespace {

enum class Kind { Directory, File };

template <typename Take> QStringList list(const QString& folder, Kind kind, Take take)
{
    QStringList names;
    const QByteArray path = QFile::encodeName(folder);
    DIR* directory = opendir(path.constData());
    if (!directory)
        return names;
    while (const dirent* entry = readdir(directory)) {
        // Hidden entries, "." and ".." included, are not listed.
        if (entry->d_name[0] == '.')
            continue;
        bool isDirectory = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        // d_type describes the link itself, and some file systems report no type, so only these
        // two cases cost a stat. It follows the link: a link to a folder is listed as a folder.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            const QByteArray full = path + '/' + entry->d_name;
            if (stat(full.constData(), &info) != 0)
                continue; // a broken link
            isDirectory = S_ISDIR(info.st_mode);
            isFile = S_ISREG(info.st_mode);
        }
        if (kind == Kind::Directory ? !isDirectory : !isFile)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (take(name))
            names.push_back(name);
    }
    closedir(directory);
    // Names equal but for case, such as "Home" and "home", are ordered by exact comparison, so the
    // result does not depend on the directory's own order.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace

QStringList ListSubdirectories(const QString& folder)
{
    return list(folder, Kind::Directory, [](const QString&) { return true; });
}

QStringList ListFiles(const QString& folder, const QString& pattern)
{
    // The usual pattern, "*.bgt", needs no expression.
    const QString suffix = pattern.mid(1);
    // "*.bgt" leaves ".bgt" to compare with the end of the name; "*.b?t" still holds a wildcard
    // and takes the expression.
    const bool suffixOnly = pattern.startsWith(QLatin1String("*.")) && !suffix.contains(QLatin1Char('*'))
        && !suffix.contains(QLatin1Char('?')) && !suffix.contains(QLatin1Char('['));
    const QRegularExpression matching(suffixOnly ? QString() : QRegularExpression::wildcardToRegularExpression(pattern),
        QRegularExpression::CaseInsensitiveOption);
    return list(folder, Kind::File, [&](const QString& name) {
        return suffixOnly ? name.endsWith(suffix, Qt::CaseInsensitive) : matching.match(name).hasMatch();
    });
}

} // namespace tv
