/*
 * Up to four plan texts are held in three parallel vectors: the text, its name and whether it is a
 * copy that may be edited here. Adding, editing and removing change these vectors first and then
 * call refresh(), which has kind_.compare build one Comparison from them and fills the plan list,
 * the grid and the chart with it. The CSV table and the printout read the same stored comparison,
 * so they agree with the last refresh. A row of the plan list is also the index into the vectors,
 * and index 0, the planner's own plan, can be neither edited nor removed.
 */
#include "ComparisonWindow.h"

#include "BarChart.h"
#include "ChartImage.h"
#include "FileChoice.h"
#include "GridCommands.h"
#include "Messages.h"
#include "PlanCommands.h"
#include "PlanText.h"
#include "PrintCommands.h"
#include "Printout.h"
#include "ReportPrinter.h"
#include "SafeFile.h"
#include "TextGridModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tv {

namespace {

const QString kTitle = QStringLiteral("Compare Plans");
// The figure's name, four plans, the best plan.
constexpr int kGridColumns = kMaxComparedPlans + 2;
// At 2, a chart of 600 by 300 pixels on the screen is copied or saved as a picture of 1200 by 600.
constexpr int kImageScale = 2;

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A copy's plan text, edited in a small window; nullopt when cancelled.
std::optional<std::string> askPlanText(QWidget* parent, const QString& name, const std::string& text)
{
    // The dialog lives on the stack and owns its controls and layouts as children, so they go with
    // it on either return.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ComparePlanEdit"));
    dialog.setWindowTitle(QStringLiteral("Edit ") + name);
    auto* label = new QLabel(QStringLiteral("&Plan (one setting a line, as a saved plan file holds it):"), &dialog);
    auto* edit = new QPlainTextEdit(&dialog);
    edit->setObjectName(QStringLiteral("ComparePlanText"));
    edit->setPlainText(QString::fromStdString(text));
    edit->setMinimumSize(edit->fontMetrics().averageCharWidth() * 50, edit->fontMetrics().lineSpacing() * 16);
    label->setBuddy(edit);
    auto* ok = button(&dialog, "ComparePlanOk", QStringLiteral("&OK"));
    auto* cancel = button(&dialog, "ComparePlanCancel", QStringLiteral("&Cancel"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addLayout(buttons);
    // exec() blocks until OK or Cancel; the text comes back unchecked, and onEdit passes it to
    // editPlan for that.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->toPlainText().toStdString();
}

} // namespace

// The controls and the model are made and connected before the first plan is stored, because the
// refresh() at the end fills the list, the grid and the chart.
ComparisonWindow::ComparisonWindow(QWidget* planner, AppState& state, ComparisonKind kind, std::string firstPlan)
    : QWidget(planner, Qt::Window)
    , state_(state)
    , kind_(std::move(kind))
{
    setObjectName(QStringLiteral("ComparePlans"));
    setWindowTitle(kTitle);
    // AttachCompareCommand keeps no pointer to the window it makes: closing deletes it, and as a
    // child of the planner it also goes when the planner does.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* listLabel = new QLabel(QStringLiteral("P&lans compared:"), this);
    listLabel->setObjectName(QStringLiteral("ComparePlanListLabel"));
    planList = new QListWidget(this);
    planList->setObjectName(QStringLiteral("ComparePlanList"));
    planList->setMaximumHeight(planList->fontMetrics().lineSpacing() * 5 + 8);
    listLabel->setBuddy(planList);
    planList->setAccessibleName(QStringLiteral("Plans compared"));
    addFileButton = button(this, "CompareAddFile", QStringLiteral("Add plan &file…"));
    addCopyButton = button(this, "CompareAddCopy", QStringLiteral("Add a cop&y"));
    editButton = button(this, "CompareEdit", QStringLiteral("&Edit copy…"));
    removeButton = button(this, "CompareRemove", QStringLiteral("&Remove"));

    // The model keeps its six columns however few plans are compared: 0 names the figure, 1 to 4
    // are the plans, 5 is the best plan. The headings start empty and are set by refresh().
    model_ = new TextGridModel(QStringList(kGridColumns, QString()), this);
    for (int g = 1; g <= kMaxComparedPlans; ++g)
        model_->setAlignment(g, Qt::AlignRight | Qt::AlignVCenter);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("CompareGrid"));
    ShowTextGrid(grid, model_);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().lineSpacing() + 6);
    grid->setAccessibleName(QStringLiteral("Figures of the plans compared"));
    // The table is built when the command asks for it, not here, so it follows later changes of
    // the plans. It takes the plain figures, where the grid on the screen takes the others.
    GridCommands::Attach(
        grid, [this] { return gridTable(true); }, kind_.reportName + QStringLiteral(".csv"));

