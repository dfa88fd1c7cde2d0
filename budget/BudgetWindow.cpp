#include "BudgetWindow.h"

#include "WindowPlacement.h"
#include "BudgetExport.h"
#include "BudgetFile.h"
#include "BudgetTable.h"
#include "Accessibility.h"
#include "BudgetStatement.h"
#include "Controls.h"
#include "WindowConventions.h"
#include "WholeText.h"
#include "BudgetFileDialog.h"
#include "Format.h"
#include "GridCommands.h"
#include "RecordNumberPrompt.h"
#include "BudgetBoxes.h"
#include "InputBox.h"
#include "Keyboard.h"
#include "Messages.h"
#include "PrintCommands.h"
#include "QuickHelpPanel.h"
#include "RecentFiles.h"
#include "ReportPrinter.h"
#include "TextEncoding.h"
#include "TextGridModel.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <stdexcept>
#include <utility>

namespace tv {

namespace {

const QString kHelpTitle = QStringLiteral("Help");
// Left edge of the record prompt when it is opened from the expense frame.
constexpr int kExpensePromptLeft = 6300;

QColor grey()
{
    return QColor(192, 192, 192);
}
void paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    PaintFixed(widget, role, colour);
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The box never takes a double quote (the budget file has no way to write
// it); a text set by the program without one stays as it is.
std::string descriptionText(const QLineEdit* box)
{
    return box->text().remove(QLatin1Char('"')).toStdString();
}

void wrongEntry(QWidget* parent)
{
    ShowMessage(parent, QStringLiteral("Wrong entry"), QStringLiteral("Entry error"));
}

} // namespace

BudgetFolder::BudgetFolder(std::string startDirectory)
    : directory(std::move(startDirectory))
{
}

BudgetFolder::~BudgetFolder() = default;

BudgetWindow::BudgetWindow(AppState& state, QWidget* menu, BudgetFolder& folder)
    : QWidget(nullptr)
    , state_(state)
    , menu_(menu)
    , folder_(folder)
{
    setObjectName(QStringLiteral("Budget"));
    showTitle();
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    paint(this, QPalette::Window, grey());
    SetTwipsGeometry(this, 0, 0, 9510, 6825);
    setFixedSize(size());

    // Built once the window has its font: the controls are placed in twips of it.
    income_ = std::make_unique<BudgetSidePanel>(this, BudgetSide::Income);
    expense_ = std::make_unique<BudgetSidePanel>(this, BudgetSide::Expense);

    QLabel* label13
        = AddWrappedLabel(this, QStringLiteral("Label13"), QStringLiteral(" Show for period"), 150, 5550, 1700, 255);
    periodList = AddControl<QComboBox>(this, QStringLiteral("FreqPeriod"), 150, 5820, 1700, 315);
    MakeDropDown(periodList);
    QLabel* label7
        = AddWrappedLabel(this, QStringLiteral("Label7"), QStringLiteral(" Net Annual Balance"), 3810, 5550, 1905, 255);
    netBalance = AddFigureLabel(this, QStringLiteral("NetBalance"), 3810, 5820, 1905, 285);
    QLabel* label5
        = AddWrappedLabel(this, QStringLiteral("Label5"), QStringLiteral(" Sorted by"), 7560, 5550, 1700, 255);
    sortList = AddControl<QComboBox>(this, QStringLiteral("SortBy"), 7560, 5820, 1700, 315);
    MakeDropDown(sortList);

    QLabel* strip = AddWrappedLabel(this, QStringLiteral("Label14"), QString(), 0, 6360, 9500, 465);
    paint(strip, QPalette::Window, grey());
    exitButton = AddButton(this, QStringLiteral("ExitBudget"), QStringLiteral("E&xit to Menu"), 180, 6420, 1515, 375);
    printButton = AddButton(this, QStringLiteral("Ptr2"), QStringLiteral("To &Printer"), 2070, 6420, 1245, 375);
    helpButton = AddButton(this, QStringLiteral("Help2"), QString(), 4080, 6420, 1365, 375);
    openButton = AddButton(this, QStringLiteral("FilOpen"), QStringLiteral("&Open File"), 6030, 6420, 1335, 375);
    saveButton = AddButton(this, QStringLiteral("FilSave"), QStringLiteral("&Save File"), 7950, 6420, 1245, 375);

    // Drawn over both frames.
    help_ = new QuickHelpPanel(this, QStringLiteral("HelpTxt"), [] { return QuickHelpText(); });
    help_->placeAt(2670, 1830, 4125, 4545);
    help_->setBackground(QColor(0, 255, 255));
    help_->toggledBy(helpButton);

    for (BudgetSidePanel* f : { income_.get(), expense_.get() })
        GridCommands::Attach(
            f->grid, [this, f] { return BudgetPlainTable(BudgetTable(list(*f), periodDivisor_)); },
            f->side == BudgetSide::Income ? QStringLiteral("income.csv") : QStringLiteral("expenses.csv"));

    // Each frame's buttons act on that frame.
    for (BudgetSidePanel* f : { income_.get(), expense_.get() }) {
        connect(f->add, &QPushButton::clicked, this, [this, f] { addRecord(*f); });
        connect(f->whatIf, &QPushButton::clicked, this, [this, f] { whatIf(*f); });
        connect(f->addChanged, &QPushButton::clicked, this, [this, f] { addChangedRecord(*f); });
        connect(f->remove, &QPushButton::clicked, this, [this, f] { deleteRecord(*f); });
        f->amount->onClick([this, f] { amountClick(*f); });
    }
    connect(periodList, &QComboBox::activated, this, &BudgetWindow::onPeriodChosen);
    connect(sortList, &QComboBox::activated, this, &BudgetWindow::onPeriodChosen);
    connect(openButton, &QPushButton::clicked, this, &BudgetWindow::onOpenFile);
    connect(saveButton, &QPushButton::clicked, this, &BudgetWindow::onSaveFile);
    PrintCommands::Attach(this, printButton, [this](PrintRoute route) { print(route); });
    connect(exitButton, &QPushButton::clicked, this, &BudgetWindow::onExit);
    OnQuitKey(this, [this] { PressCommand(exitButton); });
    undoAction_ = AddCommand(this, QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = AddCommand(this, QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(undoAction_, &QAction::triggered, this, &BudgetWindow::onUndo);
    connect(redoAction_, &QAction::triggered, this, &BudgetWindow::onRedo);
    // The window's own menu: undo, redo and the budgets opened or saved last.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(undoAction_);
        menu.addAction(redoAction_);
        RecentFiles::FillMenu(menu.addMenu(QStringLiteral("Open &Recent")), this, { QStringLiteral("bgt") },
            [this](const QString& path) { openRecent(path); });
        menu.exec(mapToGlobal(at));
    });
    for (BudgetSidePanel* f : { income_.get(), expense_.get() }) {
        connect(f->grid, &QTableView::doubleClicked, this, [this, f](const QModelIndex& at) { onRowChosen(*f, at); });
        f->grid->installEventFilter(this);
        for (InputBox* box : { f->desc, f->amount, f->payments })
            box->installEventFilter(this);
    }

    // The drop-down texts cannot be edited.
    for (QWidget* readOnly : std::initializer_list<QWidget*> { periodList, sortList })
        OnKeyPress(readOnly, [](int& k) {
            k = 0;
            Beep();
        });
    for (BudgetSidePanel* f : { income_.get(), expense_.get() })
        f->hookBoxes(editStarted_, state_.currencySymbol);

    // Keyboard and screen reader: each box and figure tied to its label; Tab
    // follows each frame's Enter chain, then its buttons and grid, then the
    // lists and the commands.
    label13->setBuddy(periodList);
    label7->setBuddy(netBalance);
    label5->setBuddy(sortList);
    MarkDecorative(strip);
    SetTabOrder({ income_->desc, income_->amount, income_->payments, income_->addChanged, income_->add, income_->whatIf,
        income_->remove, income_->grid, expense_->desc, expense_->amount, expense_->payments, expense_->addChanged,
        expense_->add, expense_->whatIf, expense_->remove, expense_->grid, periodList, sortList, exitButton,
        printButton, helpButton, help_->textBox(), openButton, saveButton });

    load();
    FitWhenBuilt(this);
}

BudgetWindow::~BudgetWindow() = default;

void BudgetWindow::load()
{
    document_.discard();
    for (BudgetSidePanel* f : { income_.get(), expense_.get() }) {
        f->resetEditing();
        f->setupGrid();
    }
    editStarted_ = false;
    for (const PeriodChoice& choice : PeriodChoices())
        periodList->addItem(qs(choice.text));
    for (const SortChoice& choice : SortChoices())
        sortList->addItem(qs(choice.text));
    periodList->setCurrentText(qs(kInitialPeriodText));
    sortList->setCurrentText(qs(kInitialSortText));
    const PeriodChoice* initial = FindPeriod(kInitialPeriodText);
    periodDivisor_ = initial->divisor;
    incomeCaption_ = qs(initial->incomeCaption);
    expenseCaption_ = qs(initial->expenseCaption);
    income_->desc->setFocus();
}

void BudgetWindow::amountClick(BudgetSidePanel& f)
{
    editStarted_ = true;
    f.amount->clear();
}

bool BudgetWindow::complete(const BudgetSidePanel& f)
{
    const bool ok = !f.desc->text().isEmpty() && LeadingNumber(f.amount->text().toStdString()) != 0
        && LeadingNumber(f.payments->text().toStdString()) != 0;
    if (!ok) {
        ShowMessage(this, QStringLiteral(" Not complete. All three boxes must have data."), kHelpTitle);
        f.desc->setFocus();
    }
    return ok;
}

void BudgetWindow::addRecord(BudgetSidePanel& f)
{
    if (!complete(f))
        return;
    lastEdited_ = f.side;
    if (!document_.add(f.side, descriptionText(f.desc), f.pendingAmount, f.pendingPayments)) {
        const QString first = list(f).empty() ? QString() : qs(DisplayText(list(f).record(1).Description));
        ShowMessage(this, QStringLiteral("Wrong entry: ") + first, QStringLiteral("Entry Error"));
        lastEdited_.reset();
        f.desc->setFocus();
        return;
    }
    f.clearBoxes();
    redisplay();
}

std::optional<int> BudgetWindow::askRecordNumber(BudgetSidePanel& f, bool deleting)
{
    return RecordNumberPrompt::ask(this, deleting ? RecordAction::Delete : RecordAction::Change,
        f.side == BudgetSide::Expense ? std::optional<int>(kExpensePromptLeft) : std::nullopt);
}

void BudgetWindow::whatIf(BudgetSidePanel& f)
{
    if (list(f).empty()) {
        ShowMessage(this, QStringLiteral(" No records to change "), kHelpTitle);
        f.desc->setFocus();
        return;
    }
    if (const std::optional<int> n = chosenRecord(f, false))
        loadForChange(f, *n);
}

std::optional<int> BudgetWindow::chosenRecord(BudgetSidePanel& f, bool deleting)
{
    // Cancel and record 0 leave everything as it was.
    const int n = askRecordNumber(f, deleting).value_or(0);
    if (n <= 0)
        return std::nullopt;
    if (n > list(f).count()) {
        ShowMessage(this, QStringLiteral(" Record Number does not exist."), kHelpTitle);
        f.desc->setFocus();
        return std::nullopt;
    }
    return n;
}

void BudgetWindow::loadForChange(BudgetSidePanel& f, int n)
{
    f.loadForChange(list(f).record(n));
}

void BudgetWindow::addChangedRecord(BudgetSidePanel& f)
{
    if (!complete(f))
        return;
    {
        HourGlass hourGlass;
        if (!f.changing
            || !document_.change(f.side, *f.changing,
                f.desc->text() == f.changingDescriptionShown ? f.changingDescription : descriptionText(f.desc),
                f.pendingAmount, f.pendingPayments)) {
            wrongEntry(this);
            f.desc->setFocus();
            return;
        }
        f.clearBoxes();
        f.changing.reset();
        redisplay();
    }
    f.setChangeMode(false);
    f.desc->setFocus();
}

void BudgetWindow::deleteRecord(BudgetSidePanel& f)
{
    if (list(f).empty()) {
        ShowMessage(this,
            f.side == BudgetSide::Income ? QStringLiteral(" No records to delete ")
                                         : QStringLiteral(" No records to delete"),
            kHelpTitle);
        f.desc->setFocus();
        return;
    }
    if (const std::optional<int> n = chosenRecord(f, true))
        confirmDelete(f, *n, false);
}

void BudgetWindow::confirmDelete(BudgetSidePanel& f, int n, bool naming)
{
    // The number in signed-number form: a blank for the sign, then the digits.
    QString question = QStringLiteral("Are you sure you wish to delete record  %1").arg(n);
    // From the grid's Delete key the record was picked by eye, so it is named too.
    if (naming)
        question += QStringLiteral(", \"%1\"?").arg(qs(DisplayText(list(f).record(n).Description)));
    if (ShowMessage(this, question, kHelpTitle, MsgButtons::OkCancel) != MsgResult::Ok) {
        f.desc->setFocus();
        return;
    }
    if (!document_.remove(f.side, n)) {
        wrongEntry(this);
        f.desc->setFocus();
        return;
    }
    lastEdited_ = f.side;
    redisplay();
}

void BudgetWindow::sortLists(std::initializer_list<BudgetSidePanel*> sides)
{
    if (const auto key = FindSortKey(sortList->currentText().toStdString()))
        sortKey_ = *key;
    // The hourglass shows while records are sorted, once for the lists
    // sorted together; a list already in that order is only renumbered, and
    // the pointer (each change of it a request to the display server) stays
    // as it is.
    std::optional<HourGlass> hourGlass;
    for (BudgetSidePanel* f : sides) {
        if (!hourGlass && !list(*f).inOrderBy(sortKey_))
            hourGlass.emplace();
        document_.sort(f->side, sortKey_);
    }
}

void BudgetWindow::showList(BudgetSidePanel& f)
{
    if (const PeriodChoice* period = FindPeriod(periodList->currentText().toStdString())) {
        periodDivisor_ = period->divisor;
        incomeCaption_ = qs(period->incomeCaption);
        expenseCaption_ = qs(period->expenseCaption);
    }
    const BudgetTable grid(list(f), periodDivisor_);
    if (!f.show(grid, list(f).count(), f.side == BudgetSide::Income ? incomeCaption_ : expenseCaption_, periodDivisor_,
            state_.currencySymbol))
        wrongEntry(this);
}

void BudgetWindow::showIncomeList()
{
    sortLists({ income_.get() });
    showList(*income_);
}

void BudgetWindow::showExpenseList()
{
    sortLists({ expense_.get() });
    showList(*expense_);
    finishRedisplay();
}

void BudgetWindow::finishRedisplay()
{
    // A balance that stays the same (a new sort, or a period: the balance is
    // annual) is not cleared and drawn again.
    std::optional<Money> balance;
    if (income_->annualTotal && expense_->annualTotal) {
        try {
            balance = *income_->annualTotal - *expense_->annualTotal;
        } catch (const std::overflow_error&) {
            netBalance->clear();
            wrongEntry(this);
        }
    }
    if (balance) {
        ShowWholeText(netBalance, qs(BalanceText(*balance, state_.currencySymbol)));
        QPalette palette = netBalance->palette();
        palette.setColor(QPalette::WindowText, *balance < Money() ? QColor(255, 0, 0) : QColor(0, 0, 0));
        netBalance->setPalette(palette);
    } else {
        netBalance->clear();
    }
    (lastEdited_ == BudgetSide::Income ? income_->desc : expense_->desc)->setFocus();
    lastEdited_.reset();
    showTitle();
}

void BudgetWindow::redisplay()
{
    // Both lists are sorted, income first, before the grids are filled.
    sortLists({ income_.get(), expense_.get() });
    showList(*income_);
    showList(*expense_);
    finishRedisplay();
}

void BudgetWindow::onPeriodChosen()
{
    // A second redisplay would show the same again (a sorted list sorts to
    // itself and the figures are those of the same period), so a choice runs
    // one for both lists and they share one paint.
    if (!document_.empty())
        redisplay();
}

void BudgetWindow::onUndo()
{
    if (document_.undo())
        afterHistoryStep();
}

void BudgetWindow::onRedo()
{
    if (document_.redo())
        afterHistoryStep();
}

void BudgetWindow::afterHistoryStep()
{
    // A record loaded for change may be gone, or back as it was before.
    endChanges();
    redisplay();
}

void BudgetWindow::onRowChosen(BudgetSidePanel& f, const QModelIndex& at)
{
    // A double click on a record loads it as "What If?" does: the row says which.
    if (!at.isValid() || at.row() >= list(f).count())
        return;
    loadForChange(f, at.row() + 1);
}

bool BudgetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+Z and Ctrl+Shift+Z undo and redo record changes wherever the
        // focus is; a box's own undo of its text does not take them.
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if (pressed == undoAction_->shortcut() || pressed == redoAction_->shortcut()) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        for (BudgetSidePanel* f : { income_.get(), expense_.get() }) {
            if (watched != f->grid)
                continue;
            const QModelIndex current = f->grid->currentIndex();
            if (current.isValid() && current.row() < list(*f).count()
                && f->grid->selectionModel()->isSelected(current)) {
                confirmDelete(*f, current.row() + 1, true);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BudgetWindow::print(PrintRoute route)
{
    if (document_.empty()) {
        ShowMessage(this, QStringLiteral("No data to print."), kHelpTitle);
        income_->desc->setFocus();
        return;
    }
    const auto report
        = BeginReport(this, state_, { QStringLiteral("budget"), QString::fromLatin1(kBudgetStatementTitle) }, route);
    if (!report)
        return;
    const StatementInput statement { document_.income(), document_.expenses(), periodDivisor_,
        income_->caption->text().toStdString(), expense_->caption->text().toStdString() };
    HourGlass hourGlass;
    // Laid out on paper only once it has come out whole: a statement whose
    // figures leave the money range sends no page to the printer.
    try {
        RecordingDevice trial;
        PrintBudgetStatement(trial, state_, report->header, statement);
    } catch (const std::overflow_error&) {
        wrongEntry(this);
        return;
    }
    PrintBudgetStatement(*report->device, state_, report->header, statement);
}

void BudgetWindow::onSaveFile()
{
    hide();
    if (document_.empty())
        ShowMessage(this, QStringLiteral("No Records to Save"), kHelpTitle);
    else
        saveAs();
    show();
    income_->desc->setFocus();
}

void BudgetWindow::saveAs()
{
    while (const auto chosen = askFile(true)) {
        if (chosen->name.empty())
            return;
        const QString path = qs(chosen->directory + chosen->name);
        // Another file of that name is replaced only when the user says so;
        // No goes back to the dialog. The budget's own file is simply saved.
        if (QFileInfo::exists(path) && !isOwnFile(path)
            && ShowMessage(this, qs(chosen->name) + QStringLiteral(" already exists. Do you want to replace it?"),
                   QStringLiteral("Save As"), MsgButtons::YesNo)
                != MsgResult::Yes)
            continue;
        BudgetSaveError error;
        if (SaveBudgetFile(path, document_.income(), document_.expenses(), &error)) {
            // Only a written file clears the mark: after a cancelled or
            // failed save, leaving still asks the question.
            document_.saved(chosen->name);
            ownPath_ = QFileInfo(path).absoluteFilePath();
            RecentFiles::Add(ownPath_);
            showTitle();
        } else if (error.badName) {
            ShowMessage(this, qs(chosen->name) + QStringLiteral(" Bad filename, must be in the form MYFILE.BGT"),
                QStringLiteral("Saving Error"));
        } else {
            // A good name that could not be written (a read-only or full
            // disk, a missing folder): say which file and why.
            ShowMessage(this, path + QStringLiteral(" could not be saved: ") + error.reason + QLatin1Char('.'),
                QStringLiteral("Saving Error"));
        }
        return;
    }
}

bool BudgetWindow::isOwnFile(const QString& path) const
{
    if (ownPath_.isEmpty())
        return false;
    const QFileInfo own(ownPath_);
    const QFileInfo chosen(path);
    return chosen.absoluteFilePath() == own.absoluteFilePath()
        || (!own.canonicalFilePath().isEmpty() && chosen.canonicalFilePath() == own.canonicalFilePath());
}

void BudgetWindow::onOpenFile()
{
    // Unsaved records are not replaced without the question leaving asks.
    if (keepsUnsaved())
        return;
    hide();
    const auto chosen = askFile(false);
    show();
    if (!chosen || chosen->name.empty())
        redisplay();
    else
        openFile(chosen->directory, chosen->name);
}

std::optional<ChosenFile> BudgetWindow::askFile(bool saving)
{
    const FileDialogAction action = saving ? FileDialogAction::SaveAs : FileDialogAction::Open;
    // A budget that has a file is saved again beside it, whichever folder
    // the last dialog ended in (it may have come from the command line or
    // the recent list), unless that folder cannot be written (the sample's,
    // in an installed copy); Open starts where the last dialog ended.
    const QString ownFolder = ownPath_.isEmpty() ? QString() : QFileInfo(ownPath_).absolutePath();
    const std::string start = saving && !ownFolder.isEmpty() && QFileInfo(ownFolder).isWritable()
        ? QDir::toNativeSeparators(ownFolder + QLatin1Char('/')).toStdString()
        : folder_.directory;
    BudgetFileDialog& dialog = fileDialog();
    dialog.reopen(action, start, document_.fileName());
    auto chosen = dialog.ask(this);
    // A cancelled dialog leaves no folder chosen: the next one opens in the start folder.
    folder_.directory = chosen ? chosen->directory : std::string();
    return chosen;
}

BudgetFileDialog& BudgetWindow::fileDialog()
{
    // Made once for the run: an opening only reads the disk again.
    if (!folder_.dialog)
        folder_.dialog = std::make_unique<BudgetFileDialog>();
    return *folder_.dialog;
}

void BudgetWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Once the window is on the screen, and before the user can reach a file
    // command, the dialog is made ready: its first opening then waits no
    // longer than a later one. The timer runs when this paint is done; a
    // window closed meanwhile (its opener may be gone too) makes nothing.
    if (!dialogPrepared_) {
        dialogPrepared_ = true;
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !leaving_)
                fileDialog().prepareWindow();
        });
    }
}

