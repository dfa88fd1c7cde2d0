/*
 * Runs the budget window: typed income and expense records go into two lists, shown in two grids
 * with period totals and a net annual balance, and can be saved, opened and printed. Each side's
 * controls and data sit in a Frame, so one set of methods serves both sides and the named handlers
 * only pick the Frame. Leaving an amount or payments box turns its text into a pending value, and
 * storing a record uses those values. Added, changed, deleted and opened records end in redisplay,
 * which sorts, refills both grids and sets the changed mark that mayLeave checks.
 */
#include "Budget.h"

#include "BudgetExport.h"
#include "BudgetFile.h"
#include "BudgetGrid.h"
#include "Accessibility.h"
#include "BudgetStatement.h"
#include "Controls.h"
#include "WindowConventions.h"
#include "WholeText.h"
#include "FileInfo.h"
#include "Format.h"
#include "GridCommands.h"
#include "InRecNum.h"
#include "InputBox.h"
#include "Keyboard.h"
#include "Messages.h"
#include "ReportPrinter.h"
#include "TextEncoding.h"
#include "TextGridModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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
    // Turns off the wrapping that makeLabel has just turned on: a figure stays on one line.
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
    // The size is passed along because a string_view need not end in a null character.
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

Budget::Budget(AppState& state, QWidget* menu, BudgetFolder& folder)
    : QWidget(nullptr)
    , state_(state)
    , menu_(menu)
    , folder_(folder)
{
    // The side tells the shared methods which caption, file name, prompt position and focus box to
    // use, so it is set before anything else touches the frames.
    income_.side = Side::Income;
    expense_.side = Side::Expense;
    setObjectName(QStringLiteral("Budget"));
    setWindowTitle(QStringLiteral("Budget Calculations"));
    // An accepted close deletes the window, so it has to be created with new, and a pointer to it
    // must not be used after that. The menu is not its parent; it is only shown again by
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    paint(this, QPalette::Window, grey());
    SetTwipsGeometry(this, 0, 0, 9510, 6825);
    // Takes the size just set as both minimum and maximum. The controls have fixed places, so a
    // resized window would not lay them out anew.
    setFixedSize(size());

    // Places and sizes are in twips, 1/1440 inch, and those of a control count from its parent's
    // corner. The first frame ends at 60 + 4600 = 4660 and the second starts at 4800, so the same
    // inner coordinates can be used in both.
    Frame1
        = AddControl<QGroupBox>(this, QStringLiteral("Frame1"), 60, 90, 4600, 5100, QStringLiteral(" Annual Income "));
    Frame2 = AddControl<QGroupBox>(
        this, QStringLiteral("Frame2"), 4800, 90, 4600, 5100, QStringLiteral(" Annual Expenses "));
    income_.frame = Frame1;
    expense_.frame = Frame2;

    QLabel* label1 = makeLabel(
        Frame1, QStringLiteral("Label1"), QStringLiteral(" Description of the source of income"), 90, 540, 2385, 465);
    QLabel* label2 = makeLabel(Frame2, QStringLiteral("Label2"),
        QStringLiteral(" Description of the purpose for the expense"), 90, 540, 2385, 465);
    QLabel* label9
        = makeLabel(Frame1, QStringLiteral("Label9"), QStringLiteral("Amount of payment"), 2460, 540, 1065, 465);
    QLabel* label11
        = makeLabel(Frame2, QStringLiteral("Label11"), QStringLiteral(" Amount to pay"), 2460, 540, 1065, 465);
    QLabel* label10
        = makeLabel(Frame1, QStringLiteral("Label10"), QStringLiteral("No. paymts each year"), 3510, 540, 1005, 465);
    QLabel* label12
        = makeLabel(Frame2, QStringLiteral("Label12"), QStringLiteral("No. paymts each year"), 3510, 540, 1005, 465);

    // Neighbouring boxes overlap by 15 twips: the description ends at 90 + 2385 = 2475 and the
    // amount starts at 2460. The last box ends at 3510 + 1005 = 4515, which is also the right edge
    // of the grid below (90 + 4425).
    InIncDesc = makeBox(Frame1, QStringLiteral("InIncDesc"), 90, 990, 2385, 285);
    InIncAmt = makeBox(Frame1, QStringLiteral("InIncAmt"), 2460, 990, 1065, 285);
    InIncFreq = makeBox(Frame1, QStringLiteral("InIncFreq"), 3510, 990, 1005, 285);
    InExpDesc = makeBox(Frame2, QStringLiteral("InExpDesc"), 90, 990, 2385, 285);
    InExpAmt = makeBox(Frame2, QStringLiteral("InExpAmt"), 2460, 990, 1065, 285);
    InExpFreq = makeBox(Frame2, QStringLiteral("InExpFreq"), 3510, 990, 1005, 285);
    InIncDesc->setMaxLength(26);
    InExpDesc->setMaxLength(26);
    InIncAmt->setTypedLength(10);
    income_.desc = InIncDesc;
    income_.amount = InIncAmt;
    income_.payments = InIncFreq;
    expense_.desc = InExpDesc;
    expense_.amount = InExpAmt;
    expense_.payments = InExpFreq;

    income_.add = AddButton(Frame1, QStringLiteral("AddIncome1"), QStringLiteral("&Add"), 900, 1350, 800, 315);
    income_.whatIf
        = AddButton(Frame1, QStringLiteral("CorrectRec1"), QStringLiteral("&What If?"), 1920, 1350, 1000, 315);
    income_.remove = AddButton(Frame1, QStringLiteral("DelRecord1"), QStringLiteral("D&elete"), 3120, 1350, 800, 315);
    income_.addChanged
        = AddButton(Frame1, QStringLiteral("AddCorRec1"), QStringLiteral("Add C&hanged Record"), 1440, 1350, 2265, 315);
    expense_.add = AddButton(Frame2, QStringLiteral("AddExpense2"), QStringLiteral("Ad&d"), 960, 1350, 800, 315);
    expense_.whatIf
        = AddButton(Frame2, QStringLiteral("CorrectRec2"), QStringLiteral("What &If?"), 1950, 1350, 1000, 315);
    expense_.remove = AddButton(Frame2, QStringLiteral("DelRecord2"), QStringLiteral("De&lete"), 3150, 1350, 800, 315);
    expense_.addChanged
        = AddButton(Frame2, QStringLiteral("AddCorRec2"), QStringLiteral("Add C&hanged Record"), 1500, 1350, 2265, 315);
    // This button lies in the same row and over the same space as the three before it, so only one
    // of the two sets may be visible; setChangeMode swaps them.
    income_.addChanged->hide();
    expense_.addChanged->hide();

    Grid2 = AddControl<QTableView>(Frame1, QStringLiteral("Grid2"), 90, 1800, 4425, 2745);
    Grid3 = AddControl<QTableView>(Frame2, QStringLiteral("Grid3"), 90, 1800, 4425, 2745);
    income_.grid = Grid2;
    expense_.grid = Grid3;

    Label3 = makeLabel(Frame1, QStringLiteral("Label3"), QStringLiteral(" Total annual income"), 660, 4680, 2355, 285);
    Label4
        = makeLabel(Frame2, QStringLiteral("Label4"), QStringLiteral(" Total annual expenses"), 630, 4680, 2385, 285);
    TotInc = makeResultLabel(Frame1, QStringLiteral("TotInc"), 3000, 4680, 1245, 285);
    TotExp = makeResultLabel(Frame2, QStringLiteral("TotExp"), 3000, 4680, 1215, 285);
    income_.caption = Label3;
    income_.total = TotInc;
    expense_.caption = Label4;
    expense_.total = TotExp;

    QLabel* label13
        = makeLabel(this, QStringLiteral("Label13"), QStringLiteral(" Show for period"), 150, 5550, 1700, 255);
    FreqPeriod = AddControl<QComboBox>(this, QStringLiteral("FreqPeriod"), 150, 5820, 1700, 315);
    MakeDropDown(FreqPeriod);
    QLabel* label7
        = makeLabel(this, QStringLiteral("Label7"), QStringLiteral(" Net Annual Balance"), 3810, 5550, 1905, 255);
    NetBalance = makeResultLabel(this, QStringLiteral("NetBalance"), 3810, 5820, 1905, 285);
    QLabel* label5 = makeLabel(this, QStringLiteral("Label5"), QStringLiteral(" Sorted by"), 7560, 5550, 1700, 255);
    SortBy = AddControl<QComboBox>(this, QStringLiteral("SortBy"), 7560, 5820, 1700, 315);
    MakeDropDown(SortBy);

    QLabel* strip = makeLabel(this, QStringLiteral("Label14"), QString(), 0, 6360, 9500, 465);
    paint(strip, QPalette::Window, grey());
    ExitBudget = AddButton(this, QStringLiteral("ExitBudget"), QStringLiteral("E&xit to Menu"), 180, 6420, 1515, 375);
    Ptr2 = AddButton(this, QStringLiteral("Ptr2"), QStringLiteral("To &Printer"), 2070, 6420, 1245, 375);
    Help2 = AddButton(this, QStringLiteral("Help2"), kQuickHelp, 4080, 6420, 1365, 375);
    FilOpen = AddButton(this, QStringLiteral("FilOpen"), QStringLiteral("&Open File"), 6030, 6420, 1335, 375);
    FilSave = AddButton(this, QStringLiteral("FilSave"), QStringLiteral("&Save File"), 7950, 6420, 1245, 375);

    // Made after the frames and placed across both of them, so it covers part of each while it is
    // shown; Help2_Click switches it on and off.
    HelpTxt = new QPlainTextEdit(this);
    HelpTxt->setObjectName(QStringLiteral("HelpTxt"));
    HelpTxt->setReadOnly(true);
    paint(HelpTxt, QPalette::Base, QColor(0, 255, 255));
    SetTwipsGeometry(HelpTxt, 2670, 1830, 4125, 4545);
    HelpTxt->hide();

    QStringList headings;
    for (const std::string_view heading : kBudgetGridHeadings)
        headings << qs(heading);
    // The loop variable is a pointer to a member, so the lambda may keep a copy of it for as long
    // as the window lives. The table is built when the lambda is called, from the list and the
    // period divisor of that moment, not those of the constructor.
    for (Frame* f : { &income_, &expense_ }) {
        f->model = new TextGridModel(headings, f->grid);
        f->model->setAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        f->grid->setModel(f->model);
        GridCommands::Attach(
            f->grid, [this, f] { return BudgetPlainTable(f->list, periodDivisor_); },
            f->side == Side::Income ? QStringLiteral("income.csv") : QStringLiteral("expenses.csv"));
    }

    connect(income_.add, &QPushButton::clicked, this, &Budget::AddIncome1_Click);
    connect(expense_.add, &QPushButton::clicked, this, &Budget::AddExpense2_Click);
    connect(income_.whatIf, &QPushButton::clicked, this, &Budget::CorrectRec1_Click);
    connect(expense_.whatIf, &QPushButton::clicked, this, &Budget::CorrectRec2_Click);
    connect(income_.addChanged, &QPushButton::clicked, this, &Budget::AddCorRec1_Click);
    connect(expense_.addChanged, &QPushButton::clicked, this, &Budget::AddCorRec2_Click);
    connect(income_.remove, &QPushButton::clicked, this, &Budget::DelRecord1_Click);
    connect(expense_.remove, &QPushButton::clicked, this, &Budget::DelRecord2_Click);
    // activated is sent only when the user picks an entry, not when the program sets one, so
    // filling and presetting the two lists in Form_Load does not start a redisplay.
    connect(FreqPeriod, &QComboBox::activated, this, &Budget::FreqPeriod_Click);
    connect(SortBy, &QComboBox::activated, this, &Budget::SortBy_Click);
    connect(Help2, &QPushButton::clicked, this, &Budget::Help2_Click);
    connect(FilOpen, &QPushButton::clicked, this, &Budget::FilOpen_Click);
    connect(FilSave, &QPushButton::clicked, this, &Budget::FilSave_Click);
    connect(Ptr2, &QPushButton::clicked, this, &Budget::Ptr2_Click);
    connect(ExitBudget, &QPushButton::clicked, this, &Budget::ExitBudget_Click);
    // The quit key works through the exit button, so unsaved records get the same question as with
    // a click.
    OnQuitKey(this, [this] { PressCommand(ExitBudget); });

    OnKeyPress(FreqPeriod, [this](int& k) { FreqPeriod_KeyPress(k); });
    OnKeyPress(SortBy, [this](int& k) { SortBy_KeyPress(k); });
    OnKeyPress(HelpTxt, [this](int& k) { HelpTxt_KeyPress(k); });
    for (Frame* f : { &income_, &expense_ })
        hookBoxes(*f);
    InIncAmt->onClick([this] { InIncAmt_Click(); });
    InExpAmt->onClick([this] { InExpAmt_Click(); });
    // The description boxes need only the editing flag reset when they are left; the amount and
    // payments boxes also have their text read into a pending value.
    InIncDesc->onLeave([this] { InIncDesc_LostFocus(); });
    InExpDesc->onLeave([this] { InExpDesc_LostFocus(); });
    InIncAmt->onLeave([this] { InIncAmt_LostFocus(); });
    InIncFreq->onLeave([this] { InIncFreq_LostFocus(); });
    InExpAmt->onLeave([this] { InExpAmt_LostFocus(); });
    InExpFreq->onLeave([this] { InExpFreq_LostFocus(); });

    // Keyboard and screen reader: each box and figure tied to its label; Tab
    // follows each frame's Enter chain, then its buttons and grid, then the
    // lists and the commands.
    label1->setBuddy(InIncDesc);
    label9->setBuddy(InIncAmt);
    label10->setBuddy(InIncFreq);
    label2->setBuddy(InExpDesc);
    label11->setBuddy(InExpAmt);
    label12->setBuddy(InExpFreq);
    Label3->setBuddy(TotInc);
    Label4->setBuddy(TotExp);
    label13->setBuddy(FreqPeriod);
    label7->setBuddy(NetBalance);
    label5->setBuddy(SortBy);
    Grid2->setAccessibleName(QStringLiteral("Income records"));
    Grid3->setAccessibleName(QStringLiteral("Expense records"));
    HelpTxt->setAccessibleName(QStringLiteral("Quick Help"));
    MarkDecorative(strip);
    // A QTableView by default uses Tab to walk through its cells, which would hold a keyboard user
    // inside the grid.
    TabLeaves(Grid2);
    TabLeaves(Grid3);
    TabLeaves(HelpTxt);
    SetTabOrder({ InIncDesc, InIncAmt, InIncFreq, income_.addChanged, income_.add, income_.whatIf, income_.remove,
        Grid2, InExpDesc, InExpAmt, InExpFreq, expense_.addChanged, expense_.add, expense_.whatIf, expense_.remove,
        Grid3, FreqPeriod, SortBy, ExitBudget, Ptr2, Help2, HelpTxt, FilOpen, FilSave });

    // Comes last, since it fills the drop-down lists and works on the grids and models made above.
    Form_Load();
}

