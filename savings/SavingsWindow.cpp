/*
 * Runs the savings planner: entries go into inputs_, a calculation turns those into table_, and
 * the grid, graph, printout and export draw on table_. The boxes hold on to the fields of inputs_,
 * so code that sets a field has to redraw its box afterwards. Starting an entry empties the
 * results, so that old figures do not stand beside new inputs; while the help covers the grid this
 * waits until the help is closed. clearResults also marks an entry as under way, and callers that
 * are not starting one take the mark back.
 */
#include "SavingsWindow.h"

#include "WindowPlacement.h"
#include "WithinYearCalculator.h"
#include "Controls.h"
#include "WholeText.h"
#include "Keyboard.h"
#include "WindowConventions.h"
#include "GrowthGraph.h"
#include "GraphWindow.h"
#include "GridCommands.h"
#include "GrowthExport.h"
#include "GrowthGrid.h"
#include "InputBox.h"
#include "SavingsBoxes.h"
#include "InputRules.h"
#include "GrowthReport.h"
#include "Messages.h"
#include "PlanCommands.h"
#include "PrintCommands.h"
#include "SavingsCompareCommand.h"
#include "SavingsGoalCommand.h"
#include "ReportPrinter.h"
#include "SavingsHelp.h"
#include "QuickHelpPanel.h"
#include "SavingsPlan.h"
#include "TextGridModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <utility>
#include <vector>

namespace tv {

namespace {

const QString kCaption = QStringLiteral("Investment Growth Calculations");
constexpr int kDefaultColumnTwips = 1000;
// Added to kDefaultColumnTwips: the first column starts 1000 + 300 = 1300 twips wide, and the four
// listed here take 8610 of the grid's 9000.
constexpr int kExtraColumnTwips[kGrowthGridColumns] = { 300, 1400, 1400, 1510 };

// Layout in twips.
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 2220;
constexpr int kBoxLeft = 2400;
constexpr int kBoxWidth = 2100;
constexpr int kBoxHeight = 345;
constexpr int kGridLeft = 4620;
constexpr int kGridTop = 120;
constexpr int kGridWidth = 9000;
constexpr int kGridHeight = 8040;
// The grid ends at 120 + 8040 = 8160, which leaves 180 twips above the buttons.
constexpr int kButtonTop = 8340;

struct BoxLayout {
    const char* name;
    const char* label;
    Money SavingsInputs::*field;
    // Lists with fewer than six entries are filled up with nullptr, which the constructor skips.
    const char* entries[6];
};
// Indexed by the Box enum and read side by side with kSavingsBoxRules and kHelpLineOfInput, so all
// of these must keep the same order.
constexpr BoxLayout kBoxes[] = {
    { "InLumpInv", " Amount of  Lump Sum       Invested at Start.", &SavingsInputs::lumpSum,
        { "10000", "15000", "20000", "25000", "30000", "35000" } },
    { "InInvest", " Annual Amount Invested   each Year.", &SavingsInputs::annualAmount,
        { "1000", "1500", "2000", "2500", "3000", "3500" } },
    { "InIncrRate", " Increase the annual         Investment rate(%) by", &SavingsInputs::increase,
        { "3", "4", "5", "6", "7", nullptr } },
    { "InRate", " Annual Interest/Growth     Rate (%).", &SavingsInputs::rate,
        { "10", "12.5", "15", "17.5", "20", nullptr } },
    { "inInflatRate", " Adjust for Annual             Inflation Rate (%).", &SavingsInputs::inflation,
        { "3", "4", "5", "6", "7", nullptr } },
    { "InTerm", " Time in Years.", &SavingsInputs::years, { "5", "10", "15", "20", "25", "30" } },
};

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The lump sum is wider at the start, before it is first left.
constexpr NumberForm kLumpSumAtStart { true, "###,,###.00", 16, "" };
constexpr NumberForm kInvestAtStart { true, "###,,###.00", 13, "" };

QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    return AddButton(parent, QString::fromLatin1(name), caption, left, top, width, 450);
}

} // namespace

