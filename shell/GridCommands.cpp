/*
 * Gives a grid its copy, select-all and CSV commands, as shortcuts and in a context menu. Copy and
 * save both ask the table source afresh for plain cells; copy narrows them to the selection, while
 * save takes the whole table. One flag, userSelection_, decides whether a selection counts:
 * signals from the grid's selection and model keep it up to date, and PlaceCursor keeps the
 * program's own cursor moves out of it.
 */
#include "GridCommands.h"

#include "FileChoice.h"
#include "Messages.h"
#include "PrintCommands.h"
#include "SafeFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

namespace tv {

QAction* AddCommand(QWidget* owner, const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, owner);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    // The shortcut works only once the action belongs to a widget; being its child object is not
    // enough.
    owner->addAction(action);
    return action;
}

GridCommands::GridCommands(QTableView* grid, TableSource source, const QString& suggestedName)
    : QObject(grid)
    , grid_(grid)
    , source_(std::move(source))
    , suggestedName_(suggestedName)
{
    setObjectName(QStringLiteral("GridCommands"));
    copy_ = AddCommand(grid, QStringLiteral("&Copy"), QKeySequence::Copy);
    selectAll_ = AddCommand(grid, QStringLiteral("Select &All"), QKeySequence::SelectAll);
    saveCsv_ = AddCommand(grid, QStringLiteral("Save as C&SV…"), QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(copy_, &QAction::triggered, this, &GridCommands::Copy);
    connect(selectAll_, &QAction::triggered, grid, &QTableView::selectAll);
    connect(saveCsv_, &QAction::triggered, this, &GridCommands::SaveCsvAs);

    // A selection changes under the user's hand unless the program is
    // placing the cursor; a new model or new contents start without one.
    auto watch = [this] {
        // Connects to the selection and model the grid has now, so the grid needs its model before
        // Attach is called.
        if (QItemSelectionModel* selection = grid_->selectionModel())
            connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { userSelection_ = !placing_; });
        if (QAbstractItemModel* model = grid_->model()) {
            connect(model, &QAbstractItemModel::modelReset, this, [this] { userSelection_ = false; });
            // Removing selected rows first changes the selection, which sets the flag; this signal
            // comes afterwards and clears it again.
            connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { userSelection_ = false; });
        }
    };
    watch();

    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(grid_);
        fillMenu(&menu);
        menu.exec(grid_->viewport()->mapToGlobal(at));
    });
}

GridCommands* GridCommands::Attach(QTableView* grid, TableSource source, const QString& suggestedName)
{
    return new GridCommands(grid, std::move(source), suggestedName);
}

GridCommands* GridCommands::Of(QTableView* grid)
{
    // The class has no Q_OBJECT, so the object name, not the type, singles out the child. No other
    // direct child of the grid may use that name.
    return grid ? grid->findChild<GridCommands*>(QStringLiteral("GridCommands"), Qt::FindDirectChildrenOnly) : nullptr;
}

void GridCommands::PlaceCursor(QTableView* grid, const QModelIndex& cell)
{
    GridCommands* commands = Of(grid);
    if (commands)
        commands->placing_ = true;
    grid->setCurrentIndex(cell);
    if (commands) {
        commands->placing_ = false;
        // Needed besides placing_: if the cell is already the whole selection, no change is
        // signalled, and a flag left true by the user's earlier click would stay.
        commands->userSelection_ = false;
    }
}

void GridCommands::fillMenu(QMenu* menu) const
{
    menu->addAction(copy_);
    menu->addAction(selectAll_);
    menu->addSeparator();
    menu->addAction(saveCsv_);
    // Looked up whenever a menu is filled, so print commands may be attached before or after
    // these.
    if (const PrintCommands* print = PrintCommands::Of(grid_))
        print->fillMenu(menu);
}

std::string GridCommands::copyText() const
{
    const PlainTable table = source_();
    // Left empty, the list stands for the whole table. Otherwise it holds the cells as
    // selectedIndexes gives them, which is not sorted.
    std::vector<GridCell> cells;
    if (userSelection_ && grid_->selectionModel()) {
        const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
        cells.reserve(static_cast<std::size_t>(selected.size()));
        for (const QModelIndex& index : selected)
            cells.push_back({ index.row(), index.column() });
    }
    return SelectionAsTsv(table, cells);
}

void GridCommands::Copy()
{
    QApplication::clipboard()->setText(QString::fromStdString(copyText()));
}

bool GridCommands::SaveCsv(const QString& path)
{
    FileError error;
    if (WriteFileSafely(path, TableAsCsv(source_()), &error))
        return true;
    ShowMessage(grid_->window(), SaveFailureText(QStringLiteral("table"), path, error), QStringLiteral("Saving Error"));
    return false;
}

void GridCommands::SaveCsvAs()
{
    // The request's folder is not given, so it stays CommandFiles. On a cancel nothing is written.
    if (const std::optional<QString> path = AskFileName(grid_->window(),
            { FileAction::Save, QStringLiteral("Save as CSV"), suggestedName_, QStringLiteral("CSV files (*.csv)"),
                QStringLiteral("csv") }))
        SaveCsv(*path);
}

} // namespace tv