Budget::~Budget() = default;

// Puts the window into its starting state: empty lists, no pending values, no record loaded for
// change, and the initial period and sort order chosen. The grids get blank rows only; the first
// redisplay gives them records.
void Budget::Form_Load()
{
    income_.list = BudgetList();
    expense_.list = BudgetList();
    for (Frame* f : { &income_, &expense_ }) {
        f->pendingAmount = Money();
        f->pendingPayments = Money();
        f->changing.reset();
        setupGrid(*f);
    }
    editStarted_ = false;
    for (const PeriodChoice& choice : PeriodChoices())
        FreqPeriod->addItem(qs(choice.text));
    for (const SortChoice& choice : SortChoices())
        SortBy->addItem(qs(choice.text));
    FreqPeriod->setCurrentText(qs(kInitialPeriodText));
    SortBy->setCurrentText(qs(kInitialSortText));
    // kInitialPeriodText has to be one of the period texts, because the result is used without a
    // test. Setting the divisor and captions here means they are valid even before showList has
    // run for the first time.
    const PeriodChoice* initial = FindPeriod(kInitialPeriodText);
    periodDivisor_ = initial->divisor;
    incomeCaption_ = qs(initial->incomeCaption);
    expenseCaption_ = qs(initial->expenseCaption);
    InIncDesc->setFocus();
}

