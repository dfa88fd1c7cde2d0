#include "BudgetFileDialog.h"

#include "DirectoryTreeModel.h"
#include "FolderListing.h"
#include "PaintedOnce.h"

#include "Controls.h"
#include "Help.h"
#include "Keyboard.h"
#include "WindowConventions.h"
#include "Messages.h"
#include "SettingsStore.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStringListModel>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace tv {

namespace {

const QString kPattern = QStringLiteral("*.bgt");
const QString kFileTypes = QStringLiteral("Budget Database (*.bgt)");

QString withSeparator(const QString& directory)
{
    const QString native = QDir::toNativeSeparators(directory);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

QString withoutSeparator(QString directory)
{
    directory = QDir::fromNativeSeparators(directory);
    while (directory.size() > 1 && directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    return directory;
}

// The directory's path over the lists: a path longer than the label is shown
// with its middle left out ("…"), so that its drive and its last folders stay
// whole and no letter is cut; the whole path is its text and its tool tip.
class PathLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
        style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
            isEnabled(), shown, foregroundRole());
    }
};

// Where the dialog opens when no directory was chosen before: the program's
// directory for a copy that keeps its files beside it, else (an installed
// copy, or one whose folder cannot be written) the user's home folder.
QString startDirectory()
{
    const QString current = QDir::currentPath();
    return IsPortableCopy(current) ? current : QDir::homePath();
}

// The list of drives, filled with every mounted volume only when the user
// first turns to it: reading them all is the larger part of opening the
// dialog, which shows just the current one.
class DriveList : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforeUse;

protected:
    void showPopup() override
    {
        beforeUse();
        QComboBox::showPopup();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        beforeUse();
        QComboBox::focusInEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override
    {
        beforeUse();
        QComboBox::wheelEvent(event);
    }
};

// The folder of the sample budget the program ships; empty when it is missing.
QString sampleFolder()
{
    const QString sample = ProgramDataFile(QDir::currentPath(), QStringLiteral("Sample.BGT"));
    return QFileInfo(sample).isFile() ? QFileInfo(sample).absolutePath() : QString();
}

} // namespace

BudgetFileDialog::BudgetFileDialog(
    FileDialogAction action, const std::string& startDirectory, const std::string& proposedName, QWidget* parent)
    : BudgetFileDialog(parent)
{
    reopen(action, startDirectory, proposedName);
}

