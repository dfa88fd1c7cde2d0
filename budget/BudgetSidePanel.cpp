#include "BudgetSidePanel.h"

#include "Accessibility.h"
#include "BudgetBoxes.h"
#include "BudgetRecords.h"
#include "BudgetStatement.h"
#include "BudgetTable.h"
#include "Controls.h"
#include "InputBox.h"
#include "PaintedOnce.h"
#include "Keyboard.h"
#include "TextEncoding.h"
#include "TextGridModel.h"
#include "WholeText.h"

#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <stdexcept>

namespace tv {

namespace {

// The grid always shows ten blank rows below the last record (the heading row counts too).
constexpr int kGridRowsAtStart = 12;
constexpr int kGridRowsAfterRecords = 11;
// The grid control's default column width, to which the layout adds its adjustments.
constexpr int kDefaultColumnTwips = 555;

// What differs between the two sides: names, texts and a few positions.
struct SideLayout {
    const char* frameName;
    const char* frameTitle;
    int frameLeft;
    const char* descLabelName;
    const char* descLabelText;
    const char* amountLabelName;
    const char* amountLabelText;
    const char* paymentsLabelName;
    const char* descName;
    const char* amountName;
    const char* paymentsName;
    int amountTypedLength; // 0: the box's own
    const char* addName;
    const char* addText;
    int addLeft;
    const char* whatIfName;
    const char* whatIfText;
    int whatIfLeft;
    const char* removeName;
    const char* removeText;
    int removeLeft;
    const char* addChangedName;
    int addChangedLeft;
    const char* gridName;
    const char* gridAccessibleName;
    const char* captionName;
    const char* captionText;
    int captionLeft;
    int captionWidth;
    const char* totalName;
    int totalWidth;
};

constexpr SideLayout kIncomeLayout {
    .frameName = "Frame1",
    .frameTitle = " Annual Income ",
    .frameLeft = 60,
    .descLabelName = "Label1",
    .descLabelText = " Description of the source of income",
    .amountLabelName = "Label9",
    .amountLabelText = "Amount of payment",
    .paymentsLabelName = "Label10",
    .descName = "InIncDesc",
    .amountName = "InIncAmt",
    .paymentsName = "InIncFreq",
    .amountTypedLength = 10,
    .addName = "AddIncome1",
    .addText = "&Add",
    .addLeft = 900,
    .whatIfName = "CorrectRec1",
    .whatIfText = "&What If?",
    .whatIfLeft = 1920,
    .removeName = "DelRecord1",
    .removeText = "D&elete",
    .removeLeft = 3120,
    .addChangedName = "AddCorRec1",
    .addChangedLeft = 1440,
    .gridName = "Grid2",
    .gridAccessibleName = "Income records",
    .captionName = "Label3",
    .captionText = " Total annual income",
    .captionLeft = 660,
    .captionWidth = 2355,
    .totalName = "TotInc",
    .totalWidth = 1245,
};
constexpr SideLayout kExpenseLayout {
    .frameName = "Frame2",
    .frameTitle = " Annual Expenses ",
    .frameLeft = 4800,
    .descLabelName = "Label2",
    .descLabelText = " Description of the purpose for the expense",
    .amountLabelName = "Label11",
    .amountLabelText = " Amount to pay",
    .paymentsLabelName = "Label12",
    .descName = "InExpDesc",
    .amountName = "InExpAmt",
    .paymentsName = "InExpFreq",
    .amountTypedLength = 0,
    .addName = "AddExpense2",
    .addText = "Ad&d",
    .addLeft = 960,
    .whatIfName = "CorrectRec2",
    .whatIfText = "What &If?",
    .whatIfLeft = 1950,
    .removeName = "DelRecord2",
    .removeText = "De&lete",
    .removeLeft = 3150,
    .addChangedName = "AddCorRec2",
    .addChangedLeft = 1500,
    .gridName = "Grid3",
    .gridAccessibleName = "Expense records",
    .captionName = "Label4",
    .captionText = " Total annual expenses",
    .captionLeft = 630,
    .captionWidth = 2385,
    .totalName = "TotExp",
    .totalWidth = 1215,
};

QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

InputBox* makeBox(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    return AddControl<InputBox>(parent, text(name), left, top, width, height);
}

} // namespace

QLabel* AddFigureLabel(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    QLabel* label = AddWrappedLabel(parent, name, QString(), left, top, width, height);
    label->setWordWrap(false);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PaintFixed(label, QPalette::Window, QColor(0, 255, 0));
    return label;
}

BudgetSidePanel::BudgetSidePanel(QWidget* window, BudgetSide side)
    : side(side)
{
    const SideLayout& l = side == BudgetSide::Income ? kIncomeLayout : kExpenseLayout;
    frame = AddControl<PaintedOnceGroupBox>(window, text(l.frameName), l.frameLeft, 90, 4600, 5100, text(l.frameTitle));

    QLabel* descLabel = AddWrappedLabel(frame, text(l.descLabelName), text(l.descLabelText), 90, 540, 2385, 465);
    QLabel* amountLabel
        = AddWrappedLabel(frame, text(l.amountLabelName), text(l.amountLabelText), 2460, 540, 1065, 465);
    QLabel* paymentsLabel = AddWrappedLabel(
        frame, text(l.paymentsLabelName), QStringLiteral("No. paymts each year"), 3510, 540, 1005, 465);

    desc = makeBox(frame, l.descName, 90, 990, 2385, 285);
    amount = makeBox(frame, l.amountName, 2460, 990, 1065, 285);
    payments = makeBox(frame, l.paymentsName, 3510, 990, 1005, 285);
    desc->setMaxLength(26);
    if (l.amountTypedLength > 0)
        amount->setTypedLength(l.amountTypedLength);

    add = AddButton(frame, text(l.addName), text(l.addText), l.addLeft, 1350, 800, 315);
    whatIf = AddButton(frame, text(l.whatIfName), text(l.whatIfText), l.whatIfLeft, 1350, 1000, 315);
    remove = AddButton(frame, text(l.removeName), text(l.removeText), l.removeLeft, 1350, 800, 315);
    addChanged = AddButton(
        frame, text(l.addChangedName), QStringLiteral("Add C&hanged Record"), l.addChangedLeft, 1350, 2265, 315);
    addChanged->hide();

    auto* records = AddControl<TextGridView>(frame, text(l.gridName), 90, 1800, 4425, 2745);
    // A sort or a period shows the same descriptions and figures in other
    // rows again and again: their pictures are kept.
    records->setTextPicturesKept(true);
    grid = records;
    UsePaintedOnceScrollBars(grid);

    caption
        = AddWrappedLabel(frame, text(l.captionName), text(l.captionText), l.captionLeft, 4680, l.captionWidth, 285);
    total = AddFigureLabel(frame, text(l.totalName), 3000, 4680, l.totalWidth, 285);

    QStringList headings;
    for (const std::string_view heading : kBudgetGridHeadings)
        headings << QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
    model = new TextGridModel(headings, grid);
    model->setAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    ShowTextGrid(grid, model);

    // Keyboard and screen reader: each box and figure tied to its label.
    descLabel->setBuddy(desc);
    amountLabel->setBuddy(amount);
    paymentsLabel->setBuddy(payments);
    caption->setBuddy(total);
    grid->setAccessibleName(text(l.gridAccessibleName));
    TabLeaves(grid);
}

void BudgetSidePanel::setupGrid()
{
    PaintFixed(grid, QPalette::Base, Qt::white);
    // Cells are drawn at every sort and period: text that needs no shaping
    // (Latin letters and figures) is drawn without it.
    QFont cells = grid->font();
    cells.setStyleStrategy(QFont::PreferNoShaping);
    grid->setFont(cells);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(Twips(grid, 255));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setFixedHeight(Twips(grid, 300));
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setColumnWidth(0, Twips(grid, kDefaultColumnTwips - 20));
    grid->setColumnWidth(1, Twips(grid, kDefaultColumnTwips + 1900));
    grid->setColumnWidth(2, Twips(grid, kDefaultColumnTwips + 540));
    grid->setWordWrap(false);
    model->setEmptyRows(kGridRowsAtStart - 1);
}

// The six boxes share one editing flag: the first key typed into any of them
// empties it; in the amount and payments boxes even a refused first key does.
void BudgetSidePanel::hookBoxes(bool& editStarted, const std::string& currencySymbol)
{
    desc->setFilter(KeyFilter::NoDoubleQuote);
    amount->setFilter(KeyFilter::Decimal);
    payments->setFilter(KeyFilter::Digit);
    for (InputBox* box : { desc, amount, payments }) {
        box->setTypeOver(true);
        box->shareEditing(editStarted);
    }
    amount->holdNumber(kBudgetAmountRule, currencySymbol, pendingAmount);
    payments->holdNumber(kBudgetPaymentsRule, currencySymbol, pendingPayments);
    desc->setNext(amount);
    amount->setNext(payments);
    // A record loaded by "What If?" is stored with Add Changed Record.
    payments->setNext([this]() -> QWidget* { return changing ? addChanged : add; });
}

void BudgetSidePanel::setChangeMode(bool changing)
{
    add->setVisible(!changing);
    whatIf->setVisible(!changing);
    remove->setVisible(!changing);
    addChanged->setVisible(changing);
}

void BudgetSidePanel::loadForChange(const BudgetRecord& record)
{
    const ChangeEntry entry = LoadRecordForChange(record);
    desc->setText(QString::fromStdString(DisplayText(entry.description)));
    changingDescription = entry.description;
    changingDescriptionShown = desc->text();
    pendingAmount = entry.amount;
    amount->showNumber();
    pendingPayments = entry.payments;
    payments->showNumber();
    changing = record.id;
    setChangeMode(true);
    desc->setFocus();
}

void BudgetSidePanel::resetEditing()
{
    pendingAmount = Money();
    pendingPayments = Money();
    changing.reset();
}

void BudgetSidePanel::clearBoxes()
{
    desc->clear();
    amount->clear();
    payments->clear();
}

bool BudgetSidePanel::show(const BudgetTable& table, int recordCount, const QString& captionText, int periodDivisor,
    const std::string& currencySymbol)
{
    // The cells are formatted as the grid draws them: only the rows in view.
    // In place: the headings are not laid out again and the view keeps its place.
    model->replaceRows({ recordCount + kGridRowsAfterRecords - 1,
        [table](int row, int column) { return QString::fromStdString(table.cell(row + 1, column)); },
        [table](int column) -> std::optional<std::vector<QString>> {
            // The description column takes the room the figures leave
            // (fitDescriptionColumn), so no description needs measuring.
            if (column == 1)
                return std::vector<QString>();
            const auto texts = table.widestTexts(column);
            if (!texts)
                return std::nullopt;
            std::vector<QString> shown;
            for (const std::string& text : *texts)
                shown.push_back(QString::fromStdString(text));
            return shown;
        } });
    WidenColumnsToContents(grid);
    fitDescriptionColumn(grid);
    caption->setText(captionText);
    try {
        annualTotal = table.annualTotal();
        ShowWholeText(total, QString::fromStdString(PeriodTotalText(*annualTotal, periodDivisor, currencySymbol)));
        return true;
    } catch (const std::overflow_error&) {
        // The other list, the other total and the balance are still shown.
        annualTotal.reset();
        total->clear();
        return false;
    }
}

void BudgetSidePanel::fitDescriptionColumn(QTableView* grid)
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

} // namespace tv