void Budget::setupGrid(Frame& f)
{
    QTableView* grid = f.grid;
    paint(grid, QPalette::Base, Qt::white);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(Twips(255));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setFixedHeight(Twips(300));
    grid->horizontalHeader()->setHighlightSections(false);
    // The columns take 535, 2455 and 1095 twips, 4085 together, which leaves 340 of the grid's
    // width of 4425. showList may widen them later to fit the texts.
    grid->setColumnWidth(0, Twips(kDefaultColumnTwips - 20));
    grid->setColumnWidth(1, Twips(kDefaultColumnTwips + 1900));
    grid->setColumnWidth(2, Twips(kDefaultColumnTwips + 540));
    grid->setWordWrap(false);
    // The grid is for reading only: records are changed through the boxes above it, so that each
    // value passes the same checks.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The heading is the view's own header and not a row of the model, so 12 rows on screen are 12
    // - 1 = 11 rows here.
    f.model->setEmptyRows(kGridRowsAtStart - 1);
}

// The six boxes share one editing flag: the first key typed into any of them
// empties it; in the amount and payments boxes even a refused first key does.
void Budget::hookBoxes(Frame& f)
{
    f.desc->setFilter(KeyFilter::NoDoubleQuote);
    f.amount->setFilter(KeyFilter::Decimal);
    f.payments->setFilter(KeyFilter::Digit);
    for (InputBox* box : { f.desc, f.amount, f.payments }) {
        // Typing over depends on the shared flag: while it is false the box counts as untouched,
        // and the first key sets it. Leaving a box sets it back to false, so the next box starts
        // untouched as well.
        box->setTypeOver(true);
        box->onEditing([this] { return editStarted_; });
        box->onStartEdit([this] { editStarted_ = true; });
    }
    // The chain runs from description to amount to payments and then to a button. The last step is
    // a function, not a fixed widget, because which button is visible depends on whether a record
    // is loaded at that moment.
    f.desc->setNext(f.amount);
    f.amount->setNext(f.payments);
    // A record loaded by "What If?" is stored with Add Changed Record.
    f.payments->setNext([&f]() -> QWidget* { return f.changing ? f.addChanged : f.add; });
}

