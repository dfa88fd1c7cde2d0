#pragma once

#include "MainMenu.h"

#include <QString>

#include <functional>
#include <vector>

namespace tv {

// A kind of file the program opens from the command line (or a file manager):
// the planner that owns it and that planner's own open sequence.
struct DocumentKind {
    QString suffix; // lower case, without the dot; matched in any case
    QString mimeType; // as declared in the shared-mime-info file
    PlannerKind planner;
    std::function<void(QWidget* planner, const QString& directory, const QString& fileName)> open;
};
const std::vector<DocumentKind>& DocumentKinds();
// The kind of `path` by its suffix, or null for a file the program does not open.
const DocumentKind* DocumentKindOf(const QString& path);
// "*.bgt" and the others, for messages.
QString DocumentPatterns();

// Opens the planner of `path` (an absolute path: the menu changes the current
// directory when it starts) from the menu, as its command does, then opens
// the file through the planner's own sequence (a bad file gets the planner's
// own message). False when no planner opened.
bool OpenDocument(MainMenu& menu, const QString& path);

} // namespace tv
