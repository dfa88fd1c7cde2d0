/*
 * Collects the terms of a mortgage, has them calculated and shows the schedule in a grid, from
 * where it can be printed, graphed or saved as a plan. Leaving a box stores its number in Inputs;
 * currentRequest() gathers Inputs and the other choices, and Calculate() turns them into Result,
 * with LastRequest kept as the request it came from. ClearResults() empties what is shown and sets
 * EditPending, which tells the leave handlers that a box holds unread text, so callers that typed
 * nothing set it back to false. GraphPointCount is zero while there is no result to print or
 * graph.
 */
#include "CdnMort.h"

#include "Controls.h"
#include "WindowConventions.h"
#include "WholeText.h"
#include "DateInput.h"
#include "DaysInYear.h"
#include "Format.h"
#include "GridCommands.h"
#include "Graphics.h"
#include "InputBox.h"
#include "IrfTable.h"
#include "Keyboard.h"
#include "Messages.h"
#include "MortgageExport.h"
#include "MortgagePlan.h"
#include "MortgagePrintout.h"
#include "PayDate.h"
#include "PlanCommands.h"
#include "PrePay.h"
#include "ReportPrinter.h"
#include "TextGridModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tv {

namespace {

// How the three boxes show what they hold.
constexpr NumberForm kPrincipalForm { true, "####,,###.00", 16, "" };
constexpr NumberForm kRateForm { false, "###.000", 14, "%" };
constexpr NumberForm kTermForm { false, "###", 16, "" };
constexpr int kOpeningGridRows = 26; // the heading row included
constexpr char kNoGraphData[] = "No Data to work with. Calculate.";
constexpr char kNoPrintData[] = " No data to Print. Calculate.";
// The captions come in pairs on one button each: the button shows what the next click will do, not
// the present state.
const QString kQuickHelp = QStringLiteral("Quick &Help");
const QString kCloseHelp = QStringLiteral("Close &Help");
const QString kViewDates = QStringLiteral("&View Payment dates");
const QString kViewNumbers = QStringLiteral("&View Payment No.");

// A run of n line breaks leaves n - 1 empty lines, so repeated(4) puts three between the sample
// amount and the sample rate.
QString quickHelpText()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("To change any pre-programmed number, click on yellow box, type in your own, then "
                          "'Calculate'. Results shown in white cells.  Read 'How to Use Programs' for details.")
        + crlf.repeated(2) + QStringLiteral("100,000.00") + crlf.repeated(4) + QStringLiteral("        10")
        + crlf.repeated(4) + QStringLiteral("         25") + crlf.repeated(3)
        + QStringLiteral("Click down arrow to select different compound interest periods.") + crlf
        + QStringLiteral("American = Monthly.  Canadian = Semi-Annual.") + crlf.repeated(2)
        + QStringLiteral("Click down arrow to select different payment frequencies.") + crlf
        + QStringLiteral("Accelerated payments. 26 instead of 12 annual payments at half the monthly principal + "
                         "Interest. Mortgage retired earlier.")
        + crlf.repeated(2) + QStringLiteral("Select option to show all payments or just the annual table.")
        + crlf.repeated(2)
        + QStringLiteral("Click 'View Payment Dates' to show dates, toggles to 'View Payment No.' for numbers.")
        + crlf.repeated(2)
        + QStringLiteral("Click 'Additional Payments'. Type year number, amount of payment. 'OK' accepts all "
                         "changes, 'Erase all' sets all cells to 0. Effects all calculations unless Amortization "
                         "changed or 'Erase all'. Amounts added at start of that year to Principal Payment.")
        + crlf.repeated(2)
        + QStringLiteral("Click 'Days in Year' to change the way interest is computed. Does not apply to Monthly "
                         "payments. Read 'How to use Program' for explanation.")
        + crlf;
}

// The bytes are read as UTF-8, so a currency symbol outside ASCII must be stored that way.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

QLabel* makeLabel(
    QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height)
{
    QLabel* label = AddLabel(parent, name, caption, left, top, width, height);
    label->setWordWrap(true);
    return label;
}

// The colours are fixed to black on white whatever the desktop theme. A label paints no background
// of its own by default, so without the auto fill the white would not show.
QLabel* makeResultField(QWidget* parent, const QString& name, int left, int top)
{
    QLabel* field = AddLabel(parent, name, QString(), left, top, 1650, 330);
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    field->setPalette(palette);
    field->setFrameShape(QFrame::Box);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left, int top)
{
    return AddButton(parent, name, caption, left, top, 1800, 420);
}

