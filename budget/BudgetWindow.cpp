#include "BudgetWindow.h"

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
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <stdexcept>

namespace tv {

namespace {

const QString kHelpTitle = QStringLiteral("Help");
const QString kQuickHelp = QStringLiteral("Quick &Help");
const QString kCloseHelp = QStringLiteral("Close &Help");
// The grid always shows ten blank rows below the last record (the heading row counts too).
constexpr int kGridRowsAtStart = 12;
constexpr int kGridRowsAfterRecords = 11;
// Left edge of the record prompt when it is opened from the expense frame.
constexpr int kExpensePromptLeft = 6300;
// The grid control's default column width, to which the layout adds its adjustments.
constexpr int kDefaultColumnTwips = 555;

QColor grey()
{
    return QColor(192, 192, 192);
}
QColor green()
{
    return QColor(0, 255, 0);
}

void paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    PaintFixed(widget, role, colour);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    QLabel* label = AddLabel(parent, name, text, left, top, width, height);
    label->setWordWrap(true);
    return label;
}

QLabel* makeResultLabel(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    QLabel* label = makeLabel(parent, name, QString(), left, top, width, height);
    label->setWordWrap(false);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paint(label, QPalette::Window, green());
    return label;
}

InputBox* makeBox(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    return AddControl<InputBox>(parent, name, left, top, width, height);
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

BudgetWindow::BudgetWindow(AppState& state, QWidget* menu, BudgetFolder& folder)
    : QWidget(nullptr)
    , state_(state)
    , menu_(menu)
    , folder_(folder)
{
    income_.side = BudgetSide::Income;
    expense_.side = BudgetSide::Expense;
    setObjectName(QStringLiteral("Budget"));
    showTitle();
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    paint(this, QPalette::Window, grey());
    SetTwipsGeometry(this, 0, 0, 9510, 6825);
    setFixedSize(size());

    incomeFrame
        = AddControl<QGroupBox>(this, QStringLiteral("Frame1"), 60, 90, 4600, 5100, QStringLiteral(" Annual Income "));
    expenseFrame = AddControl<QGroupBox>(
        this, QStringLiteral("Frame2"), 4800, 90, 4600, 5100, QStringLiteral(" Annual Expenses "));
    income_.frame = incomeFrame;
    expense_.frame = expenseFrame;

    QLabel* label1 = makeLabel(incomeFrame, QStringLiteral("Label1"),
        QStringLiteral(" Description of the source of income"), 90, 540, 2385, 465);
    QLabel* label2 = makeLabel(expenseFrame, QStringLiteral("Label2"),
        QStringLiteral(" Description of the purpose for the expense"), 90, 540, 2385, 465);
    QLabel* label9
        = makeLabel(incomeFrame, QStringLiteral("Label9"), QStringLiteral("Amount of payment"), 2460, 540, 1065, 465);
    QLabel* label11
        = makeLabel(expenseFrame, QStringLiteral("Label11"), QStringLiteral(" Amount to pay"), 2460, 540, 1065, 465);
    QLabel* label10 = makeLabel(
        incomeFrame, QStringLiteral("Label10"), QStringLiteral("No. paymts each year"), 3510, 540, 1005, 465);
    QLabel* label12 = makeLabel(
        expenseFrame, QStringLiteral("Label12"), QStringLiteral("No. paymts each year"), 3510, 540, 1005, 465);

    incomeDescriptionBox = makeBox(incomeFrame, QStringLiteral("InIncDesc"), 90, 990, 2385, 285);
    incomeAmountBox = makeBox(incomeFrame, QStringLiteral("InIncAmt"), 2460, 990, 1065, 285);
    incomePaymentsBox = makeBox(incomeFrame, QStringLiteral("InIncFreq"), 3510, 990, 1005, 285);
    expenseDescriptionBox = makeBox(expenseFrame, QStringLiteral("InExpDesc"), 90, 990, 2385, 285);
    expenseAmountBox = makeBox(expenseFrame, QStringLiteral("InExpAmt"), 2460, 990, 1065, 285);
    expensePaymentsBox = makeBox(expenseFrame, QStringLiteral("InExpFreq"), 3510, 990, 1005, 285);
    incomeDescriptionBox->setMaxLength(26);
    expenseDescriptionBox->setMaxLength(26);
    incomeAmountBox->setTypedLength(10);
    income_.desc = incomeDescriptionBox;
    income_.amount = incomeAmountBox;
    income_.payments = incomePaymentsBox;
    expense_.desc = expenseDescriptionBox;
    expense_.amount = expenseAmountBox;
    expense_.payments = expensePaymentsBox;

    income_.add = AddButton(incomeFrame, QStringLiteral("AddIncome1"), QStringLiteral("&Add"), 900, 1350, 800, 315);
    income_.whatIf
        = AddButton(incomeFrame, QStringLiteral("CorrectRec1"), QStringLiteral("&What If?"), 1920, 1350, 1000, 315);
    income_.remove
        = AddButton(incomeFrame, QStringLiteral("DelRecord1"), QStringLiteral("D&elete"), 3120, 1350, 800, 315);
    income_.addChanged = AddButton(
        incomeFrame, QStringLiteral("AddCorRec1"), QStringLiteral("Add C&hanged Record"), 1440, 1350, 2265, 315);
    expense_.add = AddButton(expenseFrame, QStringLiteral("AddExpense2"), QStringLiteral("Ad&d"), 960, 1350, 800, 315);
    expense_.whatIf
        = AddButton(expenseFrame, QStringLiteral("CorrectRec2"), QStringLiteral("What &If?"), 1950, 1350, 1000, 315);
    expense_.remove
        = AddButton(expenseFrame, QStringLiteral("DelRecord2"), QStringLiteral("De&lete"), 3150, 1350, 800, 315);
    expense_.addChanged = AddButton(
        expenseFrame, QStringLiteral("AddCorRec2"), QStringLiteral("Add C&hanged Record"), 1500, 1350, 2265, 315);
    income_.addChanged->hide();
    expense_.addChanged->hide();

    incomeGrid = AddControl<QTableView>(incomeFrame, QStringLiteral("Grid2"), 90, 1800, 4425, 2745);
    expenseGrid = AddControl<QTableView>(expenseFrame, QStringLiteral("Grid3"), 90, 1800, 4425, 2745);
    income_.grid = incomeGrid;
    expense_.grid = expenseGrid;

    incomeTotalCaption = makeLabel(
        incomeFrame, QStringLiteral("Label3"), QStringLiteral(" Total annual income"), 660, 4680, 2355, 285);
    expenseTotalCaption = makeLabel(
        expenseFrame, QStringLiteral("Label4"), QStringLiteral(" Total annual expenses"), 630, 4680, 2385, 285);
    incomeTotal = makeResultLabel(incomeFrame, QStringLiteral("TotInc"), 3000, 4680, 1245, 285);
    expenseTotal = makeResultLabel(expenseFrame, QStringLiteral("TotExp"), 3000, 4680, 1215, 285);
    income_.caption = incomeTotalCaption;
    income_.total = incomeTotal;
    expense_.caption = expenseTotalCaption;
    expense_.total = expenseTotal;

    QLabel* label13
        = makeLabel(this, QStringLiteral("Label13"), QStringLiteral(" Show for period"), 150, 5550, 1700, 255);
    periodList = AddControl<QComboBox>(this, QStringLiteral("FreqPeriod"), 150, 5820, 1700, 315);
    MakeDropDown(periodList);
    QLabel* label7
        = makeLabel(this, QStringLiteral("Label7"), QStringLiteral(" Net Annual Balance"), 3810, 5550, 1905, 255);
    netBalance = makeResultLabel(this, QStringLiteral("NetBalance"), 3810, 5820, 1905, 285);
    QLabel* label5 = makeLabel(this, QStringLiteral("Label5"), QStringLiteral(" Sorted by"), 7560, 5550, 1700, 255);
    sortList = AddControl<QComboBox>(this, QStringLiteral("SortBy"), 7560, 5820, 1700, 315);
    MakeDropDown(sortList);

    QLabel* strip = makeLabel(this, QStringLiteral("Label14"), QString(), 0, 6360, 9500, 465);
    paint(strip, QPalette::Window, grey());
    exitButton = AddButton(this, QStringLiteral("ExitBudget"), QStringLiteral("E&xit to Menu"), 180, 6420, 1515, 375);
    printButton = AddButton(this, QStringLiteral("Ptr2"), QStringLiteral("To &Printer"), 2070, 6420, 1245, 375);
    helpButton = AddButton(this, QStringLiteral("Help2"), kQuickHelp, 4080, 6420, 1365, 375);
    openButton = AddButton(this, QStringLiteral("FilOpen"), QStringLiteral("&Open File"), 6030, 6420, 1335, 375);
    saveButton = AddButton(this, QStringLiteral("FilSave"), QStringLiteral("&Save File"), 7950, 6420, 1245, 375);

    helpText = new QPlainTextEdit(this);
    helpText->setObjectName(QStringLiteral("HelpTxt"));
    helpText->setReadOnly(true);
    paint(helpText, QPalette::Base, QColor(0, 255, 255));
    SetTwipsGeometry(helpText, 2670, 1830, 4125, 4545);
    helpText->hide();

    QStringList headings;
    for (const std::string_view heading : kBudgetGridHeadings)
        headings << qs(heading);
    for (Frame* f : { &income_, &expense_ }) {
        f->model = new TextGridModel(headings, f->grid);
        f->model->setAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        f->grid->setModel(f->model);
        f->grid->setItemDelegate(new TextGridDelegate(f->grid));
        GridCommands::Attach(
            f->grid, [this, f] { return BudgetPlainTable(BudgetTable(list(*f), periodDivisor_)); },
            f->side == BudgetSide::Income ? QStringLiteral("income.csv") : QStringLiteral("expenses.csv"));
    }

    // Each frame's buttons act on that frame.
    for (Frame* f : { &income_, &expense_ }) {
        connect(f->add, &QPushButton::clicked, this, [this, f] { addRecord(*f); });
        connect(f->whatIf, &QPushButton::clicked, this, [this, f] { whatIf(*f); });
        connect(f->addChanged, &QPushButton::clicked, this, [this, f] { addChangedRecord(*f); });
        connect(f->remove, &QPushButton::clicked, this, [this, f] { deleteRecord(*f); });
        f->amount->onClick([this, f] { amountClick(*f); });
    }
    connect(periodList, &QComboBox::activated, this, &BudgetWindow::onPeriodChosen);
    connect(sortList, &QComboBox::activated, this, &BudgetWindow::onPeriodChosen);
    connect(helpButton, &QPushButton::clicked, this, &BudgetWindow::onHelp);
    connect(openButton, &QPushButton::clicked, this, &BudgetWindow::onOpenFile);
    connect(saveButton, &QPushButton::clicked, this, &BudgetWindow::onSaveFile);
    connect(printButton, &QPushButton::clicked, this, &BudgetWindow::onPrint);
    PrintCommands::Attach(this, [this](PrintRoute route) {
        if (printButton->isEnabled())
            print(route);
    });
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
    for (Frame* f : { &income_, &expense_ }) {
        connect(f->grid, &QTableView::doubleClicked, this, [this, f](const QModelIndex& at) { onRowChosen(*f, at); });
        f->grid->installEventFilter(this);
        for (InputBox* box : { f->desc, f->amount, f->payments })
            box->installEventFilter(this);
    }

    // The drop-down texts cannot be edited and the help text is read-only.
    for (QWidget* readOnly : std::initializer_list<QWidget*> { periodList, sortList, helpText })
        OnKeyPress(readOnly, [](int& k) {
            k = 0;
            Beep();
        });
    for (Frame* f : { &income_, &expense_ })
        hookBoxes(*f);

    // Keyboard and screen reader: each box and figure tied to its label; Tab
    // follows each frame's Enter chain, then its buttons and grid, then the
    // lists and the commands.
    label1->setBuddy(incomeDescriptionBox);
    label9->setBuddy(incomeAmountBox);
    label10->setBuddy(incomePaymentsBox);
    label2->setBuddy(expenseDescriptionBox);
    label11->setBuddy(expenseAmountBox);
    label12->setBuddy(expensePaymentsBox);
    incomeTotalCaption->setBuddy(incomeTotal);
    expenseTotalCaption->setBuddy(expenseTotal);
    label13->setBuddy(periodList);
    label7->setBuddy(netBalance);
    label5->setBuddy(sortList);
    incomeGrid->setAccessibleName(QStringLiteral("Income records"));
    expenseGrid->setAccessibleName(QStringLiteral("Expense records"));
    helpText->setAccessibleName(QStringLiteral("Quick Help"));
    MarkDecorative(strip);
    TabLeaves(incomeGrid);
    TabLeaves(expenseGrid);
    TabLeaves(helpText);
    SetTabOrder({ incomeDescriptionBox, incomeAmountBox, incomePaymentsBox, income_.addChanged, income_.add,
        income_.whatIf, income_.remove, incomeGrid, expenseDescriptionBox, expenseAmountBox, expensePaymentsBox,
        expense_.addChanged, expense_.add, expense_.whatIf, expense_.remove, expenseGrid, periodList, sortList,
        exitButton, printButton, helpButton, helpText, openButton, saveButton });

    load();
}

BudgetWindow::~BudgetWindow() = default;

void BudgetWindow::load()
{
    document_.discard();
    for (Frame* f : { &income_, &expense_ }) {
        f->pendingAmount = Money();
        f->pendingPayments = Money();
        f->changing.reset();
        setupGrid(*f);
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
    incomeDescriptionBox->setFocus();
}

void BudgetWindow::setupGrid(Frame& f)
{
    QTableView* grid = f.grid;
    paint(grid, QPalette::Base, Qt::white);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(Twips(grid, 255));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setFixedHeight(Twips(grid, 300));
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setColumnWidth(0, Twips(grid, kDefaultColumnTwips - 20));
    grid->setColumnWidth(1, Twips(grid, kDefaultColumnTwips + 1900));
    grid->setColumnWidth(2, Twips(grid, kDefaultColumnTwips + 540));
    grid->setWordWrap(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.model->setEmptyRows(kGridRowsAtStart - 1);
}

// The six boxes share one editing flag: the first key typed into any of them
// empties it; in the amount and payments boxes even a refused first key does.
void BudgetWindow::hookBoxes(Frame& f)
{
    f.desc->setFilter(KeyFilter::NoDoubleQuote);
    f.amount->setFilter(KeyFilter::Decimal);
    f.payments->setFilter(KeyFilter::Digit);
    for (InputBox* box : { f.desc, f.amount, f.payments }) {
        box->setTypeOver(true);
        box->shareEditing(editStarted_);
    }
    f.amount->holdNumber(kBudgetAmountRule, state_.currencySymbol, f.pendingAmount);
    f.payments->holdNumber(kBudgetPaymentsRule, state_.currencySymbol, f.pendingPayments);
    f.desc->setNext(f.amount);
    f.amount->setNext(f.payments);
    // A record loaded by "What If?" is stored with Add Changed Record.
    f.payments->setNext([&f]() -> QWidget* { return f.changing ? f.addChanged : f.add; });
}

void BudgetWindow::amountClick(Frame& f)
{
    editStarted_ = true;
    f.amount->clear();
}

bool BudgetWindow::complete(const Frame& f)
{
    const bool ok = !f.desc->text().isEmpty() && LeadingNumber(f.amount->text().toStdString()) != 0
        && LeadingNumber(f.payments->text().toStdString()) != 0;
    if (!ok) {
        ShowMessage(this, QStringLiteral(" Not complete. All three boxes must have data."), kHelpTitle);
        f.desc->setFocus();
    }
    return ok;
}

void BudgetWindow::addRecord(Frame& f)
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
    f.desc->clear();
    f.amount->clear();
    f.payments->clear();
    redisplay();
}

std::optional<int> BudgetWindow::askRecordNumber(Frame& f, bool deleting)
{
    return RecordNumberPrompt::ask(this, deleting ? RecordAction::Delete : RecordAction::Change,
        f.side == BudgetSide::Expense ? std::optional<int>(kExpensePromptLeft) : std::nullopt);
}

void BudgetWindow::setChangeMode(Frame& f, bool changing)
{
    f.add->setVisible(!changing);
    f.whatIf->setVisible(!changing);
    f.remove->setVisible(!changing);
    f.addChanged->setVisible(changing);
}

void BudgetWindow::whatIf(Frame& f)
{
    if (list(f).empty()) {
        ShowMessage(this, QStringLiteral(" No records to change "), kHelpTitle);
        f.desc->setFocus();
        return;
    }
    // Cancel and record 0 leave everything as it was.
    const int n = askRecordNumber(f, false).value_or(0);
    if (n <= 0)
        return;
    if (n > list(f).count()) {
        ShowMessage(this, QStringLiteral(" Record Number does not exist."), kHelpTitle);
        f.desc->setFocus();
        return;
    }
    loadForChange(f, n);
}

void BudgetWindow::loadForChange(Frame& f, int n)
{
    const BudgetRecord& record = list(f).record(n);
    const ChangeEntry entry = LoadRecordForChange(record);
    f.desc->setText(qs(DisplayText(entry.description)));
    f.changingDescription = entry.description;
    f.changingDescriptionShown = f.desc->text();
    f.pendingAmount = entry.amount;
    f.amount->showNumber();
    f.pendingPayments = entry.payments;
    f.payments->showNumber();
    f.changing = record.id;
    setChangeMode(f, true);
    f.desc->setFocus();
}

void BudgetWindow::addChangedRecord(Frame& f)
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
        f.desc->clear();
        f.amount->clear();
        f.payments->clear();
        f.changing.reset();
        redisplay();
    }
    setChangeMode(f, false);
    f.desc->setFocus();
}

void BudgetWindow::deleteRecord(Frame& f)
{
    if (list(f).empty()) {
        ShowMessage(this,
            f.side == BudgetSide::Income ? QStringLiteral(" No records to delete ")
                                         : QStringLiteral(" No records to delete"),
            kHelpTitle);
        f.desc->setFocus();
        return;
    }
    const int n = askRecordNumber(f, true).value_or(0);
    if (n <= 0)
        return;
    if (n > list(f).count()) {
        ShowMessage(this, QStringLiteral(" Record Number does not exist."), kHelpTitle);
        f.desc->setFocus();
        return;
    }
    confirmDelete(f, n, false);
}

void BudgetWindow::confirmDelete(Frame& f, int n, bool naming)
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

void BudgetWindow::showList(Frame& f)
{
    if (const auto key = FindSortKey(sortList->currentText().toStdString()))
        sortKey_ = *key;
    {
        HourGlass hourGlass;
        document_.sort(f.side, sortKey_);
    }
    if (const PeriodChoice* period = FindPeriod(periodList->currentText().toStdString())) {
        periodDivisor_ = period->divisor;
        incomeCaption_ = qs(period->incomeCaption);
        expenseCaption_ = qs(period->expenseCaption);
    }
    // The cells are formatted as the grid draws them: only the rows in view.
    const BudgetTable grid(list(f), periodDivisor_);
    // In place: the headings are not laid out again and the view keeps its place.
    f.model->replaceRows({ list(f).count() + kGridRowsAfterRecords - 1,
        [grid](int row, int column) { return qs(grid.cell(row + 1, column)); },
        [grid](int column) -> std::optional<std::vector<QString>> {
            // The description column takes the room the figures leave
            // (fitDescriptionColumn), so no description needs measuring.
            if (column == 1)
                return std::vector<QString>();
            const auto texts = grid.widestTexts(column);
            if (!texts)
                return std::nullopt;
            std::vector<QString> shown;
            for (const std::string& text : *texts)
                shown.push_back(qs(text));
            return shown;
        } });
    WidenColumnsToContents(f.grid);
    fitDescriptionColumn(f.grid);
    f.caption->setText(f.side == BudgetSide::Income ? incomeCaption_ : expenseCaption_);
    try {
        f.annualTotal = grid.annualTotal();
        ShowWholeText(f.total, qs(PeriodTotalText(*f.annualTotal, periodDivisor_, state_.currencySymbol)));
    } catch (const std::overflow_error&) {
        // The other list, the other total and the balance are still shown.
        f.annualTotal.reset();
        f.total->clear();
        wrongEntry(this);
    }
}

void BudgetWindow::showIncomeList()
{
    showList(income_);
}

void BudgetWindow::showExpenseList()
{
    showList(expense_);
    finishRedisplay();
}

void BudgetWindow::finishRedisplay()
{
    QPalette palette = netBalance->palette();
    netBalance->clear();
    if (income_.annualTotal && expense_.annualTotal) {
        try {
            const Money balance = *income_.annualTotal - *expense_.annualTotal;
            ShowWholeText(netBalance, qs(BalanceText(balance, state_.currencySymbol)));
            palette.setColor(QPalette::WindowText, balance < Money() ? QColor(255, 0, 0) : QColor(0, 0, 0));
            netBalance->setPalette(palette);
        } catch (const std::overflow_error&) {
            wrongEntry(this);
        }
    }
    (lastEdited_ == BudgetSide::Income ? incomeDescriptionBox : expenseDescriptionBox)->setFocus();
    lastEdited_.reset();
    showTitle();
}

void BudgetWindow::redisplay()
{
    showIncomeList();
    showExpenseList();
}

void BudgetWindow::onPeriodChosen()
{
    // A second redisplay would show the same again (a sorted list sorts to
    // itself and the figures are those of the same period), so a choice runs
    // one for both lists and they share one paint.
    if (!document_.empty())
        redisplay();
}

void BudgetWindow::fitDescriptionColumn(QTableView* grid)
{
    // A figure is shown whole without scrolling sideways: the description
    // column takes the room the number and amount columns leave, so it gives
    // up room when they grow (its text is the one that may be cut) and takes
    // the spare room otherwise.
    const QAbstractItemModel* model = grid->model();
    const int rowsHeight = model->rowCount() * grid->verticalHeader()->defaultSectionSize();
    const QRect inside = grid->contentsRect();
    const bool scrolls = rowsHeight > inside.height() - grid->horizontalHeader()->height();
    const int room
        = inside.width() - (scrolls ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) : 0);
    const int others = grid->columnWidth(0) + grid->columnWidth(2);
    grid->setColumnWidth(1, std::max(Twips(grid, kDefaultColumnTwips), room - others));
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

void BudgetWindow::onRowChosen(Frame& f, const QModelIndex& at)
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
        for (Frame* f : { &income_, &expense_ }) {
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

void BudgetWindow::onHelp()
{
    helpShown_ = !helpShown_;
    if (helpShown_) {
        helpText->show();
        helpText->raise();
        helpButton->setText(kCloseHelp);
        helpText->setFocus();
        helpText->setPlainText(qs(QuickHelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        helpText->hide();
        helpButton->setText(kQuickHelp);
    }
}

void BudgetWindow::onPrint()
{
    print(PrintRoute::Default);
}

void BudgetWindow::print(PrintRoute route)
{
    if (document_.empty()) {
        ShowMessage(this, QStringLiteral("No data to print."), kHelpTitle);
        incomeDescriptionBox->setFocus();
        return;
    }
    const auto report
        = BeginReport(this, state_, { QStringLiteral("budget"), QString::fromLatin1(kBudgetStatementTitle) }, route);
    if (!report)
        return;
    const StatementInput statement { document_.income(), document_.expenses(), periodDivisor_,
        incomeTotalCaption->text().toStdString(), expenseTotalCaption->text().toStdString() };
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
    incomeDescriptionBox->setFocus();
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
    auto chosen = BudgetFileDialog::ask(
        this, saving ? FileDialogAction::SaveAs : FileDialogAction::Open, folder_.directory, document_.fileName());
    // A cancelled dialog leaves no folder chosen: the next one opens in the start folder.
    folder_.directory = chosen ? chosen->directory : std::string();
    return chosen;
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
        incomeDescriptionBox->setFocus();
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
    for (Frame* f : { &income_, &expense_ }) {
        if (f->changing) {
            f->changing.reset();
            setChangeMode(*f, false);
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
    for (Frame* f : { &income_, &expense_ }) {
        f->pendingAmount = Money();
        f->pendingPayments = Money();
        f->changing.reset();
    }
    editStarted_ = false;
}

void BudgetWindow::showTitle()
{
    // The window-modified marker stands in for "[*]" on the desktop's title.
    const std::string& name = document_.fileName();
    setWindowTitle(QStringLiteral("Budget Calculations") + (name.empty() ? QString() : QStringLiteral(" - ") + qs(name))
        + QStringLiteral("[*]"));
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