// A click counts as the start of editing: the old amount goes at once, and because the flag is
// set, captureAmount will read whatever is in the box when it is left.
void Budget::amountClick(Frame& f)
{
    editStarted_ = true;
    f.amount->clear();
}

void Budget::descLostFocus()
{
    editStarted_ = false;
}

// Turns the amount box's text into the pending amount when the box is left. A box that was only
// passed through keeps both its text and its pending value, so an amount loaded from a record is
// not read back from its displayed form.
void Budget::captureAmount(Frame& f)
{
    if (!editStarted_)
        return;
    // Cleared before any message is shown, so that if the box is left again in the meantime, the
    // call returns at once.
    editStarted_ = false;
    const std::string text = f.amount->text().toStdString();
    if (const auto value = CaptureNumber(text, state_.CurrencySymbol)) {
        f.pendingAmount = *value;
        // The text is read twice from the same copy: once as the value to store, once as the
        // number to show again in the box's own format.
        f.amount->setText(qs(AmountBoxText(ReadBoxNumber(text, state_.CurrencySymbol))));
    } else {
        // A refused entry leaves neither text nor value behind, so the amount typed before it
        // cannot be stored by mistake.
        f.pendingAmount = Money();
        f.amount->clear();
        wrongEntry(this);
    }
}