// An editable list gets an InputBox as its line edit through InList; hookInputBox() depends on
// that for the rate and the term. The other lists only offer their own entries.
QComboBox* makeList(QWidget* parent, const QString& name, bool editable, int left, int top)
{
    auto* list = AddControl<QComboBox>(parent, name, left, top, 2200, 360);
    if (editable)
        InputBox::InList(list)->setAlignment(Qt::AlignRight);
    else
        MakeDropDown(list);
    return list;
}

} // namespace

// The window has no parent, so it stands on its own and deletes itself on closing. The controls
// are built first because all the steps after that write to them.
CdnMort::CdnMort(AppState& state, QWidget* menu)
    : QWidget(nullptr)
    , state_(state)
    , menu_(menu)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CdnMort"));
    buildControls();

    // Opening: defaults, the yearly table, no dates, empty results.
    EditPending = false;
    // The mode must be set before BuildGridHeader(), which picks the first column's heading from
    // it.
    Mode = TableMode::Yearly;
    BuildGridHeader();
    // Checking a button from code does not send clicked, so Option2_Click does not run here; Mode
    // has to be set separately, as above.
    Option2->setChecked(true);
    ShowDates = false;
    setWindowTitle(QStringLiteral("Mortgage Tables"));

    // The days-in-year choice and the first payment date are the run's: the
    // window starts from the ones last taken.
    DaysChoice = IsDaysChoice(state_.DaysChoice) ? state_.DaysChoice : kDefaultDaysChoice;
    // The date is kept as text in the state; when it does not read as a valid date, today's date
    // is used.
    FirstPayDate = ReadDateText(QString::fromStdString(state_.FirstPayDate));
    if (!FirstPayDate.isValid())
        FirstPayDate = QDate::currentDate();

    // The box texts below are plain literals, and with EditPending false they are not read when a
    // box is left. They must therefore show the same numbers as the defaults of MortInputs, or the
    // first calculation would use values other than those on the screen.
    Inputs = MortInputs {};
    InPrincipal->setText(QStringLiteral("   ") + q(state_.CurrencySymbol) + QStringLiteral("100,000.00"));
    PrincipalLabel->setText(QStringLiteral(" Principal amount of     mortgage."));
    RateLabel->setText(QStringLiteral(" Annual interest           rate(%)"));
    TermLabel->setText(QStringLiteral(" Amortization period     in years."));
    // The items go in before the edit text: the first item added to an empty list becomes current
    // and would overwrite the text.
    InRate->addItems({ QStringLiteral("6 "), QStringLiteral("7 "), QStringLiteral("8 "), QStringLiteral("9 "),
        QStringLiteral("10 ") });
    InRate->setEditText(QStringLiteral("        10.125%"));
    InTerm->addItems({ QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("40") });
    InTerm->setEditText(QStringLiteral("            25"));
    for (const std::string& text : CompoundingTexts())
        Comperiod->addItem(q(text));
    for (const std::string& text : FrequencyTexts())
        FreqPmt->addItem(q(text));
    Comperiod->setCurrentIndex(0);
    FreqPmt->setCurrentIndex(0);

    // Saving and opening a plan call back into this window, so the plan is put together at the
    // moment of saving.
    PlanCommands::Attach(this,
        { QStringLiteral("mortgage plan"), QString::fromLatin1(kMortgagePlanSuffix), QStringLiteral("mortgage.mtg"),
            [this] { return WriteMortgagePlan(currentPlan()); },
            [this](std::string_view text) { return openPlan(text); } });
}

CdnMort::~CdnMort() = default;

// Takes its values from currentRequest(), so a saved plan holds what a calculation at this moment
// would use. The days choice is stored as chosen, not as the option derived from it, and the count
// of extra payments is left out because openPlan() counts them again.
MortgagePlan CdnMort::currentPlan() const
{
    const MortgageRequest request = currentRequest();
    MortgagePlan plan;
    plan.inputs = request.inputs;
    plan.compounding = request.compounding;
    plan.frequency = request.frequency;
    plan.daysChoice = DaysChoice;
    plan.mode = request.mode;
    plan.showDates = request.showDates;
    plan.firstPayDate = request.firstPayDate;
    plan.extras = request.extras;
    return plan;
}

