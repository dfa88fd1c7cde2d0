#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tv {

// The files of the export and plan commands are chosen in Qt's own file
// dialog (the budget keeps its own file window). Tests install an answerer.
enum class FileAction { Save, Open };
struct FileRequest {
    FileAction action = FileAction::Save;
    QString title;
    QString suggestedName; // file name offered for a save
    QString filter; // "CSV files (*.csv)"
    QString suffix; // added to a saved name typed without one
};
// The chosen path, or nullopt when cancelled. Starts in the folder of the
// last file chosen in this run, else in the home folder.
std::optional<QString> AskFileName(QWidget* parent, const FileRequest& request);

using FileAnswerer = std::function<std::optional<QString>(const FileRequest&)>;
// Replaces the dialog (tests); an empty function restores it.
void SetFileAnswerer(FileAnswerer answerer);

} // namespace tv
