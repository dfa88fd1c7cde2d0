#pragma once

#include "FileNames.h"

#include <QDialog>
#include <QList>
#include <QPersistentModelIndex>

#include <optional>
#include <string>
#include <utility>

class QComboBox;
class QStringListModel;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

namespace tv {

class DirectoryTreeModel;

// What the dialog is opened for: its caption ("Open" or "Save As") and its
// accept button ("&Open" or "&Save").
enum class FileDialogAction { Open, SaveAs };

// The file the user chose: the directory, ending with the separator, and
// the name in it. A name saved under may be new, its directory missing.
struct ChosenFile {
    std::string directory;
    std::string name;
};

// The program's own file dialog for budget files: drives, directories, the
// files matching "*.bgt" and a name box. One dialog serves every opening, of
// one window or of several in turn: reopen() reads the disk again and starts
// it afresh, and nothing else carries over from one opening to the next.
class BudgetFileDialog : public QDialog {
public:
    // The controls only: nothing is read from the disk until reopen().
    explicit BudgetFileDialog(QWidget* parent = nullptr);
    // Ready to show in `startDirectory` (the program's start folder when
    // that is empty or no directory), proposing `proposedName` when that
    // file is listed there.
    BudgetFileDialog(FileDialogAction action, const std::string& startDirectory, const std::string& proposedName,
        QWidget* parent = nullptr);
    // Makes the dialog ready again for another opening, as the constructor does.
    void reopen(FileDialogAction action, const std::string& startDirectory, const std::string& proposedName);
    // Makes the window and readies its controls for the screen ahead of the
    // first opening, so that the first opening costs what a later one does.
    void prepareWindow();
    // Shows the dialog modal over `over` (its window, when given: the window
    // the dialog stands above and is centred on) and returns the file
    // chosen; nullopt when it was cancelled.
    std::optional<ChosenFile> ask(QWidget* over = nullptr);

    void load();
    void onDriveChanged();
    void onDirectoryChanged();
    void onFileClicked();
    void onFileDoubleClicked();
    void onButton(int index);

    // Reads the folder and the directory tree again: the lists do not watch
    // the disk. F5 does it, and so does coming back to the dialog.
    void refresh();

    // Ends the modal state by hiding the dialog: a dialog closed is taken
    // from the window system, and the next opening would have to make it again.
    void done(int result) override;

protected:
    void reject() override; // Escape and the frame's close button cancel
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The volume `directory` is on (its mount point).
    QString driveOf(const QString& directory);
    // The files of the current directory that match the pattern, read now.
    QStringList readFiles() const;
    void listFiles();
    // Makes the listed file `name` the current one of the list.
    void selectListed(const QString& name);
    // Shows `directory`; the directory tree is read again when it is on
    // another drive or `readTreeAgain` says so.
    void moveTo(const QString& directory, bool readTreeAgain = false);
    void showCurrentDirectory();
    // Closes the levels of the directory tree opened at an earlier opening
    // that do not lead to the current directory, as a tree read afresh shows.
    void closeOtherLevels();
    // Selects `drive` in the list of drives (adding it while they are not all listed).
    void showDrive(const QString& drive);
    void listDrives();
    void resetNameBox();
    void acceptChoice(const QString& name);
    void setAnswer(const QString& directory, const QString& name);
    // The file of `listed` named `name` (exactly, else ignoring case); empty when none.
    static QString matchingName(const QStringList& listed, const QString& name);

    FileDialogAction action_ = FileDialogAction::Open;
    QString startDirectory_;
    QString proposedName_;
    std::optional<ChosenFile> answer_;
    QString directory_; // the lists' directory, without a trailing separator (except the root)
    QString pattern_;
    QString sampleFolder_; // of the sample budget; empty when it is missing
    QStringList listed_; // what the file list shows
    QList<QPersistentModelIndex> openLevels_; // the levels the directory tree shows opened
    std::pair<QString, QString> lastDrive_; // a directory and its volume, as driveOf() found them
    QStringListModel* files_ = nullptr;
    DirectoryTreeModel* dirs_ = nullptr;
    bool shownOnce_ = false;
    bool drivesListed_ = false;

    QLabel* nameLabel;
    QLineEdit* nameBox;
    QListView* fileList;
    QLabel* directoryLabel;
    QTreeView* directoryTree;
    QLabel* pathLabel;
    QLabel* drivesLabel;
    QComboBox* driveList;
    QLabel* typesLabel;
    QLabel* typesField;
    QPushButton* buttons_[2];
};

} // namespace tv