// The text is read completely before anything is changed: when it is no valid plan, the method
// returns false and the window keeps its present values.
bool CdnMort::openPlan(std::string_view text)
{
    const std::optional<MortgagePlan> plan = ReadMortgagePlan(text);
    if (!plan)
        return false;
    // Every value goes where the window's own handlers put it, and each box
    // shows what is stored as it does after an entry.
    Inputs = plan->inputs;
    InPrincipal->setText(q(ShowNumber(Inputs.principal, kPrincipalForm, state_.CurrencySymbol)));
    InRate->setEditText(q(ShowNumber(Inputs.rate, kRateForm, state_.CurrencySymbol)));
    InTerm->setEditText(q(ShowNumber(Inputs.years, kTermForm, state_.CurrencySymbol)));
    // The enum value serves as the list index, so the order of the enum must match the order of
    // CompoundingTexts(), from which the list was filled; the same holds for FrequencyTexts().
    // Setting an index from code does not send activated, so the handlers stay quiet.
    Comperiod->setCurrentIndex(static_cast<int>(plan->compounding));
    FreqPmt->setCurrentIndex(static_cast<int>(plan->frequency));
    // Goes through the same check as a choice made in the dialog: a value outside the known
    // choices leaves the present one standing.
    takeDaysChoice(plan->daysChoice);
    Mode = plan->mode;
    (plan->mode == TableMode::EveryPayment ? Option1 : Option2)->setChecked(true);
    takeFirstPayDate(plan->firstPayDate);
    ShowDates = plan->showDates;
    DateNumber->setText(plan->showDates ? kViewNumbers : kViewDates);
    ExtraPaymentsTable = plan->extras;
    // As the additional-payments window counts them when closed with OK.
    ExtraPayCount = ExtraPaymentsTable.nonZeroYears(static_cast<int>(std::nearbyint(Inputs.years.toDouble())));
    ClearResults();
    // ClearResults() has just set this to true, but the boxes already show what Inputs holds, so
    // there is nothing for the leave handlers to read.
    EditPending = false;
    return true;
}