// The counterpart of captureAmount for the number of payments: the same flag, the same zeroing on
// a refused entry, but with its own display format.
void Budget::capturePayments(Frame& f)
{
    if (!editStarted_)
        return;
    editStarted_ = false;
    const std::string text = f.payments->text().toStdString();
    if (const auto value = CaptureNumber(text, state_.CurrencySymbol)) {
        f.pendingPayments = *value;
        f.payments->setText(qs(PaymentsBoxText(ReadBoxNumber(text, state_.CurrencySymbol), "##")));
    } else {
        f.pendingPayments = Money();
        f.payments->clear();
        wrongEntry(this);
    }
}

void Budget::InIncAmt_Click()
{
    amountClick(income_);
}
void Budget::InExpAmt_Click()
{
    amountClick(expense_);
}
void Budget::InIncDesc_LostFocus()
{
    descLostFocus();
}
void Budget::InExpDesc_LostFocus()
{
    descLostFocus();
}
void Budget::InIncAmt_LostFocus()
{
    captureAmount(income_);
}
void Budget::InIncFreq_LostFocus()
{
    capturePayments(income_);
}
void Budget::InExpAmt_LostFocus()
{
    captureAmount(expense_);
}
void Budget::InExpFreq_LostFocus()
{
    capturePayments(expense_);
}

void Budget::FreqPeriod_KeyPress(int& keyAscii)
{
    // Hands back 0 in place of the typed character and beeps; the entry is picked from the list
    // instead.
    keyAscii = 0;
    Beep();
}

void Budget::SortBy_KeyPress(int& keyAscii)
{
    keyAscii = 0;
    Beep();
}

void Budget::HelpTxt_KeyPress(int& keyAscii)
{
    keyAscii = 0;
    Beep();
}

// Checks the boxes' texts, not the pending values. An amount or a payments number of 0 counts as
// missing, just as an empty box does. On failure it has already shown the message and moved the
// focus, so callers simply return.
bool Budget::complete(const Frame& f)
{
    const bool ok = !f.desc->text().isEmpty() && LeadingNumber(f.amount->text().toStdString()) != 0
        && LeadingNumber(f.payments->text().toStdString()) != 0;
    if (!ok) {
        ShowMessage(this, QStringLiteral(" Not complete. All three boxes must have data."), kHelpTitle);
        f.desc->setFocus();
    }
    return ok;
}

void Budget::addRecord(Frame& f)
{
    if (!complete(f))
        return;
    // Set ahead of the add so that finishRedisplay can return the focus to this side; the failure
    // branch takes it back, since no redisplay follows there.
    lastEdited_ = f.side;
    if (!f.list.add(descriptionText(f.desc), f.pendingAmount, f.pendingPayments)) {
        // Record numbers start at 1, and record 1 is asked for only when the list has one.
        const QString first = f.list.empty() ? QString() : qs(DisplayText(f.list.record(1).Description));
        ShowMessage(this, QStringLiteral("Wrong entry: ") + first, QStringLiteral("Entry Error"));
        lastEdited_.reset();
        f.desc->setFocus();
        return;
    }
    // Emptied only after the record is in the list: after a refused add the user still has the
    // typed texts to correct.
    f.desc->clear();
    f.amount->clear();
    f.payments->clear();
    redisplay();
}

void Budget::AddIncome1_Click()
{
    addRecord(income_);
}
void Budget::AddExpense2_Click()
{
    addRecord(expense_);
}

// Asks for a record number and gives no value when the prompt is cancelled. Only the expense side
// passes a left edge; for income the prompt gets none. Whether the number exists in the list is
// left for the caller to check.
std::optional<int> Budget::askRecordNumber(Frame& f, bool deleting)
{
    return InRecNum::ask(this, deleting ? RecordAction::Delete : RecordAction::Change,
        f.side == Side::Expense ? std::optional<int>(kExpensePromptLeft) : std::nullopt);
}

// Swaps the frame's buttons. While a record is loaded, Add, What If? and Delete are hidden, so it
// cannot be deleted with them and no second one can be loaded over it. The other frame is not
// affected.
void Budget::setChangeMode(Frame& f, bool changing)
{
    f.add->setVisible(!changing);
    f.whatIf->setVisible(!changing);
    f.remove->setVisible(!changing);
    f.addChanged->setVisible(changing);
}

