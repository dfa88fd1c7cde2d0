/*
 * Gets one file path, from Qt's file dialog or from a function installed in its place. Either
 * result then passes the same steps: an empty path counts as a cancel, and a real one moves the
 * kept folder for that kind of file. The installed function and the folders are static, shared by
 * all callers without a lock.
 */
#include "FileChoice.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace tv {

namespace {

FileAnswerer& answerer()
{
    static FileAnswerer installed;
    return installed;
}

QString& folderPath(RunFolder folder)
{
    // The enum value is the index, so each RunFolder needs its entry here, in the enum's order.
    static QString paths[] = { QDir::homePath(), QDir::homePath() };
    return paths[static_cast<int>(folder)];
}

} // namespace

QString RunFolderPath(RunFolder folder)
{
    return folderPath(folder);
}

void KeepRunFolder(RunFolder folder, const QString& path)
{
    folderPath(folder) = path;
}

std::optional<QString> AskFileName(QWidget* parent, const FileRequest& request)
{
    std::optional<QString> chosen;
    if (answerer()) {
        chosen = answerer()(request);
    } else {
        QFileDialog dialog(parent, request.title, RunFolderPath(request.folder), request.filter);
        // Qt's dialog looks and behaves the same on every desktop and never
        // waits on a portal that is not there.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (request.action == FileAction::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setDefaultSuffix(request.suffix);
            dialog.selectFile(request.suggestedName);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (chosen && chosen->isEmpty())
        chosen.reset();
    // A cancel leaves the folder as it was.
    if (chosen)
        KeepRunFolder(request.folder, QFileInfo(*chosen).absolutePath());
    return chosen;
}

void SetFileAnswerer(FileAnswerer a)
{
    answerer() = std::move(a);
}

} // namespace tv