void CdnMort::buildControls()
{
    SetTwipsGeometry(this, 0, 0, 12300, 8100);

    PrincipalLabel = makeLabel(this, QStringLiteral("Label11"), {}, 120, 90, 2200, 480);
    RateLabel = makeLabel(this, QStringLiteral("Label12"), {}, 2520, 90, 2200, 480);
    TermLabel = makeLabel(this, QStringLiteral("Label13"), {}, 4920, 90, 2200, 480);
    QLabel* compoundingLabel = makeLabel(this, QStringLiteral("Label8"),
        QStringLiteral(" Interest compounding  periods per year."), 7320, 90, 2200, 480);
    QLabel* frequencyLabel = makeLabel(
        this, QStringLiteral("Label5"), QStringLiteral(" Frequency and type    of each payment."), 9720, 90, 2200, 480);

    InPrincipal = AddControl<InputBox>(this, QStringLiteral("InPrincipal"), 120, 600, 2200, 360);
    InPrincipal->setAlignment(Qt::AlignRight);
    InRate = makeList(this, QStringLiteral("InRate"), true, 2520, 600);
    InTerm = makeList(this, QStringLiteral("InTerm"), true, 4920, 600);
    Comperiod = makeList(this, QStringLiteral("Comperiod"), false, 7320, 600);
    FreqPmt = makeList(this, QStringLiteral("FreqPmt"), false, 9720, 600);

    const int labelsTop = 1080;
    const int fieldsTop = 1590;
    // Each row ties a caption to its result field, and target points at the member that receives
    // the new label. Adding a result means a row here and its name in the field lists of
    // ClearResults() and Calculate().
    const struct {
        const char* label;
        const char* caption;
        const char* field;
        QLabel** target;
    } results[] = {
        { "Label1", " Days     in year.", "InDays", &InDays },
        { "Label2", " Interest rate   factor.", "PeriodicR", &PeriodicR },
        { "Label6", " No. of payments  each year.", "NumPmtsYear", &NumPmtsYear },
        { "Label10", " Principal+Interest   payment.", "InMonthPI", &InMonthPI },
        { "Label4", " No. of years to    final payment.", "EndMortYear", &EndMortYear },
        { "Label7", " Total paid over   life of mortgage.", "AllPayments", &AllPayments },
        { "Label9", " Total interest      savings.", "TotSavd", &TotSavd },
    };
    // Fields are 1650 wide at steps of 1720, a gap of 70. The seventh starts at 120 + 6 * 1720 =
    // 10440 and ends at 12090, just inside the window's 12300, so an eighth would not fit.
    int left = 120;
    for (const auto& r : results) {
        QLabel* caption
            = makeLabel(this, QString::fromLatin1(r.label), QString::fromLatin1(r.caption), left, labelsTop, 1650, 480);
        *r.target = makeResultField(this, QString::fromLatin1(r.field), left, fieldsTop);
        caption->setBuddy(*r.target);
        left += 1720;
    }

    // The headings start empty; BuildGridHeader() fills them once the mode is known.
    GridModel = new TextGridModel(QStringList(kGridColumns, QString()), this);
    GridModel->setAlignment(0, Qt::AlignCenter);
    for (int c = 1; c < kGridColumns; ++c)
        GridModel->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    Grid4 = new QTableView(this);
    Grid4->setObjectName(QStringLiteral("Grid4"));
    Grid4->setModel(GridModel);
    Grid4->setItemDelegate(new TextGridDelegate(Grid4));
    Grid4->verticalHeader()->hide();
    // The first cell stays current; a highlighted heading turns bold and no longer fits.
    Grid4->horizontalHeader()->setHighlightSections(false);
    Grid4->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid4->verticalHeader()->setDefaultSectionSize(Twips(255));
    Grid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid4->setWordWrap(false);
    SetTwipsGeometry(Grid4, 120, 2040, 12000, 4500);
    // The schedule is asked for when a command needs it, so it is the one on display then and not
    // the one from the time of attaching.
    GridCommands::Attach(
        Grid4, [this] { return shownSchedule(); }, QStringLiteral("mortgage-schedule.csv"));

    TxtBox = new QPlainTextEdit(this);
    TxtBox->setObjectName(QStringLiteral("TxtBox"));
    TxtBox->setReadOnly(true);
    TxtBox->hide();
    // The help box takes exactly the place of the grid. The two are swapped by hiding one and
    // showing the other, in Help4_Click() and closeHelp().
    SetTwipsGeometry(TxtBox, 120, 2040, 12000, 4500);

    const int row1 = 6660;
    const int row2 = 7170;
    Calc4 = makeButton(this, QStringLiteral("Calc4"), QStringLiteral("&Calculate"), 120, row1);
    Help4 = makeButton(this, QStringLiteral("Help4"), kQuickHelp, 2040, row1);
    Ptr3 = makeButton(this, QStringLiteral("Ptr3"), QStringLiteral(" To &Printer"), 3960, row1);
    Graphs = makeButton(this, QStringLiteral("Graphs"), QStringLiteral("&Show Graph"), 5880, row1);
    AddPrePay = makeButton(this, QStringLiteral("AddPrePay"), QStringLiteral("&Additional Payments"), 120, row2);
    DateNumber = makeButton(this, QStringLiteral("DateNumber"), kViewDates, 2040, row2);
    ShowIRF = makeButton(this, QStringLiteral("ShowIRF"), QStringLiteral("Days in year"), 3960, row2);
    ExitButt = makeButton(this, QStringLiteral("ExitButt"), QStringLiteral("E&xit to Menu"), 5880, row2);

    Frame1 = AddControl<QGroupBox>(
        this, QStringLiteral("Frame1"), 7920, 6600, 4200, 1000, QStringLiteral(" Show Payments."));
    // The option buttons are children of the frame: their positions count from its corner, and
    // sharing a parent is what makes them exclude each other.
    Option1 = AddControl<QRadioButton>(Frame1, QStringLiteral("Option1"), 240, 420, 1600, 360, QStringLiteral(" All "));
    Option2
        = AddControl<QRadioButton>(Frame1, QStringLiteral("Option2"), 2160, 420, 1800, 360, QStringLiteral(" Annual "));

    hookInputBox(InPrincipal, KeyFilter::Decimal, InRate, &CdnMort::InPrincipal_LostFocus);
    // The cast holds only because makeList() was called with editable set and so put an InputBox
    // into the list. The term box takes digits only, while the principal and the rate also take
    // decimals.
    hookInputBox(static_cast<InputBox*>(InRate->lineEdit()), KeyFilter::Decimal, InTerm, &CdnMort::InRate_LostFocus);
    hookInputBox(static_cast<InputBox*>(InTerm->lineEdit()), KeyFilter::Digit, Comperiod, &CdnMort::InTerm_LostFocus);
    connect(InRate, &QComboBox::activated, this, &CdnMort::InRate_Click);
    connect(InTerm, &QComboBox::activated, this, &CdnMort::InTerm_Click);
    hookChoiceList(Comperiod, FreqPmt);
    hookChoiceList(FreqPmt, Calc4);

    // The help text takes no typing: Enter leads to the first box, other keys only beep. Going
    // there does not close the help.
    OnKeyPress(TxtBox, [this](int& key) {
        if (key == KeyEnter)
            InPrincipal->setFocus();
        else
            Beep();
        key = 0;
    });

    connect(Option1, &QRadioButton::clicked, this, &CdnMort::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &CdnMort::Option2_Click);
    connect(Calc4, &QPushButton::clicked, this, &CdnMort::Calc4_Click);
    connect(Help4, &QPushButton::clicked, this, &CdnMort::Help4_Click);
    connect(Ptr3, &QPushButton::clicked, this, &CdnMort::Ptr3_Click);
    connect(Graphs, &QPushButton::clicked, this, &CdnMort::Graphs_Click);
    connect(ExitButt, &QPushButton::clicked, this, &CdnMort::ExitButt_Click);
    OnQuitKey(this, [this] { PressCommand(ExitButt); });
    connect(AddPrePay, &QPushButton::clicked, this, &CdnMort::AddPrePay_Click);
    connect(DateNumber, &QPushButton::clicked, this, &CdnMort::DateNumber_Click);
    connect(ShowIRF, &QPushButton::clicked, this, &CdnMort::ShowIRF_Click);

    // Keyboard and screen reader: each box tied to its label; Tab follows the
    // Enter chain, then the commands, the table mode and the schedule.
    PrincipalLabel->setBuddy(InPrincipal);
    RateLabel->setBuddy(InRate);
    TermLabel->setBuddy(InTerm);
    compoundingLabel->setBuddy(Comperiod);
    frequencyLabel->setBuddy(FreqPmt);
    Grid4->setAccessibleName(QStringLiteral("Amortization schedule"));
    TxtBox->setAccessibleName(QStringLiteral("Quick Help"));
    TabLeaves(Grid4);
    TabLeaves(TxtBox);
    SetTabOrder({ InPrincipal, InRate, InTerm, Comperiod, FreqPmt, Calc4, Help4, Ptr3, Graphs, AddPrePay, DateNumber,
        ShowIRF, ExitButt, Option1, Option2, Grid4, TxtBox });
}

