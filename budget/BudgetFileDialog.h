#pragma once

#include "FileNames.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QFileSystemModel;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

namespace tv {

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
// files matching "*.bgt" and a name box.
class BudgetFileDialog : public QDialog {
public:
    // Shows the dialog modal and returns the file chosen; nullopt when it
    // was cancelled. It opens in `startDirectory` (the program's start
    // folder when that is empty or no directory) and proposes
    // `proposedName` when that file is listed there.
    static std::optional<ChosenFile> ask(
        QWidget* parent, FileDialogAction action, const std::string& startDirectory, const std::string& proposedName);

    BudgetFileDialog(FileDialogAction action, const std::string& startDirectory, const std::string& proposedName,
        QWidget* parent = nullptr);
    // The answer once the dialog has closed: nullopt after Cancel, Escape or the frame.
    const std::optional<ChosenFile>& answer() const { return answer_; }

    // Button 0 ("&Open" or "&Save") and 1 ("&Cancel").
    QPushButton* button(int index) const { return buttons_[index]; }
    // The directory the lists show, without a trailing separator (except the root).
    QString directory() const { return directory_; }

    void load();
    void onDriveChanged();
    void onDirectoryChanged();
    void onFileClicked();
    void onFileDoubleClicked();
    void onButton(int index);

    // Reads the folder and the directory tree again: the lists do not watch
    // the disk. F5 does it, and so does coming back to the dialog.
    void refresh();

protected:
    void reject() override; // Escape and the frame's close button cancel
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeFileModel();
    void makeDirectoryModel();
    void moveTo(const QString& directory);
    void showCurrentDirectory();
    // Selects `drive` in the list of drives (adding it while they are not all listed).
    void showDrive(const QString& drive);
    void listDrives();
    void resetNameBox();
    void acceptChoice(const QString& name);
    void setAnswer(const QString& directory, const QString& name);
    // The file of the current directory that matches the pattern and is
    // named `name` (exactly, else ignoring case); empty when none.
    QString listedFile(const QString& name) const;

    FileDialogAction action_;
    QString startDirectory_;
    QString proposedName_;
    std::optional<ChosenFile> answer_;
    QString directory_;
    bool followCurrent_ = true; // keep the current directory in view while the tree is read
    QString pattern_;
    QFileSystemModel* files_ = nullptr;
    QFileSystemModel* dirs_ = nullptr;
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