    chart_ = new BarChart(this);
    chart_->setObjectName(QStringLiteral("CompareChart"));
    chart_->setMinimumHeight(fontMetrics().lineSpacing() * 14);
    chart_->setCurrencySymbol(QString::fromStdString(state_.currencySymbol.empty() ? "$" : state_.currencySymbol));
    chart_->setFocusPolicy(Qt::StrongFocus);
    QAction* copyChart = AddCommand(chart_, QStringLiteral("&Copy"), QKeySequence::Copy);
    QAction* saveChart = AddCommand(chart_, QStringLiteral("Save &image…"), QKeySequence::Save);
    connect(copyChart, &QAction::triggered, this,
        [this] { QApplication::clipboard()->setImage(ChartImage(*chart_, kImageScale)); });
    connect(saveChart, &QAction::triggered, this,
        [this] { SaveChartImageAs(this, *chart_, kind_.reportName + QStringLiteral(".png"), kImageScale); });
    chart_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart_, &QWidget::customContextMenuRequested, this, [this, copyChart, saveChart](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(copyChart);
        menu.addAction(saveChart);
        // A window without print commands gives null here, and the menu then ends after the two
        // image commands.
        if (const PrintCommands* printing = PrintCommands::Of(this))
            printing->fillMenu(&menu);
        menu.exec(chart_->mapToGlobal(at));
    });

    printButton = button(this, "ComparePrint", QStringLiteral("To &Printer"));
    closeButton = button(this, "CompareClose", QStringLiteral("&Close"));

    auto* planButtons = new QVBoxLayout;
    for (QPushButton* b : { addFileButton, addCopyButton, editButton, removeButton })
        planButtons->addWidget(b);
    planButtons->addStretch();
    auto* plans = new QHBoxLayout;
    plans->addWidget(planList, 1);
    plans->addLayout(planButtons);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(printButton);
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addLayout(plans);
    layout->addWidget(grid, 2);
    layout->addWidget(chart_, 3);
    layout->addLayout(bottom);
    resize(fontMetrics().averageCharWidth() * 120, fontMetrics().lineSpacing() * 48);

    connect(addFileButton, &QPushButton::clicked, this, &ComparisonWindow::onAddFile);
    connect(addCopyButton, &QPushButton::clicked, this, &ComparisonWindow::addCopy);
    connect(editButton, &QPushButton::clicked, this, &ComparisonWindow::onEdit);
    connect(removeButton, &QPushButton::clicked, this, [this] { removePlan(selectedPlan()); });
    PrintCommands::Attach(this, printButton, [this](PrintRoute route) { print(route); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // The current row is -1 when none is chosen, so plan > 0 must be tested before copies_ is
    // indexed. A plan read from a file can be removed but not edited; a copy allows both.
    connect(planList, &QListWidget::currentRowChanged, this, [this] {
        const int plan = selectedPlan();
        editButton->setEnabled(plan > 0 && copies_[static_cast<std::size_t>(plan)]);
        removeButton->setEnabled(plan > 0);
    });

    // The first plan goes in directly, without the isPlan test of addPlan, so the caller must hand
    // over a valid one. Its false in copies_ keeps it out of onEdit.
    texts_.push_back(std::move(firstPlan));
    names_.push_back("In the window");
    copies_.push_back(false);
    refresh();
}

// The comparison has only as many plan columns as there are plans, while the grid always has four.
// gridColumn says where each table column stands in the grid: with two plans the columns 0, 1, 2,
// 3 go to 0, 1, 2, 5.
PlainTable ComparisonWindow::gridTable(bool plainFigures) const
{
    PlainTable table = ComparisonTable(comparison_, plainFigures);
    // The best plan's column stands in the grid's last column.
    table.gridColumn.clear();
    for (int c = 0; c < table.columnCount(); ++c)
        table.gridColumn.push_back(c == table.columnCount() - 1 ? kGridColumns - 1 : c);
    return table;
}

int ComparisonWindow::selectedPlan() const
{
    return planList->currentRow();
}

// Both tests come before the first push_back, so a refused plan leaves the three vectors as they
// were, still of equal length.
bool ComparisonWindow::addPlan(const std::string& text, const std::string& name, bool copy)
{
    if (static_cast<int>(texts_.size()) >= kMaxComparedPlans) {
        ShowMessage(this, QStringLiteral("Four plans are compared at most: remove one first."), kTitle);
        return false;
    }
    if (!kind_.isPlan(text)) {
        ShowMessage(this,
            QString::fromStdString(name) + QStringLiteral(" is not a ") + kind_.noun
                + QStringLiteral(", or it is damaged. Nothing was added."),
            kTitle);
        return false;
    }
    texts_.push_back(text);
    names_.push_back(name);
    copies_.push_back(copy);
    refresh();
    // refresh() restores the row chosen before, so the new plan, last in the list, is chosen only
    // after it.
    planList->setCurrentRow(static_cast<int>(texts_.size()) - 1);
    return true;
}

bool ComparisonWindow::addFile(const QString& path)
{
    // Only a regular file, never waiting on a FIFO.
    FileError error;
    const std::optional<std::string> bytes = ReadRegularFile(path, kMaxPlanBytes + 1, &error);
    if (!bytes) {
        ShowMessage(this, path + QStringLiteral(" could not be read: ") + error.reason + QLatin1Char('.'), kTitle);
        return false;
    }
    // The plan is named by its file name without the folder, and the default copy = false means it
    // can't be edited here.
    return addPlan(*bytes, QFileInfo(path).fileName().toStdString());
}

void ComparisonWindow::addCopy()
{
    // The number goes up only when a copy was really added and never goes down: after Copy 1 and
    // Copy 2, removing Copy 1 makes the next one Copy 3. The text is passed by reference to an
    // element of texts_ itself, which vector's push_back allows even when it reallocates.
    if (addPlan(texts_.front(), "Copy " + std::to_string(copiesMade_ + 1), true))
        ++copiesMade_;
}

// The text is tested before it is stored, as kind_.compare expects valid texts. Whether the plan
// is a copy is not asked here but by onEdit.
bool ComparisonWindow::editPlan(int index, const std::string& text)
{
    if (index <= 0 || index >= static_cast<int>(texts_.size()) || !kind_.isPlan(text))
        return false;
    texts_[static_cast<std::size_t>(index)] = text;
    refresh();
    planList->setCurrentRow(index);
    return true;
}

// Index 0 and the -1 of an empty choice are ignored. The three vectors lose the same element, so
// the plans after it move down one index together.
void ComparisonWindow::removePlan(int index)
{
    if (index <= 0 || index >= static_cast<int>(texts_.size()))
        return;
    const auto at = static_cast<std::ptrdiff_t>(index);
    texts_.erase(texts_.begin() + at);
    names_.erase(names_.begin() + at);
    copies_.erase(copies_.begin() + at);
    refresh();
}

void ComparisonWindow::onAddFile()
{
    if (const std::optional<QString> path = AskFileName(this,
            { FileAction::Open, QStringLiteral("Add plan file"), {}, PlanFileFilter(kind_.noun, kind_.suffix),
                kind_.suffix }))
        addFile(*path);
}

// Asks again until the text is a valid plan or the dialog is cancelled. Until editPlan accepts a
// text, the stored plan stays as it was.
void ComparisonWindow::onEdit()
{
    const int plan = selectedPlan();
    if (plan <= 0 || !copies_[static_cast<std::size_t>(plan)])
        return;
    std::string text = texts_[static_cast<std::size_t>(plan)];
    while (const std::optional<std::string> edited
        = askPlanText(this, QString::fromStdString(names_[static_cast<std::size_t>(plan)]), text)) {
        if (editPlan(plan, *edited))
            return;
        ShowMessage(this,
            QStringLiteral("That is not a whole ") + kind_.noun
                + QStringLiteral(": every setting once, each value as a plan file writes it. Nothing was changed."),
            kTitle);
        // The next round opens with the refused text, so the user can correct it instead of typing
        // it again.
        text = *edited;
    }
}

void ComparisonWindow::print(PrintRoute route)
{
    if (texts_.size() < 2) {
        ShowMessage(this, QStringLiteral("Add a plan to compare first."), QStringLiteral("Help"));
        return;
    }
    const auto report
        = BeginReport(this, state_, { kind_.reportName, QString::fromStdString(comparison_.title) }, route);
    // Without a report there is no device to print on, so nothing more is done.
    if (!report)
        return;
    HourGlass hourGlass;
    // Locals are destroyed in reverse order: the printout goes first, then the hourglass, and the
    // report that holds the device last. Declaring them in another order could leave the printout
    // with a device that is gone.
    Printout out(*report->device);
    PrintComparison(out, state_, report->header, comparison_);
}

// Must run after each change of texts_, names_ or copies_. It builds everything shown anew instead
// of updating parts of it.
void ComparisonWindow::refresh()
{
    comparison_ = kind_.compare(texts_, names_);

    // Read before clear(), which leaves the list without a current row.
    const int current = planList->currentRow();
    planList->clear();
    // The name is put in last, so a %1 within a file name is not taken for a place marker.
    for (std::size_t p = 0; p < names_.size(); ++p)
        planList->addItem(QStringLiteral("%1  %2").arg(p + 1).arg(QString::fromStdString(names_[p])));
    // The row stays where it was, or moves to the last one left. With three plans, removing row 1
    // chooses the plan that moved up into it; removing row 2 chooses row 1.
    planList->setCurrentRow(std::min(current, planList->count() - 1));
    addFileButton->setEnabled(static_cast<int>(texts_.size()) < kMaxComparedPlans);
    addCopyButton->setEnabled(static_cast<int>(texts_.size()) < kMaxComparedPlans);

    // The grid has a column for each of four plans, those not compared
    // hidden, and the best plan's column last.
    const int plans = static_cast<int>(texts_.size());
    // Shared because the model keeps the cell function below after refresh() returns; the function
    // holds this table alive until other rows replace it.
    const auto table = std::make_shared<const PlainTable>(gridTable(false));
    for (int g = 0; g < kGridColumns; ++g) {
        // With two plans, grid column 5 reads table column 3. Grid columns 3 and 4 must stay blank
        // rather than read the table by their own number, as 3 would give the best plan and 4 lies
        // past its end.
        const int c = g == kGridColumns - 1 ? plans + 1 : g;
        model_->setHeading(g,
            g <= plans || g == kGridColumns - 1 ? QString::fromStdString(table->headings[static_cast<std::size_t>(c)])
                                                : QString());
    }
    model_->setRows({ static_cast<int>(table->rows.size()),
        [table, plans](int row, int column) {
            const int c = column == kGridColumns - 1 ? plans + 1 : column;
            return column <= plans || column == kGridColumns - 1 ? QString::fromStdString(table->cell(row, c))
                                                                 : QString();
        },
        {} });
    for (int g = 1; g <= kMaxComparedPlans; ++g)
        grid->setColumnHidden(g, g > plans);
    // Comes after the rows are set, since the widths are taken from the contents.
    grid->resizeColumnsToContents();

    std::vector<GraphSeries> series;
    std::vector<QString> names;
    for (std::size_t p = 0; p < comparison_.yearValues.size(); ++p) {
        GraphSeries points;
        // A year without a label still gets its bar, with empty text under it.
        for (std::size_t i = 0; i < comparison_.yearValues[p].size(); ++i)
            points.push_back({ i < comparison_.yearLabels.size() ? comparison_.yearLabels[i] : std::string(),
                comparison_.yearValues[p][i] });
        series.push_back(std::move(points));
        names.push_back(QStringLiteral("%1 %2").arg(p + 1).arg(QString::fromStdString(names_[p])));
    }
    chart_->showSeries(QString::fromStdString(comparison_.chartTitle), std::move(series), std::move(names));
}

// The kind is copied into the command and again into each window opened, but the state is only
// referred to and must outlive them. A window without plan commands gets no compare command.
void AttachCompareCommand(QWidget* window, AppState& state, ComparisonKind kind)
{
    if (PlanCommands* plans = PlanCommands::Of(window))
        plans->addCommand(QStringLiteral("Com&pare plans…"), QKeySequence(Qt::CTRL | Qt::Key_M),
            QStringLiteral("ComparePlansCommand"), [window, &state, kind](const std::string& text) {
                (new ComparisonWindow(window, state, kind, text))->show();
            });
}

} // namespace tv