// Sets up one step of the Enter chain: next is where Enter leads, and leave is the handler that
// turns the box's text into a number.
void CdnMort::hookInputBox(InputBox* box, KeyFilter filter, QWidget* next, void (CdnMort::*leave)())
{
    box->setFilter(filter);
    box->setTypeOver(true);
    box->setNext(next);
    // The first key of a new entry replaces the shown value and clears the results;
    // so does the Delete key, which edits the value in place.
    box->onEditing([this] { return EditPending; });
    box->onStartEdit([this] { ClearResults(); });
    box->onLeave([this, leave] { (this->*leave)(); });
}

// A new choice makes the shown figures out of date, so it clears them. Enter moves on without
// clearing; another key beeps and clears as well.
void CdnMort::hookChoiceList(QComboBox* list, QWidget* next)
{
    connect(list, &QComboBox::activated, this, [this] { ClearResults(); });
    OnKeyPress(list, [this, next](int& key) {
        if (key == KeyEnter) {
            next->setFocus();
        } else {
            Beep();
            ClearResults();
        }
        key = 0;
    });
}

void CdnMort::BuildGridHeader()
{
    GridModel->setEmptyRows(kOpeningGridRows - 1);
    // One entry for each grid column, and five headings below for the columns after the first:
    // both must be extended if kGridColumns grows. The widths come to 1650, 1650, 1750 and three
    // times 1800, 10450 twips in all, which fits the grid's 12000.
    static constexpr int growth[] = { 550, 550, 650, 700, 700, 700 };
    // A grid column starts 1100 twips wide, as in the extra-payments grid: the
    // widest heading ("  Payment   No.  Year") needs that in the program font.
    for (int c = 0; c < kGridColumns; ++c)
        Grid4->setColumnWidth(c, Twips(1100 + growth[c]));
    Grid4->horizontalHeader()->setFixedHeight(Twips(510));
    GridModel->setHeading(
        0, Mode == TableMode::EveryPayment ? QStringLiteral("  Payment   No.  Year") : QStringLiteral(" Year Number"));
    const QString headings[] = { QStringLiteral("Interest Payment"), QStringLiteral("Principal Payment"),
        QStringLiteral("Remaining Balance"), QStringLiteral("Cumulative Interest"),
        QStringLiteral("Cumulative Principal") };
    for (int c = 1; c < kGridColumns; ++c)
        GridModel->setHeading(c, headings[c - 1]);
    GridCommands::PlaceCursor(Grid4, GridModel->index(0, 0));
}