// Loads a record into the boxes for change; the list itself stays untouched until
// addChangedRecord. The number typed is the record's position in the sorted list, 1 to count, as
// the grid shows it.
void Budget::whatIf(Frame& f)
{
    if (f.list.empty()) {
        ShowMessage(this, QStringLiteral(" No records to change "), kHelpTitle);
        f.desc->setFocus();
        return;
    }
    // Cancel and record 0 leave everything as it was.
    const int n = askRecordNumber(f, false).value_or(0);
    if (n <= 0)
        return;
    if (n > f.list.count()) {
        ShowMessage(this, QStringLiteral(" Record Number does not exist."), kHelpTitle);
        f.desc->setFocus();
        return;
    }
    const BudgetRecord& record = f.list.record(n);
    const ChangeEntry entry = LoadRecordForChange(record);
    f.desc->setText(qs(DisplayText(entry.description)));
    // Both forms are kept: the stored description and the text the box shows for it. If the box
    // still holds the shown text when the record is stored, the stored form is used again, so that
    // showing a description does not alter it.
    f.changingDescription = entry.description;
    f.changingDescriptionShown = f.desc->text();
    f.pendingAmount = entry.amount;
    f.amount->setText(qs(AmountBoxText(entry.amount.toDouble())));
    f.pendingPayments = entry.payments;
    f.payments->setText(qs(PaymentsBoxText(entry.payments.toDouble(), "###")));
    // The loaded values count as untouched: leaving a box without typing keeps the exact pending
    // value, and the first key typed replaces the whole text.
    editStarted_ = false;
    // The record is remembered by its id and not by its number, because choosing another sort
    // order while it is loaded can move it to a different place in the list.
    f.changing = record.id;
    setChangeMode(f, true);
    f.desc->setFocus();
}

void Budget::CorrectRec1_Click()
{
    whatIf(income_);
}
void Budget::CorrectRec2_Click()
{
    whatIf(expense_);
}

// Stores the boxes into the record that whatIf loaded. If the change is refused, the record stays
// loaded and its button stays visible, so the user can correct the entry and try again.
void Budget::addChangedRecord(Frame& f)
{
    if (!complete(f))
        return;
    {
        HourGlass hourGlass;
        if (!f.changing
            || !f.list.change(*f.changing,
                f.desc->text() == f.changingDescriptionShown ? f.changingDescription : descriptionText(f.desc),
                f.pendingAmount, f.pendingPayments)) {
            wrongEntry(this);
            f.desc->setFocus();
            return;
        }
        f.desc->clear();
        f.amount->clear();
        f.payments->clear();
        // Reset only after the change has been stored; from here on, Enter in the payments box
        // leads to Add again.
        f.changing.reset();
        redisplay();
    }
    setChangeMode(f, false);
    // lastEdited_ is not set on this path, so redisplay puts the focus on the expense side. This
    // line brings it back to the side that was changed.
    f.desc->setFocus();
}

void Budget::AddCorRec1_Click()
{
    addChangedRecord(income_);
}
void Budget::AddCorRec2_Click()
{
    addChangedRecord(expense_);
}

// Deletes a record by its number in the grid, after a confirmation. A cancelled prompt or a number
// of 0 or less ends it silently; a number above the count gets a message.
void Budget::deleteRecord(Frame& f)
{
    if (f.list.empty()) {
        ShowMessage(this,
            f.side == Side::Income ? QStringLiteral(" No records to delete ") : QStringLiteral(" No records to delete"),
            kHelpTitle);
        f.desc->setFocus();
        return;
    }
    const int n = askRecordNumber(f, true).value_or(0);
    if (n <= 0)
        return;
    if (n > f.list.count()) {
        ShowMessage(this, QStringLiteral(" Record Number does not exist."), kHelpTitle);
        f.desc->setFocus();
        return;
    }
    // The number in signed-number form: a blank for the sign, then the digits.
    const QString question = QStringLiteral("Are you sure you wish to delete record  %1").arg(n);
    if (ShowMessage(this, question, kHelpTitle, MsgButtons::OkCancel) != MsgResult::Ok) {
        f.desc->setFocus();
        return;
    }
    if (!f.list.remove(n)) {
        wrongEntry(this);
        f.desc->setFocus();
        return;
    }
    // Set only once the record is gone, so a cancelled or failed deletion leaves no side marked
    // for the next redisplay.
    lastEdited_ = f.side;
    redisplay();
}

void Budget::DelRecord1_Click()
{
    deleteRecord(income_);
}
void Budget::DelRecord2_Click()
{
    deleteRecord(expense_);
}

// Refills one side from its list, using what the two drop-down lists show now: sort, period, grid,
// caption and total, in that order. A text that is not found keeps the previous sort key or
// period. The divisor and both captions are shared by the two sides.
void Budget::showList(Frame& f)
{
    if (const auto key = FindSortKey(SortBy->currentText().toStdString()))
        sortKey_ = *key;
    {
        HourGlass hourGlass;
        // Sorts the list itself and not a copy, so the numbers asked for by What If? and Delete
        // match the rows of the grid.
        f.list.sort(sortKey_);
    }
    if (const PeriodChoice* period = FindPeriod(FreqPeriod->currentText().toStdString())) {
        periodDivisor_ = period->divisor;
        incomeCaption_ = qs(period->incomeCaption);
        expenseCaption_ = qs(period->expenseCaption);
    }
    // The cells are formatted as the grid draws them: only the rows in view.
    const BudgetGrid grid { &f.list, periodDivisor_ };
    // With 5 records the model gets 5 + 11 - 1 = 15 rows, five filled and ten blank. Its rows
    // count from 0 and records from 1, hence row + 1. The lambdas hold a pointer to the list but a
    // copy of the divisor, so a new period shows only after the rows are set again, and a change
    // in the number of records needs a new row count.
    f.model->setRows({ f.list.count() + kGridRowsAfterRecords - 1,
        [grid](int row, int column) { return qs(grid.cell(row + 1, column)); },
        [grid](int column) -> std::optional<std::vector<QString>> {
            const auto texts = grid.widestTexts(column);
            if (!texts)
                return std::nullopt;
            std::vector<QString> shown;
            for (const std::string& text : *texts)
                shown.push_back(qs(text));
            return shown;
        } });
    WidenColumnsToContents(f.grid);
    // The caption is also what Ptr2_Click reads for the printed statement, so paper and window
    // name the period alike.
    f.caption->setText(f.side == Side::Income ? incomeCaption_ : expenseCaption_);
    try {
        // The annual total is kept undivided for the balance; only the text shown is worked out
        // for the chosen period.
        f.annualTotal = f.list.total();
        ShowWholeText(f.total, qs(PeriodTotalText(*f.annualTotal, periodDivisor_, state_.CurrencySymbol)));
    } catch (const std::overflow_error&) {
        // The other list, the other total and the balance are still shown.
        f.annualTotal.reset();
        f.total->clear();
        wrongEntry(this);
    }
}