// The order of building matters: the help text must stand in place with its font before the boxes
// are placed against it, and the boxes must have their rules and fields before load fills them.
SavingsWindow::SavingsWindow(AppState& state, QWidget* menu)
    : state_(state)
    , menu_(menu)
{
    setObjectName(QStringLiteral("CalcInpt"));
    // Closing destroys the window, so nothing may use it after the close has been handled.
    setAttribute(Qt::WA_DeleteOnClose);
    SetTwipsGeometry(this, 0, 0, kGridLeft + kGridWidth + 120, kButtonTop + 600);
    setFixedSize(size());

    // Padded right-aligned texts and the help's columns line up only in a fixed pitch.
    // A set size keeps the help's lines, and so the boxes level with them, inside the window.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    fixed = GrownFont(this, fixed);

    QStringList headings;
    for (const char* heading : kGrowthGridHeadings)
        headings.append(QString::fromLatin1(heading));
    gridModel_ = new TextGridModel(headings, this);
    // Blanks in the headings break them over the heading row's lines.
    gridModel_->setHeadingAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    gridModel_->setAlignment(0, Qt::AlignCenter);
    for (int column = 1; column < kGrowthGridColumns; ++column)
        gridModel_->setAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    growthGrid = AddControl<QTableView>(this, QStringLiteral("Grid1"), kGridLeft, kGridTop, kGridWidth, kGridHeight);
    ShowTextGrid(growthGrid, gridModel_);
    GridCommands::Attach(
        growthGrid,
        // Results are cleared by any change: then nothing leaves the grid.
        [this] { return GrowthPlainTable(table_); }, QStringLiteral("savings.csv"));

    help_ = new QuickHelpPanel(
        this, QStringLiteral("TxtBox"), [this] { return SavingsQuickHelp(state_.currencySymbol); });
    help_->standInPlaceOf(growthGrid);
    help_->setFixedPitch(fixed);

    for (int i = 0; i < BoxCount; ++i) {
        const BoxLayout& layout = kBoxes[i];
        auto* label = new QLabel(QString::fromLatin1(layout.label), this);
        label->setObjectName(QString::fromLatin1(layout.name) + QStringLiteral("Label"));
        label->setWordWrap(true);
        labels_[i] = label;

        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(layout.name));
        InputBox::InList(box);
        box->setFont(fixed);
        for (const char* entry : layout.entries)
            if (entry)
                box->addItem(QString::fromLatin1(entry));
        boxes_[i] = box;
    }
    placeInputsLevelWithHelp();

    calculatorLabel
        = new QLabel(QStringLiteral(" Calculate for Amounts       Invested throughout         each:"), this);
    calculatorLabel->setObjectName(QStringLiteral("SmalSavLabel"));
    calculatorLabel->setWordWrap(true);
    // Reads the years box's final geometry, so it has to come after placeInputsLevelWithHelp.
    const int belowInputs = boxes_[YearsBox]->geometry().bottom() + Twips(this, 360);
    calculatorLabel->setGeometry(Twips(this, kLabelLeft), belowInputs, Twips(this, kLabelWidth), Twips(this, 720));
    calculatorButton = commandButton(this, "SmalSav", QStringLiteral("&Year"), 0, 0, kBoxWidth);
    calculatorButton->move(Twips(this, kBoxLeft), belowInputs + Twips(this, 120));

    // Each step leaves 2700 - 2520 = 180 twips between two buttons, and the fifth ends at 120 + 4
    // * 2700 + 2520 = 13440, inside the window's 13740.
    constexpr int kButtonWidth = 2520;
    constexpr int kButtonStep = 2700;
    calculateButton = commandButton(this, "Calc", QStringLiteral("&Calculate"), kLabelLeft, kButtonTop, kButtonWidth);
    graphButton = commandButton(
        this, "Graphs", QStringLiteral("&Show Graph"), kLabelLeft + kButtonStep, kButtonTop, kButtonWidth);
    printButton = commandButton(
        this, "Prt", QStringLiteral("To &Printer"), kLabelLeft + 2 * kButtonStep, kButtonTop, kButtonWidth);
    helpButton = commandButton(this, "Help1", QString(), kLabelLeft + 3 * kButtonStep, kButtonTop, kButtonWidth);
    exitButton = commandButton(
        this, "ExitButton", QStringLiteral("E&xit to Menu"), kLabelLeft + 4 * kButtonStep, kButtonTop, kButtonWidth);

    // Keyboard and screen reader: each box tied to its label; Tab follows the
    // Enter chain, then the commands and the results.
    for (int i = 0; i < BoxCount; ++i)
        labels_[i]->setBuddy(boxes_[i]);
    calculatorLabel->setBuddy(calculatorButton);
    growthGrid->setAccessibleName(QStringLiteral("Growth by year"));
    TabLeaves(growthGrid);
    SetTabOrder({ boxes_[LumpSumBox], boxes_[InvestmentBox], boxes_[IncreaseBox], boxes_[RateBox], boxes_[InflationBox],
        boxes_[YearsBox], calculateButton, calculatorButton, graphButton, printButton, helpButton, exitButton,
        growthGrid, help_->textBox() });

    for (int i = 0; i < BoxCount; ++i) {
        const auto box = static_cast<Box>(i);
        QComboBox* control = boxes_[i];
        // activated comes from the user's choice in the list, not from setEditText, so filling the
        // boxes in code clears nothing by this route.
        connect(control, &QComboBox::activated, this, [this] { clearResults(); });
        auto* line = static_cast<InputBox*>(control->lineEdit());
        // A negative increase or inflation starts with its minus sign.
        line->setFilter(box == YearsBox                     ? KeyFilter::Digit
                : box == IncreaseBox || box == InflationBox ? KeyFilter::SignedDecimal
                                                            : KeyFilter::Decimal);
        line->setTypeOver(true);
        // The years box is the last: boxes_[box + 1] would run past the array there, so Enter goes
        // on to Calculate.
        line->setNext(box == YearsBox ? static_cast<QWidget*>(calculateButton) : boxes_[box + 1]);
        // The first key of an entry (or the Delete key) clears the results.
        line->shareEditing(editPending_);
        line->onStartEdit([this] { clearResults(); });
        // The box is tied to its own field of inputs_, under the rule of the same index. Assigning
        // to inputs_ keeps the fields where they are, so the ties last through load and openPlan.
        line->holdNumber(kSavingsBoxRules[box], state_.currencySymbol, inputs_.*kBoxes[box].field);
    }
    // Closing the help clears the results it stood over.
    help_->toggledBy(helpButton, { printButton, graphButton });
    help_->enterGoesTo(boxes_[LumpSumBox]);
    help_->onClosed([this] {
        clearResults();
        editPending_ = false;
    });

    connect(calculateButton, &QPushButton::clicked, this, &SavingsWindow::onCalculate);
    connect(graphButton, &QPushButton::clicked, this, &SavingsWindow::onShowGraph);
    PrintCommands::Attach(this, printButton, [this](PrintRoute route) { print(route); });
    connect(calculatorButton, &QPushButton::clicked, this, &SavingsWindow::onWithinYearCalculator);
    connect(exitButton, &QPushButton::clicked, this, &SavingsWindow::onExit);
    OnQuitKey(this, [this] { PressCommand(exitButton); });

    // Saving writes inputs_, not the texts in the boxes, so the file holds the values last stored.
    PlanCommands::Attach(this,
        { QStringLiteral("savings plan"), QString::fromLatin1(kSavingsPlanSuffix), QStringLiteral("savings.svp"),
            [this] { return WriteSavingsPlan({ inputs_ }); },
            [this](std::string_view text) { return openPlan(text); } });
    AttachSavingsGoals(this, state_);
    AttachSavingsComparison(this, state_);

    load();
    // The planner opens in its first box, as the others do.
    boxes_[LumpSumBox]->setFocus();
    FitWhenBuilt(this);
}

