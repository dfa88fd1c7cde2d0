#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tv {

// The files of the export and plan commands are chosen in Qt's own file
// dialog (the budget keeps its own file window). Tests install an answerer.
enum class FileAction { Save, Open };

// The folders kept for the run, one for each kind of file: where the next
// dialog for that kind starts, the home folder at first.
enum class RunFolder { CommandFiles, Printouts };
QString RunFolderPath(RunFolder folder);
void KeepRunFolder(RunFolder folder, const QString& path);

struct FileRequest {
    FileAction action = FileAction::Save;
    QString title;
    QString suggestedName; // file name offered for a save
    QString filter; // "CSV files (*.csv)"
    QString suffix; // added to a saved name typed without one
    // Where the dialog starts and the chosen file's folder is kept.
    RunFolder folder = RunFolder::CommandFiles;
};
// The chosen path, or nullopt when cancelled. Starts in the request's folder,
// which keeps the folder of the file chosen.
std::optional<QString> AskFileName(QWidget* parent, const FileRequest& request);

using FileAnswerer = std::function<std::optional<QString>(const FileRequest&)>;
// Replaces the dialog (tests); an empty function restores it.
void SetFileAnswerer(FileAnswerer answerer);

} // namespace tv