BudgetFileDialog::BudgetFileDialog(QWidget* parent)
    : QDialog(parent)
    , pattern_(kPattern)
    , sampleFolder_(sampleFolder())
{
    setObjectName(QStringLiteral("FileInfo"));
    setModal(true);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    SetTwipsGeometry(this, 0, 0, 7100, 4300);

    nameLabel = AddLabel(this, QStringLiteral("FileNameLabel"), QStringLiteral("File Name:"), 120, 120, 2700, 240);
    nameBox = AddControl<QLineEdit>(this, QStringLiteral("TextBox"), 120, 380, 2700, 300);

    // Names only, read at once with the folder: no file types, icons or
    // watches are looked up for the entries (a watch per folder shown cost
    // more than the list itself). What changes on disk shows when the dialog
    // is refreshed or opened again.
    fileList = new QListView(this);
    fileList->setObjectName(QStringLiteral("FileListBox"));
    fileList->setUniformItemSizes(true);
    UsePaintedOnceScrollBars(fileList);
    fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    files_ = new QStringListModel(this);
    fileList->setModel(files_);
    SetTwipsGeometry(fileList, 120, 760, 2700, 2300);

    directoryLabel
        = AddLabel(this, QStringLiteral("DirectoryLabel"), QStringLiteral("Directory:"), 3000, 120, 2700, 240);
    pathLabel = AddControl<PathLabel>(this, QStringLiteral("PathSpec"), 3000, 380, 2700, 300, QString());
    directoryTree = new QTreeView(this);
    directoryTree->setObjectName(QStringLiteral("DirsBox"));
    directoryTree->setHeaderHidden(true);
    directoryTree->setUniformRowHeights(true);
    UsePaintedOnceScrollBars(directoryTree);
    directoryTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dirs_ = new DirectoryTreeModel(this);
    directoryTree->setModel(dirs_);
    SetTwipsGeometry(directoryTree, 3000, 760, 2700, 2300);

    typesLabel
        = AddLabel(this, QStringLiteral("TypesLabel"), QStringLiteral("List files of Type:"), 120, 3160, 2700, 240);
    typesField = AddLabel(this, QStringLiteral("FileTypes"), QString(), 120, 3420, 2700, 300);
    typesField->setFrameShape(QFrame::Box);
    drivesLabel = AddLabel(this, QStringLiteral("DrivesLabel"), QStringLiteral("Drives:"), 3000, 3160, 2700, 240);
    auto* drives = AddControl<DriveList>(this, QStringLiteral("DriveDropDown"), 3000, 3420, 2700, 315);
    drives->beforeUse = [this] { listDrives(); };
    driveList = drives;
    // The sample budget the quick help speaks of is one pick away wherever
    // the dialog starts: an installed copy keeps it in its data folder, not
    // in the home folder the dialog opens in.
    if (!sampleFolder_.isEmpty())
        driveList->addItem(QStringLiteral("Sample budget (%1)").arg(QDir::toNativeSeparators(sampleFolder_)),
            withoutSeparator(sampleFolder_));

    buttons_[0] = new QPushButton(this);
    buttons_[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    for (int i = 0; i < 2; ++i) {
        buttons_[i]->setObjectName(ArrayName(QStringLiteral("DlgButton"), i));
        SetTwipsGeometry(buttons_[i], 5850, 380 + i * 480, 1100, 375);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { onButton(i); });
    }
    SetCancelButton(this, buttons_[1]);
    // Enter in the name box accepts it.
    buttons_[0]->setDefault(true);

    connect(driveList, &QComboBox::activated, this, &BudgetFileDialog::onDriveChanged);
    connect(directoryTree, &QTreeView::clicked, this, &BudgetFileDialog::onDirectoryChanged);
    connect(directoryTree, &QTreeView::activated, this, &BudgetFileDialog::onDirectoryChanged);
    connect(directoryTree, &QTreeView::expanded, this, [this](const QModelIndex& level) { openLevels_.append(level); });
    connect(directoryTree, &QTreeView::collapsed, this,
        [this](const QModelIndex& level) { openLevels_.removeAll(QPersistentModelIndex(level)); });
    connect(fileList, &QListView::clicked, this, &BudgetFileDialog::onFileClicked);
    connect(fileList, &QListView::doubleClicked, this, &BudgetFileDialog::onFileDoubleClicked);
    // Keyboard and screen reader: each list tied to its label.
    nameLabel->setBuddy(nameBox);
    directoryLabel->setBuddy(directoryTree);
    typesLabel->setBuddy(typesField);
    drivesLabel->setBuddy(driveList);
    // A list is not named by its label's buddy link: name it so.
    fileList->setAccessibleName(QStringLiteral("Files"));
    directoryTree->setAccessibleName(directoryLabel->text());
    SetTabOrder({ nameBox, fileList, directoryTree, driveList, buttons_[0], buttons_[1] });
}