void Budget::ShowIncomeList()
{
    showList(income_);
}

// Ends with finishRedisplay, which needs the totals of both sides, so the income side has to be
// shown first.
void Budget::ShowExpenseList()
{
    showList(expense_);
    finishRedisplay();
}

// Shows the net balance, places the focus and marks the budget as changed. The balance is the
// annual one whatever period is chosen: annual totals of 1,000 and 1,200 give -200, in red. Zero
// is shown in black.
void Budget::finishRedisplay()
{
    QPalette palette = NetBalance->palette();
    // Cleared first, so that the old balance does not stay on view when a total is missing or the
    // subtraction overflows.
    NetBalance->clear();
    if (income_.annualTotal && expense_.annualTotal) {
        try {
            const Money balance = *income_.annualTotal - *expense_.annualTotal;
            ShowWholeText(NetBalance, qs(BalanceText(balance, state_.CurrencySymbol)));
            palette.setColor(QPalette::WindowText, balance < Money() ? QColor(255, 0, 0) : QColor(0, 0, 0));
            NetBalance->setPalette(palette);
        } catch (const std::overflow_error&) {
            wrongEntry(this);
        }
    }
    (lastEdited_ == Side::Income ? InIncDesc : InExpDesc)->setFocus();
    // An empty lastEdited_ does not equal Side::Income, so a redisplay without an edit puts the
    // focus on the expense side. It is cleared here so that one edit steers only one redisplay.
    lastEdited_.reset();
    budgetChanged_ = true;
}

// Income goes first, since the expense side closes the round with the balance. Both sides are
// redone even if only one list changed.
void Budget::redisplay()
{
    ShowIncomeList();
    ShowExpenseList();
}

void Budget::FreqPeriod_Click()
{
    // With no records at all, nothing is redrawn: the choice stays in its drop-down list and takes
    // effect when showList next reads it.
    if (!income_.list.empty()) {
        Grid2->setFocus();
        redisplay();
    }
    if (!expense_.list.empty()) {
        Grid3->setFocus();
        redisplay();
    }
}

void Budget::SortBy_Click()
{
    // The same steps serve both choices, as showList reads the sort order and the period together.
    FreqPeriod_Click();
}

