#pragma once

#include <QString>

namespace tv {

// "MYFILE.BGT" style check: the extension is everything from the first point,
// compared upper-cased, so my.file.bgt is refused and budget.bgt accepted.
bool HasBudgetExtension(const QString& name);

// A text typed into the file dialog's name box, read as a path: the folder
// it names (the part before the last "/", relative to the dialog's current
// folder; the current folder when there is none) and the name after it.
struct TypedPath {
    QString directory; // absolute (from "/"); `current` when the text names no folder
    bool namesDirectory = false; // the text held a "/"
    QString name; // never holds a "/"
    bool wildcard = false; // the name holds "*" or "?": a new list pattern
};
TypedPath SplitTypedPath(const QString& typed, const QString& current);

// The name a new file is saved under: the typed name in small letters, as
// long as that keeps its ".BGT" (a few capitals have no small letter of
// their own, or one that changes the extension): otherwise as typed.
QString SavedFileName(const QString& name);

} // namespace tv