// The text is read completely before anything changes, so a refused one leaves the inputs, boxes
// and results as they were. An accepted one replaces all six inputs and drops the results, which
// belonged to the old ones.
bool SavingsWindow::openPlan(std::string_view text)
{
    const std::optional<SavingsPlan> plan = ReadSavingsPlan(text);
    if (!plan)
        return false;
    inputs_ = plan->inputs;
    for (int i = 0; i < BoxCount; ++i)
        showInput(static_cast<Box>(i));
    clearResults();
    editPending_ = false;
    return true;
}

// Each box stands level with its value in the first worked example of the
// quick help, so that the help reads as a filled-in window.
void SavingsWindow::placeInputsLevelWithHelp()
{
    const QPlainTextEdit* help = help_->textBox();
    const QFontMetrics metrics(help->font());
    const int lineHeight = metrics.lineSpacing();
    const int firstLine = help->y() + help->frameWidth() + static_cast<int>(help->document()->documentMargin());
    const int boxHeight = Twips(this, kBoxHeight);
    for (int i = 0; i < BoxCount; ++i) {
        const int middle = firstLine + kHelpLineOfInput[i] * lineHeight + lineHeight / 2;
        boxes_[i]->setGeometry(Twips(this, kBoxLeft), middle - boxHeight / 2, Twips(this, kBoxWidth), boxHeight);
        const int labelHeight = 3 * QFontMetrics(labels_[i]->font()).lineSpacing();
        labels_[i]->setGeometry(
            Twips(this, kLabelLeft), middle - labelHeight / 2, Twips(this, kLabelWidth), labelHeight);
    }
}