void Budget::Help2_Click()
{
    helpShown_ = !helpShown_;
    if (helpShown_) {
        HelpTxt->show();
        HelpTxt->raise();
        Help2->setText(kCloseHelp);
        HelpTxt->setFocus();
        // The text is filled in each time the help is opened, with its line ends reduced to plain
        // newlines.
        HelpTxt->setPlainText(qs(QuickHelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        HelpTxt->hide();
        Help2->setText(kQuickHelp);
    }
}

void Budget::Ptr2_Click()
{
    // One empty list is no obstacle to printing; only when both are empty is there nothing to
    // print.
    if (income_.list.empty() && expense_.list.empty()) {
        ShowMessage(this, QStringLiteral("No data to print."), kHelpTitle);
        InIncDesc->setFocus();
        return;
    }
    const auto report = BeginReport(this, state_, QStringLiteral("budget"));
    if (!report)
        return;
    // Takes the period and the captions as the window shows them now. The trial and the real print
    // are given this same input, so what came out whole in the trial is what goes to paper.
    const StatementInput statement { income_.list, expense_.list, periodDivisor_, Label3->text().toStdString(),
        Label4->text().toStdString() };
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

// Hides the window while the file dialog and the messages are up, and shows it again at the end,
// whichever branch was taken; a return added in between would leave it hidden. A cancelled dialog
// or an empty name saves nothing and shows no message.
void Budget::FilSave_Click()
{
    hide();
    if (income_.list.empty() && expense_.list.empty()) {
        ShowMessage(this, QStringLiteral("No Records to Save"), kHelpTitle);
        budgetChanged_ = false; // nothing that could be lost
    } else if (const auto chosen = askFile(true); chosen && !chosen->name.empty()) {
        // Folder and name are joined as they are, so the folder has to end with its own separator.
        const QString path = qs(chosen->directory + chosen->name);
        BudgetSaveError error;
        if (SaveBudgetFile(path, income_.list, expense_.list, &error)) {
            // Only the name is remembered, without the folder; it is offered in the next file
            // dialog and named in the question before leaving.
            budgetFileName_ = chosen->name;
            // Only a written file clears the mark: after a cancelled or
            // failed save, leaving still asks the question.
            budgetChanged_ = false;
        } else if (error.badName) {
            ShowMessage(this, qs(chosen->name) + QStringLiteral(" Bad filename, must be in the form MYFILE.BGT"),
                QStringLiteral("Saving Error"));
        } else {
            // A good name that could not be written (a read-only or full
            // disk, a missing folder): say which file and why.
            ShowMessage(this, path + QStringLiteral(" could not be saved: ") + error.reason + QLatin1Char('.'),
                QStringLiteral("Saving Error"));
        }
    }
    show();
    InIncDesc->setFocus();
}

// Lets the user pick a budget file. Unlike in FilSave_Click, the window is back before the result
// is dealt with, so OpenFile shows its message over a visible window. After a cancelled dialog the
// budget in memory is simply drawn again.
void Budget::FilOpen_Click()
{
    hide();
    const auto chosen = askFile(false);
    show();
    if (!chosen || chosen->name.empty())
        redisplay();
    else
        OpenFile(chosen->directory, chosen->name);
}

std::optional<ChosenFile> Budget::askFile(bool saving)
{
    // The folder is kept in an object owned outside this window, which therefore has to outlive
    // it; another budget window given the same object starts from the same folder.
    auto chosen = FileInfo::ask(
        this, saving ? FileDialogAction::SaveAs : FileDialogAction::Open, folder_.directory, budgetFileName_);
    // A cancelled dialog leaves no folder chosen: the next one opens in the start folder.
    folder_.directory = chosen ? chosen->directory : std::string();
    return chosen;
}

void Budget::OpenFile(const std::string& directory, const std::string& fileName)
{
    std::optional<BudgetData> data;
    {
        HourGlass hourGlass;
        // Read into a separate object first, so that nothing in the window changes until the whole
        // file has been accepted. The hourglass ends with this block, before any message is shown.
        data = LoadBudgetFile(qs(directory + fileName));
    }
    if (!data) {
        // The budget in memory, its name and its mark stay as they were.
        ShowMessage(this, QStringLiteral("File not found or wrong format. Check Filename and/or Directory"),
            QStringLiteral("Load File"));
        InIncDesc->setFocus();
        return;
    }
    replaceBudget(std::move(*data));
    // Set only after a successful load, so that a failed one cannot attach its name to the budget
    // still in memory.
    budgetFileName_ = fileName;
    redisplay();
}

void Budget::replaceBudget(BudgetData data)
{
    income_.list = std::move(data.income);
    expense_.list = std::move(data.expenses);
    // A record loaded for change belonged to the budget just replaced.
    for (Frame* f : { &income_, &expense_ }) {
        if (f->changing) {
            f->changing.reset();
            setChangeMode(*f, false);
        }
    }
}

// Decides whether the window may close, and empties the budget when the user gives it up. It
// returns false in one case only: there are unsaved records and the user answers Yes.
bool Budget::mayLeave()
{
    if (!budgetChanged_) {
        discard();
        return true;
    }
    if (!income_.list.empty() || !expense_.list.empty()) {
        const QString question = qs(budgetFileName_)
            + QStringLiteral(" file in memory will be erased. Do you want to go back and save it to Disk?.");
        // Yes means going back to save, so it keeps the window open; No gives the records up.
        if (ShowMessage(this, question, QStringLiteral("Changed File in Memory"), MsgButtons::YesNo) == MsgResult::Yes)
            return false;
        discard();
    }
    return true;
}

void Budget::discard()
{
    // With the mark cleared, a further call of mayLeave lets the window go without a question.
    budgetChanged_ = false;
    budgetFileName_.clear();
    income_.list = BudgetList();
    expense_.list = BudgetList();
    for (Frame* f : { &income_, &expense_ }) {
        f->pendingAmount = Money();
        f->pendingPayments = Money();
        f->changing.reset();
    }
    editStarted_ = false;
}

void Budget::ExitBudget_Click()
{
    if (!mayLeave())
        return;
    // Set before close, because closeEvent runs inside that call and would otherwise go through
    // mayLeave a second time.
    leaving_ = true;
    close();
}

void Budget::closeEvent(QCloseEvent* event)
{
    // The frame's close button asks the same question as Exit to Menu.
    if (!leaving_ && !mayLeave()) {
        // Ignoring the event keeps the window open with its records; the menu is not shown and
        // leaving_ stays false, so the next attempt asks again.
        event->ignore();
        return;
    }
    leaving_ = true;
    event->accept();
    if (menu_)
        menu_->show();
}

} // namespace tv