// Result and LastRequest are left as they are; what marks them as out of date is the emptied grid
// and the zero in GraphPointCount.
void CdnMort::ClearResults()
{
    for (QLabel* field : { InDays, PeriodicR, NumPmtsYear, InMonthPI, EndMortYear, AllPayments, TotSavd })
        field->clear();
    EditPending = true;
    // The help text stays until it is closed; the grid behind it is cleared then.
    if (HelpShown)
        return;
    if (!TxtBox->document()->isEmpty())
        TxtBox->clear();
    GridModel->clearCells();
    GridCommands::PlaceCursor(Grid4, GridModel->index(0, 0));
    // Zero makes the print and graph buttons answer with a message. This line is not reached while
    // the help is open, but both buttons are disabled then.
    GraphPointCount = 0;
}

void CdnMort::closeHelp()
{
    // Must come before ClearResults(), which otherwise stops at its help check and leaves the old
    // rows in the grid and the text in the help box.
    HelpShown = false;
    ClearResults();
    Help4->setText(kQuickHelp);
    Ptr3->setEnabled(true);
    Graphs->setEnabled(true);
    TxtBox->hide();
    Grid4->show();
    EditPending = false;
}

void CdnMort::showWrongEntry()
{
    ShowMessage(this, QString::fromLatin1(kWrongEntryMessage), QStringLiteral("Help"));
}

// An entry that cannot be read shows a message and leaves the last good value in Inputs. The box
// is then written from Inputs in either case, so it returns to that value: with 100,000 stored, a
// bad entry brings 100,000.00 back.
void CdnMort::InPrincipal_LostFocus()
{
    if (!EditPending)
        return;
    EditPending = false;
    if (const auto value = CaptureNumber(InPrincipal->text().toStdString(), state_.CurrencySymbol))
        Inputs.principal = *value;
    else
        showWrongEntry();
    InPrincipal->setText(q(ShowNumber(Inputs.principal, kPrincipalForm, state_.CurrencySymbol)));
}

// Also reads a rate picked from the list, since InRate_Click() marks it as pending through
// ClearResults().
void CdnMort::InRate_LostFocus()
{
    if (!EditPending)
        return;
    EditPending = false;
    if (const auto value = CaptureNumber(InRate->currentText().toStdString(), state_.CurrencySymbol))
        Inputs.rate = *value;
    else
        showWrongEntry();
    InRate->setEditText(q(ShowNumber(Inputs.rate, kRateForm, state_.CurrencySymbol)));
}

void CdnMort::InTerm_LostFocus()
{
    const std::string text = InTerm->currentText().toStdString();
    // Written as a negated comparison so that a value which compares false, as a floating-point
    // NaN does, counts as over the limit too.
    const bool capped = !(ReadBoxNumber(text, state_.CurrencySymbol) <= kMaxMortgageYears);
    if (capped) {
        ShowMessage(this, QString::fromLatin1(kYearsLimitMessage), QStringLiteral("Help"));
        InTerm->setEditText(QStringLiteral("40"));
    }
    // The limit is checked before this test, so a term over it is corrected even when no entry is
    // pending. Typing 45 brings the message, stores kMaxMortgageYears and shows that in the box.
    if (!EditPending && !capped)
        return;
    EditPending = false;
    if (capped)
        Inputs.years = Money::fromWhole(kMaxMortgageYears);
    else if (const auto value = CaptureNumber(text, state_.CurrencySymbol))
        Inputs.years = *value;
    InTerm->setEditText(q(ShowNumber(Inputs.years, kTermForm, state_.CurrencySymbol)));
}

void CdnMort::InRate_Click()
{
    ClearResults();
}

void CdnMort::InTerm_Click()
{
    // A new period from the list starts the extra payments afresh; a typed one keeps them.
    ExtraPaymentsTable = ExtraPayments {};
    ClearResults();
}

void CdnMort::Option1_Click()
{
    Mode = TableMode::EveryPayment;
    ClearResults();
    // ClearResults() marks an entry as pending, but changing the mode types nothing into a box, so
    // the mark is taken back. The first column's heading follows the new mode at the next
    // calculation.
    EditPending = false;
}

void CdnMort::Option2_Click()
{
    Mode = TableMode::Yearly;
    ClearResults();
    EditPending = false;
}