void BudgetFileDialog::reopen(
    FileDialogAction action, const std::string& startDirectory, const std::string& proposedName)
{
    action_ = action;
    startDirectory_ = QString::fromStdString(startDirectory);
    proposedName_ = QString::fromStdString(proposedName);
    answer_.reset();
    shownOnce_ = false;
    setWindowTitle(action == FileDialogAction::Open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    buttons_[0]->setText(action == FileDialogAction::Open ? QStringLiteral("&Open") : QStringLiteral("&Save"));
    load();
}

void BudgetFileDialog::prepareWindow()
{
    // The window system's window and the style's look of every control are
    // what the first showing would otherwise make while the user waits.
    ensurePolished();
    create();
}

std::optional<ChosenFile> BudgetFileDialog::ask(QWidget* over)
{
    // Above the window that asks (the window manager keeps it there, and the
    // dialog is centred on it when shown), whichever window asked before.
    create();
    QWindow* transientParent = over ? over->window()->windowHandle() : nullptr;
    windowHandle()->setTransientParent(transientParent);
    exec();
    // A window closed later leaves no tie behind.
    windowHandle()->setTransientParent(nullptr);
    return answer_;
}

void BudgetFileDialog::refresh()
{
    const QString current = fileList->currentIndex().isValid() ? fileList->currentIndex().data().toString() : QString();
    // The drives are read again when the list is next used.
    drivesListed_ = false;
    lastDrive_ = {};
    listFiles();
    dirs_->reread();
    showCurrentDirectory();
    selectListed(current);
}

bool BudgetFileDialog::event(QEvent* event)
{
    // Coming back to the dialog from elsewhere (a file manager, a terminal)
    // shows what was made or removed there meanwhile.
    if (event->type() == QEvent::WindowActivate) {
        if (shownOnce_)
            refresh();
        shownOnce_ = true;
    }
    return QDialog::event(event);
}

void BudgetFileDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        refresh();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BudgetFileDialog::load()
{
    pattern_ = kPattern;
    typesField->setText(kFileTypes);
    QString start = withoutSeparator(startDirectory_);
    // A directory saved under that was never made, or one removed since.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = startDirectory();
    // Whatever changed on disk since the last opening shows.
    moveTo(start, true);
    closeOtherLevels();
    const QString proposed = matchingName(listed_, proposedName_);
    nameBox->setText(proposed.isEmpty() ? pattern_ : proposed);
    selectListed(proposed);
    nameBox->selectAll();
    nameBox->setFocus();
}

void BudgetFileDialog::moveTo(const QString& directory, bool readTreeAgain)
{
    directory_ = withoutSeparator(QDir(directory).absolutePath());
    pathLabel->setText(QDir::toNativeSeparators(directory_));
    pathLabel->setToolTip(pathLabel->text());
    listFiles();
    const QString drive = driveOf(directory_);
    if (dirs_->root() != QDir::cleanPath(drive))
        dirs_->setRoot(drive);
    else if (readTreeAgain)
        dirs_->reread();
    showCurrentDirectory();
    showDrive(drive);
}

QString BudgetFileDialog::driveOf(const QString& directory)
{
    // Finding the volume reads the whole mount table: once per directory.
    if (lastDrive_.first != directory)
        lastDrive_ = { directory, QStorageInfo(directory).rootPath() };
    return lastDrive_.second;
}

QStringList BudgetFileDialog::readFiles() const
{
    return ListFiles(directory_, pattern_);
}

void BudgetFileDialog::listFiles()
{
    listed_ = readFiles();
    files_->setStringList(listed_);
}

void BudgetFileDialog::selectListed(const QString& name)
{
    const qsizetype row = name.isEmpty() ? -1 : listed_.indexOf(name);
    if (row >= 0)
        fileList->setCurrentIndex(files_->index(static_cast<int>(row)));
}

void BudgetFileDialog::showDrive(const QString& drive)
{
    int row = driveList->findData(drive);
    if (row < 0) {
        // Before the sample's entry, which stays last.
        row = driveList->count() > 0 && driveList->itemData(driveList->count() - 1).toString() == sampleFolder_
            ? driveList->count() - 1
            : driveList->count();
        driveList->insertItem(row, QDir::toNativeSeparators(drive), drive);
    }
    driveList->setCurrentIndex(row);
}

void BudgetFileDialog::listDrives()
{
    if (drivesListed_)
        return;
    drivesListed_ = true;
    const QString current = driveList->currentData().toString();
    int row = 0;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid())
            continue;
        const int found = driveList->findData(volume.rootPath());
        if (found >= 0)
            driveList->removeItem(found);
        driveList->insertItem(row++, QDir::toNativeSeparators(volume.rootPath()), volume.rootPath());
    }
    driveList->setCurrentIndex(std::max(0, driveList->findData(current)));
}

void BudgetFileDialog::showCurrentDirectory()
{
    const QModelIndex here = dirs_->indexOf(directory_);
    for (QModelIndex above = here.parent(); above.isValid(); above = above.parent())
        directoryTree->expand(above);
    directoryTree->setCurrentIndex(here);
    directoryTree->scrollTo(here);
}