// Puts the window in its starting state: 1,000.00 a year at 20% for 25 years, with no lump sum,
// increase or inflation, the same case as the first worked example. It calculates nothing, so the
// grid stays empty.
void SavingsWindow::load()
{
    inputs_ = {};
    table_ = {};
    editPending_ = false;
    setWindowTitle(kCaption);
    setupGrid();

    inputs_.lumpSum = Money();
    inputs_.annualAmount = Money::fromWhole(1000);
    inputs_.rate = Money::fromWhole(20);
    inputs_.years = Money::fromWhole(25);
    inputs_.inflation = Money();
    inputs_.increase = Money();
    const std::string& symbol = state_.currencySymbol;
    // The first two boxes get their text directly, in their start forms; showInput would go by the
    // number rule the box holds.
    boxes_[LumpSumBox]->setEditText(qs(ShowNumber(inputs_.lumpSum, kLumpSumAtStart, symbol)));
    boxes_[InvestmentBox]->setEditText(qs(ShowNumber(inputs_.annualAmount, kInvestAtStart, symbol)));
    for (const Box box : { RateBox, YearsBox, InflationBox, IncreaseBox })
        showInput(box);
}

void SavingsWindow::setupGrid()
{
    gridModel_->setEmptyRows(GrowthGridRows(0));
    growthGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    growthGrid->horizontalHeader()->setFixedHeight(Twips(this, 560));
    // Fixed stops the user from dragging the columns; setColumnWidth still works.
    growthGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < kGrowthGridColumns; ++column)
        growthGrid->setColumnWidth(column, Twips(this, kDefaultColumnTwips + kExtraColumnTwips[column]));
    GridCommands::PlaceCursor(growthGrid, gridModel_->index(0, 0));
}

void SavingsWindow::emptyGrid()
{
    gridModel_->clearCells();
    GridCommands::PlaceCursor(growthGrid, gridModel_->index(0, 0));
}

// The flag is set even when the help stops the rest. Outside an entry the caller sets it back to
// false, as onCalculate and openPlan do; left true, the next key would add to a box's text in
// place of typing over it.
void SavingsWindow::clearResults()
{
    editPending_ = true;
    // While the help is up the results wait behind it; closing it clears them.
    if (help_->isShown())
        return;
    emptyGrid();
    table_ = {};
}

// showNumber takes no value: the box reads the field it was tied to by holdNumber, so inputs_ must
// be set first.
void SavingsWindow::showInput(Box box)
{
    InputBox::OfFocus(boxes_[box])->showNumber();
}

// Changes the text only; inputs_ keeps its old value until the caller stores the new one.
void SavingsWindow::showValue(Box box, Money value)
{
    boxes_[box]->setEditText(qs(ShowNumber(value, kSavingsBoxRules[box].form, state_.currencySymbol)));
}