void CdnMort::DateNumber_Click()
{
    ClearResults();
    if (!ShowDates) {
        DateNumber->setText(kViewNumbers);
        ShowDates = true;
        // Closing the dialog without a date still switches to dates; the schedule then starts from
        // the date held before.
        if (const std::optional<QDate> date = DateInput::ask(this, FirstPayDate))
            takeFirstPayDate(*date);
    } else {
        DateNumber->setText(kViewDates);
        ShowDates = false;
    }
    EditPending = false;
}

void CdnMort::ShowIRF_Click()
{
    if (const std::optional<int> choice = IrfTable::ask(this, DaysChoice))
        takeDaysChoice(*choice);
}

// Writes the choice to the window and to the shared state, so that the next mortgage window opens
// with it. An unknown choice changes neither.
void CdnMort::takeDaysChoice(int choice)
{
    if (!IsDaysChoice(choice))
        return;
    DaysChoice = choice;
    state_.DaysChoice = static_cast<std::int16_t>(choice);
}

void CdnMort::takeFirstPayDate(const QDate& date)
{
    if (!date.isValid())
        return;
    FirstPayDate = date;
    // The constructor reads this text back with ReadDateText(), so the two formats must agree.
    state_.FirstPayDate = ShortDateText(date).toStdString();
}

void CdnMort::AddPrePay_Click()
{
    ClearResults();
    EditPending = false;
    // Rounds to whole years; in the default rounding mode a half goes to the even number, so 24.5
    // gives 24. openPlan() rounds the same way, which keeps the two counts alike.
    const int years = static_cast<int>(std::nearbyint(Inputs.years.toDouble()));
    const PrePayAnswer answer = PrePay::ask(this, years, ExtraPaymentsTable);
    ExtraPaymentsTable = answer.extras;
    // Without a count in the answer the earlier one stays in force.
    if (answer.count)
        ExtraPayCount = *answer.count;
}

PlainTable CdnMort::shownSchedule() const
{
    // After any change the grid is empty: so is what leaves it.
    if (GridModel->cellText(1, 0).isEmpty())
        return ScheduleTable(MortgageResult {}, currentRequest());
    // Uses the request that produced Result, not the present one: a new days-in-year choice, for
    // example, does not clear the grid, and the table must match the rows shown.
    return ScheduleTable(Result, LastRequest);
}

// The one place where the window's settings become a calculation request. It reads Inputs and not
// the boxes, so an entry counts only after its leave handler has stored it. A list text that
// matches no known choice is taken as monthly.
MortgageRequest CdnMort::currentRequest() const
{
    MortgageRequest request;
    request.inputs = Inputs;
    request.compounding = CompoundingOf(Comperiod->currentText().toStdString()).value_or(Compounding::Monthly);
    request.frequency = PaymentFrequencyOf(FreqPmt->currentText().toStdString()).value_or(PaymentFrequency::Monthly);
    request.mode = Mode;
    request.showDates = ShowDates;
    request.firstPayDate = FirstPayDate;
    request.days = DaysOptionOf(DaysChoice);
    request.extras = ExtraPaymentsTable;
    request.extraPayCount = ExtraPayCount;
    return request;
}

void CdnMort::showResultFields(const MortgageResult& result)
{
    ShowWholeText(InDays, q(result.InDays));
    ShowWholeText(PeriodicR, q(result.PeriodicR));
    ShowWholeText(NumPmtsYear, q(result.NumPmtsYear));
    ShowWholeText(InMonthPI, q(result.InMonthPI));
    ShowWholeText(EndMortYear, q(result.EndMortYear));
    ShowWholeText(AllPayments, q(result.AllPayments));
    ShowWholeText(TotSavd, q(result.TotSavd));
}

