/*
 * Runs the mortgage window: gathers the inputs, calculates a schedule and hands it to the grid,
 * the export, the printer and the graph. currentPlan collects the choices, currentRequest adds the
 * count of additional payments, and calculate keeps that request and its result together as
 * lastRequest_ and result_, the pair the outputs read. clearResults leaves that pair in memory but
 * empties the grid and sets graphPointCount_ to 0, so those two tell whether results may be used.
 * It also sets editPending_, which commands put back to false once they are done.
 */
#include "MortgageWindow.h"

#include "WindowPlacement.h"
#include "Controls.h"
#include "WindowConventions.h"
#include "WholeText.h"
#include "FirstPaymentDateDialog.h"
#include "DaysInYear.h"
#include "Format.h"
#include "GridCommands.h"
#include "GraphWindow.h"
#include "InputBox.h"
#include "MortgageBoxes.h"
#include "DaysInYearDialog.h"
#include "Keyboard.h"
#include "Messages.h"
#include "MortgageExport.h"
#include "MortgageFigures.h"
#include "MortgageHelp.h"
#include "QuickHelpPanel.h"
#include "MortgagePlan.h"
#include "MortgagePrintout.h"
#include "PayDate.h"
#include "MortgageCompareCommand.h"
#include "MortgageGoalCommand.h"
#include "PlanCommands.h"
#include "ExtraPaymentsDialog.h"
#include "PrintCommands.h"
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

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tv {

namespace {

// How the three boxes show what they hold.
constexpr int kOpeningGridRows = 26; // the heading row included
constexpr char kNoGraphData[] = "No Data to work with. Calculate.";
constexpr char kNoPrintData[] = " No data to Print. Calculate.";
// The caption names what a click switches to, not what is shown now: while payment numbers are
// shown it offers dates.
const QString kViewDates = QStringLiteral("&View Payment dates");
const QString kViewNumbers = QStringLiteral("&View Payment No.");

// The text is taken as UTF-8, which matters for currency symbols outside ASCII.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// A label does not paint its own background by default, so the white of the palette shows only
// with autoFillBackground on.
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

// An editable list gets an InputBox as its entry field, which buildControls and openPlan later
// fetch with InputBox::OfFocus; a list that is not editable offers its fixed choices only.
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

// The controls are built first, since everything after them writes to the widgets. Values the run
// remembers come from state_, the others start from fixed defaults.
MortgageWindow::MortgageWindow(AppState& state, QWidget* menu)
    : QWidget(nullptr)
    , state_(state)
    , menu_(menu)
{
    // Closing destroys the window, so it must live on the heap, and a pointer to it is dead after
    // the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CdnMort"));
    buildControls();

    // Opening: defaults, the yearly table, no dates, empty results.
    editPending_ = false;
    // Set before buildGridHeader, which words the heading of column 0 by the table mode.
    mode_ = TableMode::Yearly;
    buildGridHeader();
    perPaymentOption->setChecked(true);
    showDates_ = false;
    setWindowTitle(QStringLiteral("Mortgage Tables"));

    // The days-in-year choice and the first payment date are the run's: the
    // window starts from the ones last taken.
    daysChoice_ = IsDaysChoice(state_.daysChoice) ? state_.daysChoice : kDefaultDaysChoice;
    // A stored text that does not read as a date falls back to today. The fallback stays in this
    // window; state_ changes only through takeFirstPayDate.
    firstPayDate_ = ReadDateText(QString::fromStdString(state_.firstPayDate));
    if (!firstPayDate_.isValid())
        firstPayDate_ = QDate::currentDate();

    // The values and the opening texts are set separately: the texts below are literals, not made
    // from inputs_. Whoever changes a default has to look at both.
    inputs_ = MortgageInputs {};
    principalBox->setText(QStringLiteral("   ") + q(state_.currencySymbol) + QStringLiteral("100,000.00"));
    principalLabel->setText(QStringLiteral(" Principal amount of     mortgage."));
    rateLabel->setText(QStringLiteral(" Annual interest           rate(%)"));
    termLabel->setText(QStringLiteral(" Amortization period     in years."));
    rateList->addItems({ QStringLiteral("6 "), QStringLiteral("7 "), QStringLiteral("8 "), QStringLiteral("9 "),
        QStringLiteral("10 ") });
    rateList->setEditText(QStringLiteral("        10.125%"));
    termList->addItems({ QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("40") });
    termList->setEditText(QStringLiteral("            25"));
    for (const std::string& text : CompoundingTexts())
        compoundingList->addItem(q(text));
    for (const std::string& text : FrequencyTexts())
        frequencyList->addItem(q(text));
    compoundingList->setCurrentIndex(0);
    frequencyList->setCurrentIndex(0);

    // Saving reads the window at the moment of the command through currentPlan; opening goes
    // through openPlan, whose false reports a text that is no plan.
    PlanCommands::Attach(this,
        { QStringLiteral("mortgage plan"), QString::fromLatin1(kMortgagePlanSuffix), QStringLiteral("mortgage.mtg"),
            [this] { return WriteMortgagePlan(currentPlan()); },
            [this](std::string_view text) { return openPlan(text); } });
    AttachMortgageGoals(this, state_);
    AttachMortgageComparison(this, state_);
    FitWhenBuilt(this);
}

MortgageWindow::~MortgageWindow() = default;

// Numbers come from inputs_, which the boxes keep, while the two lists are read by their text. A
// text that names no known choice counts as monthly, so the plan is always complete.
MortgagePlan MortgageWindow::currentPlan() const
{
    MortgagePlan plan;
    plan.inputs = inputs_;
    plan.compounding = CompoundingOf(compoundingList->currentText().toStdString()).value_or(Compounding::Monthly);
    plan.frequency = PaymentFrequencyOf(frequencyList->currentText().toStdString()).value_or(PaymentFrequency::Monthly);
    plan.daysChoice = daysChoice_;
    plan.mode = mode_;
    plan.showDates = showDates_;
    plan.firstPayDate = firstPayDate_;
    plan.extras = extraPayments_;
    return plan;
}

// The text is read in full before anything is touched, so a text that cannot be read leaves the
// window as it was.
bool MortgageWindow::openPlan(std::string_view text)
{
    const std::optional<MortgagePlan> plan = ReadMortgagePlan(text);
    if (!plan)
        return false;
    // Every value goes where the window's own handlers put it, and each box
    // shows what is stored as it does after an entry.
    inputs_ = plan->inputs;
    // The boxes are bound to the members of inputs_ by hookInputBox, so the assignment above
    // reaches them, but they redraw only when told to.
    for (InputBox* box : { principalBox, InputBox::OfFocus(rateList), InputBox::OfFocus(termList) })
        box->showNumber();
    // The enum value serves as list index here, while currentPlan goes by text. CompoundingTexts
    // and FrequencyTexts must therefore keep the order of their enums. Setting an index from code
    // does not emit activated, so the handlers of the lists do not run.
    compoundingList->setCurrentIndex(static_cast<int>(plan->compounding));
    frequencyList->setCurrentIndex(static_cast<int>(plan->frequency));
    // This also writes state_, so the choice of an opened plan becomes the one later windows start
    // from; the first payment date below does the same.
    takeDaysChoice(plan->daysChoice);
    // setChecked does not emit clicked, so neither option handler runs and the mode has to be
    // stored by hand.
    mode_ = plan->mode;
    (plan->mode == TableMode::EveryPayment ? yearlyOption : perPaymentOption)->setChecked(true);
    takeFirstPayDate(plan->firstPayDate);
    showDates_ = plan->showDates;
    firstDateButton->setText(plan->showDates ? kViewNumbers : kViewDates);
    extraPayments_ = plan->extras;
    // As the additional-payments window counts them when closed with OK.
    extraPayCount_ = RequestOf(*plan).extraPayCount;
    // Comes after the mode and the date display are stored, because the emptied grid is headed
    // from both.
    clearResults();
    editPending_ = false;
    return true;
}

// Creates the widgets first and connects them afterwards, as the hooks and the tab order take
// pointers to widgets that must exist by then. Positions and sizes are in twips.
void MortgageWindow::buildControls()
{
    SetTwipsGeometry(this, 0, 0, 12300, 8100);

    principalLabel = AddWrappedLabel(this, QStringLiteral("Label11"), {}, 120, 90, 2200, 480);
    rateLabel = AddWrappedLabel(this, QStringLiteral("Label12"), {}, 2520, 90, 2200, 480);
    termLabel = AddWrappedLabel(this, QStringLiteral("Label13"), {}, 4920, 90, 2200, 480);
    QLabel* compoundingLabel = AddWrappedLabel(this, QStringLiteral("Label8"),
        QStringLiteral(" Interest compounding  periods per year."), 7320, 90, 2200, 480);
    QLabel* frequencyLabel = AddWrappedLabel(
        this, QStringLiteral("Label5"), QStringLiteral(" Frequency and type    of each payment."), 9720, 90, 2200, 480);

    principalBox = AddControl<InputBox>(this, QStringLiteral("InPrincipal"), 120, 600, 2200, 360);
    principalBox->setAlignment(Qt::AlignRight);
    rateList = makeList(this, QStringLiteral("InRate"), true, 2520, 600);
    termList = makeList(this, QStringLiteral("InTerm"), true, 4920, 600);
    compoundingList = makeList(this, QStringLiteral("Comperiod"), false, 7320, 600);
    frequencyList = makeList(this, QStringLiteral("FreqPmt"), false, 9720, 600);

    const int labelsTop = 1080;
    const int fieldsTop = 1590;
    // Each entry carries the address of the member that receives its field, so one loop creates
    // the pairs and fills the members.
    const struct {
        const char* label;
        const char* caption;
        const char* field;
        QLabel** target;
    } results[] = {
        { "Label1", " Days     in year.", "InDays", &daysInYearField },
        { "Label2", " Interest rate   factor.", "PeriodicR", &rateFactorField },
        { "Label6", " No. of payments  each year.", "NumPmtsYear", &paymentsPerYearField },
        { "Label10", " Principal+Interest   payment.", "InMonthPI", &paymentField },
        { "Label4", " No. of years to    final payment.", "EndMortYear", &yearsToFinalField },
        { "Label7", " Total paid over   life of mortgage.", "AllPayments", &totalPaidField },
        { "Label9", " Total interest      savings.", "TotSavd", &interestSavedField },
    };
    int left = 120;
    for (const auto& r : results) {
        QLabel* caption = AddWrappedLabel(
            this, QString::fromLatin1(r.label), QString::fromLatin1(r.caption), left, labelsTop, 1650, 480);
        *r.target = makeResultField(this, QString::fromLatin1(r.field), left, fieldsTop);
        caption->setBuddy(*r.target);
        // Fields are 1650 wide and start 1720 apart, leaving gaps of 70. The seventh starts at 120
        // + 6 * 1720 = 10440 and ends at 12090, inside the window's 12300.
        left += 1720;
    }

    gridModel_ = new TextGridModel(QStringList(kGridColumns, QString()), this);
    gridModel_->setAlignment(0, Qt::AlignCenter);
    for (int c = 1; c < kGridColumns; ++c)
        gridModel_->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    scheduleGrid = new TextGridView(this);
    scheduleGrid->setObjectName(QStringLiteral("Grid4"));
    ShowTextGrid(scheduleGrid, gridModel_);
    scheduleGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    scheduleGrid->verticalHeader()->setDefaultSectionSize(Twips(this, 255));
    scheduleGrid->setWordWrap(false);
    SetTwipsGeometry(scheduleGrid, 120, 2040, 12000, 4500);
    // The schedule is asked for at each command, not stored, so a copy or export follows what the
    // grid holds then.
    GridCommands::Attach(
        scheduleGrid, [this] { return shownSchedule(); }, QStringLiteral("mortgage-schedule.csv"));

    help_ = new QuickHelpPanel(this, QStringLiteral("TxtBox"), [] { return MortgageQuickHelp(); });
    help_->standInPlaceOf(scheduleGrid);
    help_->setBackground(QColor(0, 255, 255));

    // Buttons are 1800 wide and start 1920 apart, which leaves 120 between neighbours; the second
    // row lines up under the first.
    const int row1 = 6660;
    const int row2 = 7170;
    calculateButton = makeButton(this, QStringLiteral("Calc4"), QStringLiteral("&Calculate"), 120, row1);
    helpButton = makeButton(this, QStringLiteral("Help4"), QString(), 2040, row1);
    printButton = makeButton(this, QStringLiteral("Ptr3"), QStringLiteral(" To &Printer"), 3960, row1);
    graphButton = makeButton(this, QStringLiteral("Graphs"), QStringLiteral("&Show Graph"), 5880, row1);
    extraPaymentsButton
        = makeButton(this, QStringLiteral("AddPrePay"), QStringLiteral("&Additional Payments"), 120, row2);
    firstDateButton = makeButton(this, QStringLiteral("DateNumber"), kViewDates, 2040, row2);
    daysInYearButton = makeButton(this, QStringLiteral("ShowIRF"), QStringLiteral("Days in year"), 3960, row2);
    exitButton = makeButton(this, QStringLiteral("ExitButt"), QStringLiteral("E&xit to Menu"), 5880, row2);

    tableModeFrame = AddControl<QGroupBox>(
        this, QStringLiteral("Frame1"), 7920, 6600, 4200, 1000, QStringLiteral(" Show Payments."));
    // The member names and captions differ: yearlyOption reads All and selects EveryPayment,
    // perPaymentOption reads Annual and selects Yearly. Go by the caption and the handler when
    // changing either.
    yearlyOption = AddControl<QRadioButton>(
        tableModeFrame, QStringLiteral("Option1"), 240, 420, 1600, 360, QStringLiteral(" All "));
    perPaymentOption = AddControl<QRadioButton>(
        tableModeFrame, QStringLiteral("Option2"), 2160, 420, 1800, 360, QStringLiteral(" Annual "));

    // The widget passed as next makes up the Enter chain: principal, rate, term, compounding,
    // frequency, Calculate. The last argument is the member the box keeps its number in.
    hookInputBox(principalBox, KeyFilter::Decimal, rateList, kPrincipalRule, inputs_.principal);
    hookInputBox(InputBox::OfFocus(rateList), KeyFilter::Decimal, termList, kRateRule, inputs_.rate);
    hookInputBox(InputBox::OfFocus(termList), KeyFilter::Digit, compoundingList, kTermRule, inputs_.years);
    // The signal activated comes only from a choice by the user, so filling the lists or opening a
    // plan does not clear results or drop additional payments.
    connect(rateList, &QComboBox::activated, this, &MortgageWindow::onRateClicked);
    connect(termList, &QComboBox::activated, this, &MortgageWindow::onTermClicked);
    hookChoiceList(compoundingList, frequencyList);
    hookChoiceList(frequencyList, calculateButton);

    // Closing the help clears the results it stood over.
    help_->toggledBy(helpButton, { printButton, graphButton });
    help_->enterGoesTo(principalBox);
    // While the help is shown clearResults leaves the grid alone, so the clearing is completed
    // here. No entry is under way afterwards, hence the reset of editPending_.
    help_->onClosed([this] {
        clearResults();
        editPending_ = false;
    });

    connect(yearlyOption, &QRadioButton::clicked, this, &MortgageWindow::onYearlyChosen);
    connect(perPaymentOption, &QRadioButton::clicked, this, &MortgageWindow::onPerPaymentChosen);
    connect(calculateButton, &QPushButton::clicked, this, &MortgageWindow::onCalculate);
    PrintCommands::Attach(this, printButton, [this](PrintRoute route) { print(route); });
    connect(graphButton, &QPushButton::clicked, this, &MortgageWindow::onShowGraph);
    connect(exitButton, &QPushButton::clicked, this, &MortgageWindow::onExit);
    // The quit key goes through the exit button, so both ways out share one path.
    OnQuitKey(this, [this] { PressCommand(exitButton); });
    connect(extraPaymentsButton, &QPushButton::clicked, this, &MortgageWindow::onExtraPayments);
    connect(firstDateButton, &QPushButton::clicked, this, &MortgageWindow::onFirstPaymentDate);
    connect(daysInYearButton, &QPushButton::clicked, this, &MortgageWindow::onDaysInYear);

    // Keyboard and screen reader: each box tied to its label; Tab follows the
    // Enter chain, then the commands, the table mode and the schedule.
    principalLabel->setBuddy(principalBox);
    rateLabel->setBuddy(rateList);
    termLabel->setBuddy(termList);
    compoundingLabel->setBuddy(compoundingList);
    frequencyLabel->setBuddy(frequencyList);
    scheduleGrid->setAccessibleName(QStringLiteral("Amortization schedule"));
    TabLeaves(scheduleGrid);
    SetTabOrder({ principalBox, rateList, termList, compoundingList, frequencyList, calculateButton, helpButton,
        printButton, graphButton, extraPaymentsButton, firstDateButton, daysInYearButton, exitButton, yearlyOption,
        perPaymentOption, scheduleGrid, help_->textBox() });
}

// Binds a box to one number of inputs_ for as long as the box lives. The value is held by
// reference, so inputs_ may be assigned to but its members must stay where they are; editPending_
// is likewise one flag shared by the three boxes.
void MortgageWindow::hookInputBox(InputBox* box, KeyFilter filter, QWidget* next, const NumberRule& rule, Money& value)
{
    box->setFilter(filter);
    box->setTypeOver(true);
    box->setNext(next);
    // The first key of a new entry replaces the shown value and clears the results;
    // so does the Delete key, which edits the value in place. Clearing the
    // results (a choice, a command) marks an entry under way for every box.
    box->shareEditing(editPending_);
    box->onStartEdit([this] { clearResults(); });
    box->holdNumber(rule, state_.currencySymbol, value);
}

// Enter moves on to the next control; another key beeps and clears the results, though the choice
// itself has not changed. The key is set to 0 in both cases. The widget next is captured as a
// pointer and must live as long as the list.
void MortgageWindow::hookChoiceList(QComboBox* list, QWidget* next)
{
    connect(list, &QComboBox::activated, this, [this] { clearResults(); });
    OnKeyPress(list, [this, next](int& key) {
        if (key == KeyEnter) {
            next->setFocus();
        } else {
            Beep();
            clearResults();
        }
        key = 0;
    });
}

// Sets up the empty grid. The heading row counts among the 26 opening rows, so 25 are left for
// cells.
void MortgageWindow::buildGridHeader()
{
    gridModel_->setEmptyRows(kOpeningGridRows - 1);
    // One entry per column is needed here, added to the base width: column 0 becomes 1100 + 550 =
    // 1650 twips, the last 1100 + 700 = 1800. The headings below have one entry fewer, since
    // showGridHeading words column 0.
    static constexpr int growth[] = { 550, 550, 650, 700, 700, 700 };
    // A grid column starts 1100 twips wide, as in the extra-payments grid: the
    // widest heading ("  Payment   No.  Year") needs that in the program font.
    for (int c = 0; c < kGridColumns; ++c)
        scheduleGrid->setColumnWidth(c, Twips(this, 1100 + growth[c]));
    scheduleGrid->horizontalHeader()->setFixedHeight(Twips(this, 510));
    showGridHeading(false);
    const QString headings[] = { QStringLiteral("Interest Payment"), QStringLiteral("Principal Payment"),
        QStringLiteral("Remaining Balance"), QStringLiteral("Cumulative Interest"),
        QStringLiteral("Cumulative Principal") };
    for (int c = 1; c < kGridColumns; ++c)
        gridModel_->setHeading(c, headings[c - 1]);
    GridCommands::PlaceCursor(scheduleGrid, gridModel_->index(0, 0));
}

// Withdraws the shown results after a change of input. result_ and lastRequest_ keep the last run;
// the empty grid and the zero graphPointCount_ are what stop it from being exported, printed or
// graphed.
void MortgageWindow::clearResults()
{
    for (QLabel* field : { daysInYearField, rateFactorField, paymentsPerYearField, paymentField, yearsToFinalField,
             totalPaidField, interestSavedField })
        field->clear();
    // Set before the early return, so that an entry is marked as under way with the help up too. A
    // caller that starts no entry resets it after this call, not before.
    editPending_ = true;
    // The help text stays until it is closed; the grid behind it is cleared then.
    if (help_->isShown())
        return;
    gridModel_->clearCells();
    showGridHeading(false);
    GridCommands::PlaceCursor(scheduleGrid, gridModel_->index(0, 0));
    graphPointCount_ = 0;
}

void MortgageWindow::showGridHeading(bool holdsTable)
{
    // Every path that fills or empties the grid heads it from here, so the
    // heading never outlives the table mode or date display it was made for.
    gridModel_->setHeading(0, GridHeading0(mode_, showDates_, holdsTable));
}

void MortgageWindow::onRateClicked()
{
    clearResults();
}

// The signal reports choosing from the list even when the same period is picked again, so that too
// drops the payments.
void MortgageWindow::onTermClicked()
{
    // A new period from the list starts the extra payments afresh; a typed one keeps them.
    extraPayments_ = ExtraPayments {};
    clearResults();
}

// The mode is stored before clearing, since clearResults heads the emptied grid by it.
void MortgageWindow::onYearlyChosen()
{
    mode_ = TableMode::EveryPayment;
    clearResults();
    editPending_ = false;
}

void MortgageWindow::onPerPaymentChosen()
{
    mode_ = TableMode::Yearly;
    clearResults();
    editPending_ = false;
}

// Switches between payment numbers and dates, and asks for a date only when dates are switched on.
// Cancelling the question keeps the earlier date and leaves the dates on.
void MortgageWindow::onFirstPaymentDate()
{
    showDates_ = !showDates_;
    firstDateButton->setText(showDates_ ? kViewNumbers : kViewDates);
    // Cleared after the choice changed, so the emptied grid is headed for it.
    clearResults();
    if (showDates_) {
        if (const std::optional<QDate> date = FirstPaymentDateDialog::ask(this, firstPayDate_))
            takeFirstPayDate(*date);
    }
    editPending_ = false;
}

// An empty answer means no choice was made, and the present one stays.
void MortgageWindow::onDaysInYear()
{
    if (const std::optional<int> choice = DaysInYearDialog::ask(this, daysChoice_))
        takeDaysChoice(*choice);
}

// Keeps the window's choice and the run's in step. A number that is no valid choice is ignored, so
// neither copy changes and the narrowing to 16 bits sees only accepted values.
void MortgageWindow::takeDaysChoice(int choice)
{
    if (!IsDaysChoice(choice))
        return;
    daysChoice_ = choice;
    state_.daysChoice = static_cast<std::int16_t>(choice);
}

// An invalid date is ignored and the earlier one stays in both places. state_ holds the date as
// short text, which the constructor of the next window reads back.
void MortgageWindow::takeFirstPayDate(const QDate& date)
{
    if (!date.isValid())
        return;
    firstPayDate_ = date;
    state_.firstPayDate = ShortDateText(date).toStdString();
}

// The results go before the dialog opens, so they are gone even if the payments come back
// unchanged.
void MortgageWindow::onExtraPayments()
{
    clearResults();
    editPending_ = false;
    const ExtraPaymentsAnswer answer = ExtraPaymentsDialog::ask(this, TermYears(currentPlan()), extraPayments_);
    extraPayments_ = answer.extras;
    // Without a count in the answer the earlier count stays; currentRequest uses this count
    // instead of the one derived from the plan.
    if (answer.count)
        extraPayCount_ = *answer.count;
}

// Gives the copy and export commands their table. An empty cell stands for an empty grid: result_
// may still hold the last run then, so an empty result is passed in its place.
PlainTable MortgageWindow::shownSchedule() const
{
    // After any change the grid is empty: so is what leaves it.
    if (gridModel_->cellText(1, 0).isEmpty())
        return ScheduleTable(MortgageResult {}, currentRequest());
    return ScheduleTable(result_, lastRequest_);
}

MortgageRequest MortgageWindow::currentRequest() const
{
    MortgageRequest request = RequestOf(currentPlan());
    // The additional payments as their window last counted them (closed
    // without OK it keeps its count).
    request.extraPayCount = extraPayCount_;
    return request;
}

// Reached only after a run without a fault, so a failed calculation leaves the fields blank.
void MortgageWindow::showResultFields(const MortgageResult& result)
{
    const MortgageFigureTexts texts = FigureTexts(result, state_.currencySymbol);
    ShowWholeText(daysInYearField, q(texts.daysInYear));
    ShowWholeText(rateFactorField, q(texts.rateFactor));
    ShowWholeText(paymentsPerYearField, q(texts.paymentsPerYear));
    ShowWholeText(paymentField, q(texts.payment));
    ShowWholeText(yearsToFinalField, q(texts.yearsToFinal));
    ShowWholeText(totalPaidField, q(texts.totalPaid));
    ShowWholeText(interestSavedField, q(texts.interestSaved));
}

// Works out the schedule from the present inputs and shows it. onCalculate and print both come
// through here; callers that need to know the outcome look at result_.fault and graphPointCount_.
void MortgageWindow::calculate()
{
    // Kept in an optional so that it can be ended early, before a fault message waits for the
    // user.
    std::optional<HourGlass> hourGlass(std::in_place);
    for (QLabel* field : { daysInYearField, rateFactorField, paymentsPerYearField, paymentField, yearsToFinalField,
             totalPaidField, interestSavedField })
        field->clear();
    // Stays 0 until the run has succeeded, so after a fault there is nothing to print or graph.
    graphPointCount_ = 0;

    // Stored, not passed on, because the outputs need the request that belongs to result_, even if
    // a choice changes later.
    lastRequest_ = currentRequest();
    CalculateMortgage(lastRequest_, result_);
    if (result_.fault != CalcFault::None) {
        // No figure of a failed run stays on the screen or reaches the printout.
        const CalcFault fault = result_.fault;
        result_ = MortgageResult {};
        result_.fault = fault;
        gridModel_->clearCells();
        showGridHeading(false);
        hourGlass.reset();
        ShowMessage(this, QString::fromLatin1(FaultMessage(result_.fault)), QStringLiteral("Help"));
        return;
    }
    showResultFields(result_);
    // The cells are formatted as the grid draws them: only the rows in view.
    // The rows are replaced in place, so the headings are not laid out again.
    // The grid is rebuilt in its own storage; nothing draws from it before
    // the rows are replaced.
    if (!grid_)
        grid_ = std::make_shared<ScheduleGrid>();
    BuildScheduleGrid(*grid_, result_, lastRequest_, state_.currencySymbol);
    // The model's functions each hold a share of the grid, so it outlives the reads they make. Row
    // 0 of the grid is not a cell row for the model, whose row 0 shows grid row 1, row 24 grid row
    // 25.
    const std::shared_ptr<const ScheduleGrid> grid = grid_;
    showGridHeading(true);
    gridModel_->replaceRows({ grid->rowCount, [grid](int row, int column) { return grid->cell(row + 1, column); },
        [grid](int column) { return grid->widestTexts(column); } });
    // The widths follow the contents, so this waits until the new rows are in.
    WidenColumnsToContents(scheduleGrid);
    graphPointCount_ = result_.graphPointCount;
    GridCommands::PlaceCursor(scheduleGrid, gridModel_->index(0, 0));
    scheduleGrid->scrollTo(gridModel_->index(0, 0));
}

// Clearing marks an entry as under way, so the flag is reset before the run; the focus then
// returns to the principal, ready for the next entry.
void MortgageWindow::onCalculate()
{
    // Calculating while the help is up puts the grid back for the results.
    help_->close();
    clearResults();
    editPending_ = false;
    calculate();
    principalBox->setFocus();
}

// Prints only when results stand, tested through graphPointCount_. The route says which way the
// print job goes.
void MortgageWindow::print(PrintRoute route)
{
    if (graphPointCount_ == 0) {
        ShowMessage(this, QString::fromLatin1(kNoPrintData), QStringLiteral("Help"));
        principalBox->setFocus();
        return;
    }
    const auto report
        = BeginReport(this, state_, { QStringLiteral("mortgage"), QString::fromLatin1(kMortgageTableTitle) }, route);
    // No report means no print job; the results on the screen stay as they are.
    if (!report)
        return;
    // The figures are worked out again, so the printout matches the inputs;
    // a run that fails prints nothing.
    calculate();
    if (result_.fault != CalcFault::None || graphPointCount_ == 0)
        return;
    // The one in calculate ended with that call, so the printing needs its own. The report must
    // outlive the printout, which draws on its device.
    HourGlass hourGlass;
    Printout out(*report->device);
    PrintMortgageTable(out, state_, report->header, lastRequest_, result_);
}

// Builds the graph from the last run, taking the principal from lastRequest_ so that it belongs to
// the same run as the balances.
void MortgageWindow::onShowGraph()
{
    if (graphPointCount_ == 0) {
        ShowMessage(this, QString::fromLatin1(kNoGraphData), QStringLiteral("Advisory"));
        principalBox->setFocus();
        return;
    }
    GraphData graph { GraphSource::Mortgage, kMortgageGraphTitle, 0, {} };
    graph.points = BuildYearlyBalanceSeries(lastRequest_.mode == TableMode::EveryPayment, BalanceColumn(result_),
        result_.frequency.paymentsPerYear, result_.yearsToFinal, lastRequest_.inputs.principal, graphPointCount_);
    graph.pointCount = graphPointCount_;
    // Hidden, not closed: closing would delete this window, which is passed on to the graph
    // window.
    hide();
    OpenGraphWindow(state_, std::move(graph), this);
}

void MortgageWindow::onExit()
{
    close();
}

// Shows the menu again once, however often a close arrives: leaving_ is set on the first and
// blocks the rest.
void MortgageWindow::closeEvent(QCloseEvent* event)
{
    // Leaving by the frame is leaving by the exit button. The window's
    // tables go with it (it is deleted on close).
    if (!leaving_) {
        leaving_ = true;
        if (menu_)
            menu_->show();
    }
    event->accept();
}

} // namespace tv
