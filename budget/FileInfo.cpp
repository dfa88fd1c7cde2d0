/*
 * Runs a modal dialog in which the user picks or names a budget file, and hands back its directory
 * and name, or nothing after a cancel. Directory changes from the tree, the drive list or a typed
 * path all go through moveTo(), which keeps directory_, the file list, the tree and the drive list
 * in step. The name box is judged by DlgButton_Click(), which accepts a listed file at once and
 * otherwise reads the text as a path. Both file system models load in the background, so selection
 * and scrolling are repeated as their signals arrive.
 */
#include "FileInfo.h"

#include "Controls.h"
#include "Keyboard.h"
#include "WindowConventions.h"
#include "Messages.h"
#include "SettingsStore.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace tv {

namespace {

const QString kPattern = QStringLiteral("*.bgt");
const QString kFileTypes = QStringLiteral("Budget Database (*.bgt)");

// Gives the form handed to the caller: on Windows "C:/Data" becomes "C:\Data\", and a directory
// already ending in the separator gets no second one.
QString withSeparator(const QString& directory)
{
    const QString native = QDir::toNativeSeparators(directory);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

// The inverse, used for directory_: forward slashes and no trailing one, so that paths can be
// compared as text. A lone "/" is kept, being the root itself, and an empty string stays empty.
QString withoutSeparator(QString directory)
{
    directory = QDir::fromNativeSeparators(directory);
    while (directory.size() > 1 && directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    return directory;
}

// Where the dialog opens when no directory was chosen before: the program's
// directory for a copy that keeps its files beside it, else (an installed
// copy, or one whose folder cannot be written) the user's home folder.
QString startDirectory()
{
    const QString current = QDir::currentPath();
    return IsPortableCopy(current) ? current : QDir::homePath();
}

} // namespace

std::optional<ChosenFile> FileInfo::ask(
    QWidget* parent, FileDialogAction action, const std::string& startDirectory, const std::string& proposedName)
{
    FileInfo dialog(action, startDirectory, proposedName, parent);
    // The result code is not needed: answer_ is set before accept() and cleared in reject(), so it
    // alone tells a choice from a cancel.
    dialog.exec();
    return dialog.answer();
}

FileInfo::FileInfo(
    FileDialogAction action, const std::string& startDirectory, const std::string& proposedName, QWidget* parent)
    : QDialog(parent)
    , action_(action)
    , startDirectory_(QString::fromStdString(startDirectory))
    , proposedName_(QString::fromStdString(proposedName))
    , pattern_(kPattern)
{
    setObjectName(QStringLiteral("FileInfo"));
    setWindowTitle(action == FileDialogAction::Open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    setModal(true);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    SetTwipsGeometry(this, 0, 0, 7100, 4300);

    FileNameLabel = AddLabel(this, QStringLiteral("FileNameLabel"), QStringLiteral("File Name:"), 120, 120, 2700, 240);
    TextBox = AddControl<QLineEdit>(this, QStringLiteral("TextBox"), 120, 380, 2700, 300);

    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files);
    // Files that fail the name filter are hidden; by default the model would show them greyed.
    files_->setNameFilterDisables(false);
    files_->setReadOnly(true);
    FileListBox = new QListView(this);
    FileListBox->setObjectName(QStringLiteral("FileListBox"));
    FileListBox->setModel(files_);
    SetTwipsGeometry(FileListBox, 120, 760, 2700, 2300);

    DirectoryLabel
        = AddLabel(this, QStringLiteral("DirectoryLabel"), QStringLiteral("Directory:"), 3000, 120, 2700, 240);
    PathSpec = AddLabel(this, QStringLiteral("PathSpec"), QString(), 3000, 380, 2700, 300);
    dirs_ = new QFileSystemModel(this);
    dirs_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    dirs_->setReadOnly(true);
    DirsBox = new QTreeView(this);
    DirsBox->setObjectName(QStringLiteral("DirsBox"));
    DirsBox->setModel(dirs_);
    DirsBox->setHeaderHidden(true);
    // The model also has columns for size, type and date; only the name in column 0 is wanted.
    for (int column = 1; column < dirs_->columnCount(); ++column)
        DirsBox->hideColumn(column);
    SetTwipsGeometry(DirsBox, 3000, 760, 2700, 2300);

    TypesLabel
        = AddLabel(this, QStringLiteral("TypesLabel"), QStringLiteral("List files of Type:"), 120, 3160, 2700, 240);
    FileTypes = AddLabel(this, QStringLiteral("FileTypes"), QString(), 120, 3420, 2700, 300);
    FileTypes->setFrameShape(QFrame::Box);
    DrivesLabel = AddLabel(this, QStringLiteral("DrivesLabel"), QStringLiteral("Drives:"), 3000, 3160, 2700, 240);
    DriveDropDown = AddControl<QComboBox>(this, QStringLiteral("DriveDropDown"), 3000, 3420, 2700, 315);
    // The text shown has native separators, but the item data keeps Qt's form, which moveTo() and
    // DriveDropDown_Change() look up and compare.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid())
            DriveDropDown->addItem(QDir::toNativeSeparators(volume.rootPath()), volume.rootPath());

    buttons_[0]
        = new QPushButton(action == FileDialogAction::Open ? QStringLiteral("&Open") : QStringLiteral("&Save"), this);
    buttons_[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    // The index doubles as the button's meaning in DlgButton_Click(): 0 accepts, 1 cancels. The
    // tops are 380 and 860, which with a height of 375 leaves a gap of 105.
    for (int i = 0; i < 2; ++i) {
        buttons_[i]->setObjectName(ArrayName(QStringLiteral("DlgButton"), i));
        SetTwipsGeometry(buttons_[i], 5850, 380 + i * 480, 1100, 375);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { DlgButton_Click(i); });
    }
    SetCancelButton(this, buttons_[1]);
    // Enter in the name box accepts it.
    buttons_[0]->setDefault(true);

    // The activated signal comes only from the user's choice, so setting the current drive in code
    // does not call the handler again.
    connect(DriveDropDown, &QComboBox::activated, this, &FileInfo::DriveDropDown_Change);
    // One gesture can send both clicked and activated; the second finds the directory already
    // current and does nothing.
    connect(DirsBox, &QTreeView::clicked, this, &FileInfo::DirsBox_Change);
    connect(DirsBox, &QTreeView::activated, this, &FileInfo::DirsBox_Change);
    connect(FileListBox, &QListView::clicked, this, &FileInfo::FileListBox_Click);
    connect(FileListBox, &QListView::doubleClicked, this, &FileInfo::FileListBox_DblClick);
    // The proposed name is selected in the list once the list has been read.
    connect(files_, &QFileSystemModel::directoryLoaded, this, [this](const QString&) {
        // Setting the current entry sends no click, so the text in the name box is left alone. A
        // pattern or an unlisted name selects nothing.
        const QString name = listedFile(TextBox->text());
        if (!name.isEmpty())
            FileListBox->setCurrentIndex(files_->index(QDir(directory_).filePath(name)));
    });
    // The directory tree is read in the background too: open it down to the
    // current directory as its levels arrive.
    connect(dirs_, &QFileSystemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        // After the view has laid the new rows out.
        if (directory_.startsWith(dirs_->filePath(parent)))
            QMetaObject::invokeMethod(this, &FileInfo::showCurrentDirectory, Qt::QueuedConnection);
    });
    // Each level read re-sorts the tree, which moves the current directory
    // out of sight: keep it in view until the user takes the tree in hand.
    connect(dirs_, &QFileSystemModel::layoutChanged, this, [this] {
        if (followCurrent_)
            DirsBox->scrollTo(DirsBox->currentIndex());
    });
    OnKeyDown(DirsBox, [this](int&) { followCurrent_ = false; });
    // Mouse presses in a scrolling view arrive at its viewport, not at the view itself.
    OnMousePress(DirsBox->viewport(), [this] { followCurrent_ = false; });
    // Keyboard and screen reader: each list tied to its label.
    FileNameLabel->setBuddy(TextBox);
    DirectoryLabel->setBuddy(DirsBox);
    TypesLabel->setBuddy(FileTypes);
    DrivesLabel->setBuddy(DriveDropDown);
    // A list is not named by its label's buddy link: name it so.
    FileListBox->setAccessibleName(QStringLiteral("Files"));
    DirsBox->setAccessibleName(DirectoryLabel->text());
    SetTabOrder({ TextBox, FileListBox, DirsBox, DriveDropDown, buttons_[0], buttons_[1] });

    // Comes last because it fills the controls and starts the loading whose signals are connected
    // above.
    Form_Load();
}

void FileInfo::Form_Load()
{
    pattern_ = kPattern;
    files_->setNameFilters({ pattern_ });
    FileTypes->setText(kFileTypes);
    QString start = withoutSeparator(startDirectory_);
    // A directory saved under that was never made, or one removed since.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = startDirectory();
    // Must precede the lookup of the proposed name, since listedFile() searches directory_.
    moveTo(start);
    // A proposed name is offered only if that file is there, in the spelling on the disk;
    // otherwise the box starts with the pattern.
    const QString proposed = listedFile(proposedName_);
    if (!proposed.isEmpty())
        TextBox->setText(proposed);
    else
        TextBox->setText(pattern_);
    TextBox->selectAll();
    TextBox->setFocus();
}

void FileInfo::moveTo(const QString& directory)
{
    // A new directory is to be shown even if the user had scrolled the tree by hand before.
    followCurrent_ = true;
    directory_ = withoutSeparator(QDir(directory).absolutePath());
    PathSpec->setText(QDir::toNativeSeparators(directory_));
    // setRootPath() returns the directory's index at once, while its files arrive later and are
    // announced by directoryLoaded.
    FileListBox->setRootIndex(files_->setRootPath(directory_));
    const QString drive = QStorageInfo(directory_).rootPath();
    dirs_->setRootPath(drive);
    DirsBox->setRootIndex(dirs_->index(drive));
    showCurrentDirectory();
    const int driveRow = DriveDropDown->findData(drive);
    // A volume that was not in the list when the dialog was built has no row; the drive shown then
    // stays as it was.
    if (driveRow >= 0)
        DriveDropDown->setCurrentIndex(driveRow);
}

void FileInfo::showCurrentDirectory()
{
    const QModelIndex here = dirs_->index(directory_);
    // Opens the levels above the current directory, not the directory itself. This runs again
    // whenever rows arrive along the path, so it has to be repeatable.
    for (QModelIndex above = here.parent(); above.isValid(); above = above.parent())
        DirsBox->expand(above);
    DirsBox->setCurrentIndex(here);
    DirsBox->scrollTo(here);
}

void FileInfo::DriveDropDown_Change()
{
    const QString drive = DriveDropDown->currentData().toString();
    const QStorageInfo volume(drive);
    // A drive may be mounted yet hold no medium or refuse reading, so all three checks come before
    // anything is moved.
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(drive).isReadable()) {
        ShowMessage(
            this, QStringLiteral("The drive %1 cannot be read.").arg(QDir::toNativeSeparators(drive)), windowTitle());
        // directory_ has not changed, so the drive list is set back to the drive it lies on.
        const int back = DriveDropDown->findData(QStorageInfo(directory_).rootPath());
        if (back >= 0)
            DriveDropDown->setCurrentIndex(back);
        return;
    }
    // Choosing the drive already in use keeps the current directory instead of jumping to the
    // drive's root.
    if (QStorageInfo(directory_).rootPath() != drive)
        moveTo(drive);
}