void SavingsWindow::onCalculate()
{
    // Calculating while the help is up puts the grid back for the results.
    help_->close();
    // Comes after the help is closed, since clearResults leaves the grid and table_ alone while
    // the help is shown.
    clearResults();
    editPending_ = false;

    // A refused or failed run leaves the grid empty at the size of the term.
    gridModel_->setEmptyRows(GrowthGridRows(WholeYears(inputs_.years)));
    GridCommands::PlaceCursor(growthGrid, gridModel_->index(0, 0));

    // After the calculation, or its message, the next entry starts in the first box.
    boxes_[LumpSumBox]->setFocus();
    GrowthResult result = CalculateGrowth(inputs_);
    if (result.outcome != GrowthOutcome::Calculated) {
        // The years limit is titled with the window's caption.
        ShowMessage(this, QString::fromLatin1(OutcomeMessage(result.outcome)),
            result.outcome == GrowthOutcome::OverYearLimit ? kCaption : QStringLiteral("Help"));
        return;
    }

    // Moved in before the grid is built, because the grid is made from table_ and result.table
    // must not be used after the move.
    table_ = std::move(result.table);
    // The cells are formatted as the grid draws them.
    const auto grid = std::make_shared<const GrowthGrid>(table_, state_.currencySymbol);
    // The functions hold the shared grid, so it lives as long as the model keeps them, after this
    // method has returned.
    gridModel_->setRows(
        { grid->rowCount(), [grid](int row, int column) { return QString::fromStdString(grid->cell(row, column)); },
            [grid](int column) {
                std::vector<QString> texts;
                for (const std::string& text : grid->widestTexts(column))
                    texts.push_back(QString::fromStdString(text));
                return texts;
            } });
    WidenColumnsToContents(growthGrid);
    GridCommands::PlaceCursor(growthGrid, gridModel_->index(0, 0));
}

void SavingsWindow::onShowGraph()
{
    // The point count stands for having results: it is 0 after clearResults has emptied table_,
    // and printing tests the same.
    if (table_.graphPointCount == 0) {
        ShowMessage(this, QStringLiteral("No Data to work with. Calculate."), QStringLiteral("Advisory"));
        boxes_[LumpSumBox]->setFocus();
        return;
    }
    OpenGraphWindow(state_, GrowthGraph(table_), this);
}

void SavingsWindow::print(PrintRoute route)
{
    if (table_.graphPointCount == 0) {
        ShowMessage(this, QStringLiteral("No data to print. Calculate."), QStringLiteral("Help"));
        boxes_[LumpSumBox]->setFocus();
        return;
    }
    const auto report
        = BeginReport(this, state_, { QStringLiteral("savings"), QString::fromLatin1(kGrowthReportTitle) }, route);
    if (!report)
        return;
    // Locals are destroyed in reverse order: the printout goes before the report whose device it
    // draws on, and the hourglass stays until the printout is gone.
    HourGlass busy;
    Printout out(*report->device);
    PrintGrowthReport(out, state_, report->header, inputs_, table_);
}

void SavingsWindow::onWithinYearCalculator()
{
    // While the calculator is open, each Insert only shows its amount in the box; the value goes
    // into inputs_ after the calculator has closed, and the last one inserted counts.
    const std::optional<Money> inserted = WithinYearCalculator::ask(
        this, state_.currencySymbol, [this](Money amount) { showValue(InvestmentBox, amount); });
    if (inserted) {
        inputs_.annualAmount = *inserted;
        showInput(InvestmentBox);
    }
    clearResults();
    editPending_ = false;
    boxes_[LumpSumBox]->setFocus();
}

void SavingsWindow::onExit()
{
    close();
}

void SavingsWindow::closeEvent(QCloseEvent* event)
{
    // Leaving by the frame is the same as the exit button: the menu comes back.
    table_ = {};
    event->accept();
    // menu_ is a QPointer and turns null if the menu was destroyed first.
    if (menu_)
        menu_->show();
}

} // namespace tv
