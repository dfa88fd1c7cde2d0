#pragma once

#include "AppState.h"
#include "FileNames.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

namespace tv {

// FileDialogMode as the caller sets it (budget files) and as the dialog
// leaves it when the user cancels.
constexpr std::int16_t kBudgetFileDialog = 1;
constexpr std::int16_t kFileDialogCancelled = 6;

// The program's own file dialog for budget files: drives, directories, the
// files matching "*.bgt" and a name box. The caller sets FileDialogMode,
// DialogFileName and the caption ("Open" or "Save As") and reads back
// FileDialogMode (6 = cancelled), DialogDirectory (ending with the
// separator) and DialogFileName.
class FileInfo : public QDialog {
public:
    explicit FileInfo(AppState& state, QWidget* parent = nullptr);

    // Button 0 ("&Open", or "&Save" when the caller says so) and 1 ("&Cancel").
    QPushButton* DlgButton(int index) const { return buttons_[index]; }
    // The directory the lists show, without a trailing separator (except the root).
    QString directory() const { return directory_; }

    void Form_Load();
    void DriveDropDown_Change();
    void DirsBox_Change();
    void FileListBox_Click();
    void FileListBox_DblClick();
    void DlgButton_Click(int index);

protected:
    void reject() override; // Escape and the frame's close button cancel

private:
    void moveTo(const QString& directory);
    void showCurrentDirectory();
    void resetNameBox();
    void acceptChoice(const QString& name);
    // The file of the current directory that matches the pattern and is
    // named `name` (exactly, else ignoring case); empty when none.
    QString listedFile(const QString& name) const;

    AppState& state_;
    QString directory_;
    bool followCurrent_ = true; // keep the current directory in view while the tree is read
    QString pattern_;
    QFileSystemModel* files_;
    QFileSystemModel* dirs_;

    QLabel* FileNameLabel;
    QLineEdit* TextBox;
    QListView* FileListBox;
    QLabel* DirectoryLabel;
    QTreeView* DirsBox;
    QLabel* PathSpec;
    QLabel* DrivesLabel;
    QComboBox* DriveDropDown;
    QLabel* TypesLabel;
    QLabel* FileTypes;
    QPushButton* buttons_[2];
};

} // namespace tv