void FileInfo::DirsBox_Change()
{
    const QString chosen = dirs_->filePath(DirsBox->currentIndex());
    // An invalid index gives an empty path. The comparison also stops a repeated signal from
    // reloading the same directory.
    if (!chosen.isEmpty() && chosen != directory_)
        moveTo(chosen);
}

void FileInfo::FileListBox_Click()
{
    const QModelIndex index = FileListBox->currentIndex();
    if (index.isValid())
        TextBox->setText(files_->fileName(index));
}

void FileInfo::FileListBox_DblClick()
{
    // Copies the name of the row into the box first, because the answer is taken from there.
    FileListBox_Click();
    acceptChoice(TextBox->text());
}

void FileInfo::acceptChoice(const QString& name)
{
    // The answer has to be stored before accept() ends the dialog's event loop and ask() reads it.
    setAnswer(directory_, name);
    pattern_ = kPattern;
    files_->setNameFilters({ pattern_ });
    accept();
}

// Finds the file in the current directory that a name stands for, as spelled on the disk; empty
// when there is none. Only files passing the current pattern count, so with "h*.bgt" in force
// "car.bgt" is not found.
QString FileInfo::listedFile(const QString& name) const
{
    if (name.isEmpty())
        return {};
    // Reads the directory directly, because the list's own model may still be loading.
    const QStringList listed = QDir(directory_).entryList({ pattern_ }, QDir::Files, QDir::Name);
    if (listed.contains(name))
        return name;
    // An exact match has been tried first, so where "Home.bgt" and "home.bgt" both exist, the one
    // typed wins. Otherwise the first in name order is taken.
    for (const QString& file : listed)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return file;
    return {};
}