void CdnMort::Calculate()
{
    // Held in an optional so that it can be ended before the message box opens, and not only when
    // the method returns.
    std::optional<HourGlass> hourGlass(std::in_place);
    for (QLabel* field : { InDays, PeriodicR, NumPmtsYear, InMonthPI, EndMortYear, AllPayments, TotSavd })
        field->clear();
    GraphPointCount = 0;

    LastRequest = currentRequest();
    Result = CalculateMortgage(LastRequest, state_.CurrencySymbol);
    if (Result.fault != CalcFault::None) {
        // No figure of a failed run stays on the screen or reaches the printout.
        const CalcFault fault = Result.fault;
        // The empty result would wipe out the fault as well. It is carried over because the
        // message below and Ptr3_Click() still test it.
        Result = MortgageResult {};
        Result.fault = fault;
        GridModel->clearCells();
        hourGlass.reset();
        ShowMessage(this,
            QString::fromLatin1(Result.fault == CalcFault::YearsLimit ? kYearsLimitMessage : kWrongEntryMessage),
            QStringLiteral("Help"));
        return;
    }
    showResultFields(Result);
    // The cells are formatted as the grid draws them: only the rows in view.
    // The rows are replaced in place, so the headings are not laid out again.
    const auto grid
        = std::make_shared<const ScheduleGrid>(BuildScheduleGrid(Result, LastRequest, state_.CurrencySymbol));
    GridModel->setHeading(0, grid->heading0);
    // Both functions share ownership of the grid, so it lives as long as the model holds either of
    // them. The grid counts its heading as row 0, hence the added one: the first row of the model
    // is grid row 1.
    GridModel->replaceRows({ grid->rowCount, [grid](int row, int column) { return grid->cell(row + 1, column); },
        [grid](int column) { return grid->widestTexts(column); } });
    WidenColumnsToContents(Grid4);
    // Set only after a successful run; from here on printing and graphing are possible.
    GraphPointCount = Result.graphPointCount;
    GridCommands::PlaceCursor(Grid4, GridModel->index(0, 0));
    Grid4->scrollTo(GridModel->index(0, 0));
}

void CdnMort::Calc4_Click()
{
    // closeHelp() clears the results itself, so either way Calculate() starts from an empty
    // display.
    if (HelpShown)
        closeHelp();
    else
        ClearResults();
    EditPending = false;
    Calculate();
    InPrincipal->setFocus();
}

void CdnMort::Help4_Click()
{
    if (HelpShown) {
        closeHelp();
        return;
    }
    // From now on ClearResults() empties only the result fields and leaves the help text and the
    // hidden rows alone. The results do not survive the help: closeHelp() clears them.
    HelpShown = true;
    Help4->setText(kCloseHelp);
    Ptr3->setEnabled(false);
    Graphs->setEnabled(false);
    Grid4->hide();
    PaintFixed(TxtBox, QPalette::Base, QColor(0, 255, 255));
    TxtBox->setPlainText(quickHelpText());
    TxtBox->show();
    TxtBox->setFocus();
}

void CdnMort::Ptr3_Click()
{
    if (GraphPointCount == 0) {
        ShowMessage(this, QString::fromLatin1(kNoPrintData), QStringLiteral("Help"));
        InPrincipal->setFocus();
        return;
    }
    // Without a report the method ends before the new calculation, so the figures on the screen
    // stay untouched.
    const auto report = BeginReport(this, state_, QStringLiteral("mortgage"));
    if (!report)
        return;
    // The figures are worked out again, so the printout matches the inputs;
    // a run that fails prints nothing.
    Calculate();
    if (Result.fault != CalcFault::None || GraphPointCount == 0)
        return;
    // The one in Calculate() ended with that call, so the printing needs its own.
    HourGlass hourGlass;
    // Works on the device owned by report, which is declared earlier and so outlives it.
    Printout out(*report->device);
    PrintMortgageTable(out, state_, report->header, LastRequest, Result);
}

void CdnMort::Graphs_Click()
{
    if (GraphPointCount == 0) {
        ShowMessage(this, QString::fromLatin1(kNoGraphData), QStringLiteral("Advisory"));
        InPrincipal->setFocus();
        return;
    }
    GraphData graph { GraphSource::Mortgage, kMortgageGraphTitle, 0, {} };
    // Built from Result and the request behind it, so the bars match the schedule on display even
    // if a setting has changed since. The first argument tells whether the balance column has a
    // row for each payment or for each year.
    graph.points = BuildYearlyBalanceSeries(LastRequest.mode == TableMode::EveryPayment, BalanceColumn(Result),
        Result.frequency.paymentsPerYear, Result.yearsToFinal, LastRequest.inputs.principal, GraphPointCount);
    graph.pointCount = GraphPointCount;
    // The graph window gets this window as its opener and shows it again on closing; until then it
    // is only hidden and keeps its values.
    hide();
    OpenGraphics(state_, std::move(graph), this);
}

void CdnMort::ExitButt_Click()
{
    close();
}

void CdnMort::closeEvent(QCloseEvent* event)
{
    // Leaving by the frame is leaving by the exit button. The window's
    // tables go with it (it is deleted on close).
    if (!leaving_) {
        // Makes the menu come back once: a further close event is just accepted.
        leaving_ = true;
        if (menu_)
            menu_->show();
    }
    event->accept();
}

} // namespace tv