void BudgetWindow::openFile(const std::string& directory, const std::string& fileName)
{
    const QString path = qs(directory + fileName);
    std::optional<BudgetData> data;
    {
        HourGlass hourGlass;
        data = LoadBudgetFile(path);
    }
    if (!data) {
        // The budget in memory, its name and its mark stay as they were.
        ShowMessage(this,
            QStringLiteral("File not found or wrong format. Check Filename and/or Directory\n")
                + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
            QStringLiteral("Load File"));
        income_->desc->setFocus();
        return;
    }
    // A record loaded for change belonged to the budget being replaced.
    endChanges();
    document_.opened(std::move(*data), fileName);
    ownPath_ = QFileInfo(path).absoluteFilePath();
    RecentFiles::Add(ownPath_);
    redisplay();
}

void BudgetWindow::openRecent(const QString& path)
{
    // Unsaved records are not replaced without the question leaving asks.
    if (keepsUnsaved())
        return;
    const QFileInfo file(path);
    openFile(
        QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/')).toStdString(), file.fileName().toStdString());
}

void BudgetWindow::endChanges()
{
    for (BudgetSidePanel* f : { income_.get(), expense_.get() }) {
        if (f->changing) {
            f->changing.reset();
            f->setChangeMode(false);
        }
    }
}

bool BudgetWindow::keepsUnsaved()
{
    if (!document_.modified() || document_.empty())
        return false;
    const QString question = qs(document_.fileName())
        + QStringLiteral(" file in memory will be erased. Do you want to go back and save it to Disk?.");
    return ShowMessage(this, question, QStringLiteral("Changed File in Memory"), MsgButtons::YesNo) == MsgResult::Yes;
}

bool BudgetWindow::mayLeave()
{
    if (keepsUnsaved())
        return false;
    discard();
    return true;
}

void BudgetWindow::discard()
{
    document_.discard();
    ownPath_.clear();
    for (BudgetSidePanel* f : { income_.get(), expense_.get() })
        f->resetEditing();
    editStarted_ = false;
}

void BudgetWindow::showTitle()
{
    // The window-modified marker stands in for "[*]" on the desktop's title.
    const std::string& name = document_.fileName();
    setWindowTitle(QStringLiteral("Budget Calculations") + (name.empty() ? QString() : QStringLiteral(" - ") + qs(name))
        + QStringLiteral("[*]"));
    // Each setting of the mark sends the title to the display server again.
    if (isWindowModified() != document_.modified())
        setWindowModified(document_.modified());
}

void BudgetWindow::onExit()
{
    if (!mayLeave())
        return;
    leaving_ = true;
    close();
}

void BudgetWindow::closeEvent(QCloseEvent* event)
{
    // The frame's close button asks the same question as Exit to Menu.
    if (!leaving_ && !mayLeave()) {
        event->ignore();
        return;
    }
    leaving_ = true;
    event->accept();
    if (menu_)
        menu_->show();
}

} // namespace tv