void FileInfo::resetNameBox()
{
    TextBox->setText(pattern_);
}

void FileInfo::DlgButton_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    const QString typed = TextBox->text().trimmed();
    // Checked before everything else, so that no answer leaves the button without passing it; the
    // dialog stays open for another try.
    if (!HasBudgetExtension(typed)) {
        ShowMessage(this, QStringLiteral("Must use .BGT"), windowTitle());
        resetNameBox();
        TextBox->selectAll();
        TextBox->setFocus();
        return;
    }
    const bool saving = action_ == FileDialogAction::SaveAs;
    const QString listed = listedFile(typed);
    // Takes the spelling on the disk: "HOME.BGT" typed for "Home.bgt" answers "Home.bgt", so
    // saving over a file does not pass through SavedFileName().
    if (!listed.isEmpty()) {
        TextBox->setText(listed);
        acceptChoice(listed);
        return;
    }
    // Not a listed file: read the text as a path.
    const TypedPath path = SplitTypedPath(typed, directory_);
    // The listings follow a typed directory that exists, whether or not the dialog then closes.
    if (path.namesDirectory && QFileInfo(path.directory).isDir())
        moveTo(path.directory);
    if (saving && !path.wildcard) {
        // A new file is named in lower case. A directory that does not exist
        // is handed on as typed, so the save reports it.
        setAnswer(withoutSeparator(path.directory), SavedFileName(path.name));
        accept();
        return;
    }
    // A typed pattern becomes the filter: "h*.bgt" narrows the list and then stays in the name
    // box.
    if (path.wildcard) {
        pattern_ = path.name;
        files_->setNameFilters({ pattern_ });
    }
    // Reached when opening a name that is not listed, or with a pattern in either mode: nothing is
    // accepted, and the selected text is replaced by the next typing.
    resetNameBox();
    TextBox->selectAll();
    TextBox->setFocus();
}

void FileInfo::setAnswer(const QString& directory, const QString& name)
{
    // The directory ends with the separator, so a caller can append the name to it directly.
    answer_ = ChosenFile { withSeparator(directory).toStdString(), name.toStdString() };
}

void FileInfo::reject()
{
    // Escape and the window's close button also arrive here through QDialog, so each way of
    // cancelling leaves no answer.
    answer_.reset();
    QDialog::reject();
}

} // namespace tv