void BudgetFileDialog::closeOtherLevels()
{
    const QModelIndex here = directoryTree->currentIndex();
    const auto leadsHere = [&here](const QModelIndex& level) {
        for (QModelIndex above = here.parent(); above.isValid(); above = above.parent())
            if (above == level)
                return true;
        return false;
    };
    // A copy: closing a level takes it from the list.
    const QList<QPersistentModelIndex> open = openLevels_;
    for (const QPersistentModelIndex& level : open) {
        if (!level.isValid())
            openLevels_.removeAll(level);
        else if (!leadsHere(level))
            directoryTree->collapse(level);
    }
}

void BudgetFileDialog::onDriveChanged()
{
    const QString drive = driveList->currentData().toString();
    // The sample's folder is a place, not a volume: go to it.
    if (drive == sampleFolder_ && QFileInfo(drive).isDir()) {
        if (drive != directory_)
            moveTo(drive);
        return;
    }
    const QStorageInfo volume(drive);
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(drive).isReadable()) {
        ShowMessage(
            this, QStringLiteral("The drive %1 cannot be read.").arg(QDir::toNativeSeparators(drive)), windowTitle());
        const int back = driveList->findData(driveOf(directory_));
        if (back >= 0)
            driveList->setCurrentIndex(back);
        return;
    }
    if (driveOf(directory_) != drive)
        moveTo(drive);
}

void BudgetFileDialog::onDirectoryChanged()
{
    if (!directoryTree->currentIndex().isValid())
        return;
    const QString chosen = dirs_->filePath(directoryTree->currentIndex());
    if (!chosen.isEmpty() && chosen != directory_)
        moveTo(chosen);
}

void BudgetFileDialog::onFileClicked()
{
    const QModelIndex index = fileList->currentIndex();
    if (index.isValid())
        nameBox->setText(index.data().toString());
}

void BudgetFileDialog::onFileDoubleClicked()
{
    onFileClicked();
    acceptChoice(nameBox->text());
}

void BudgetFileDialog::acceptChoice(const QString& name)
{
    setAnswer(directory_, name);
    pattern_ = kPattern;
    accept();
}

QString BudgetFileDialog::matchingName(const QStringList& listed, const QString& name)
{
    if (name.isEmpty())
        return {};
    if (listed.contains(name))
        return name;
    for (const QString& file : listed)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return file;
    return {};
}

void BudgetFileDialog::resetNameBox()
{
    nameBox->setText(pattern_);
}

void BudgetFileDialog::onButton(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    const QString typed = nameBox->text().trimmed();
    if (!HasBudgetExtension(typed)) {
        ShowMessage(this, QStringLiteral("Must use .BGT"), windowTitle());
        resetNameBox();
        nameBox->selectAll();
        nameBox->setFocus();
        return;
    }
    const bool saving = action_ == FileDialogAction::SaveAs;
    // A file made since the list was read opens too.
    QString listed = matchingName(listed_, typed);
    if (listed.isEmpty())
        listed = matchingName(readFiles(), typed);
    if (!listed.isEmpty()) {
        nameBox->setText(listed);
        acceptChoice(listed);
        return;
    }
    // Not a listed file: read the text as a path.
    const TypedPath path = SplitTypedPath(typed, directory_);
    if (path.namesDirectory && QFileInfo(path.directory).isDir())
        moveTo(path.directory);
    if (saving && !path.wildcard) {
        // A new file is named in lower case. A directory that does not exist
        // is handed on as typed, so the save reports it.
        setAnswer(withoutSeparator(path.directory), SavedFileName(path.name));
        accept();
        return;
    }
    if (path.wildcard) {
        pattern_ = path.name;
        listFiles();
    }
    resetNameBox();
    nameBox->selectAll();
    nameBox->setFocus();
}

void BudgetFileDialog::setAnswer(const QString& directory, const QString& name)
{
    answer_ = ChosenFile { withSeparator(directory).toStdString(), name.toStdString() };
}

void BudgetFileDialog::done(int result)
{
    setResult(result);
    hide();
    if (result == Accepted)
        emit accepted();
    else if (result == Rejected)
        emit rejected();
    emit finished(result);
}

void BudgetFileDialog::reject()
{
    answer_.reset();
    QDialog::reject();
}

} // namespace tv
