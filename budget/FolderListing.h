#pragma once

#include <QString>
#include <QStringList>

namespace tv {

// What a folder holds, read straight from the directory (the kind of each
// entry as the directory records it; a link is followed): the names of its
// visible subdirectories, or of its visible files matching a wildcard
// pattern ("*.bgt", case ignored). Sorted by name ignoring case. Empty when
// the folder cannot be read.
QStringList ListSubdirectories(const QString& folder);
QStringList ListFiles(const QString& folder, const QString& pattern);

} // namespace tv
