#pragma once

#include "TableText.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QModelIndex;
class QTableView;

namespace tv {

// The export commands of one grid: Ctrl+C copies the selection (the whole
// table when the user has selected nothing, or after Ctrl+A) as tab-separated
// text; "Save as CSV…" writes the whole table through a file dialog. The
// window says what the grid shows, as plain cells; the commands also sit in
// the grid's context menu, each with its shortcut.
class GridCommands : public QObject {
public:
    using TableSource = std::function<PlainTable()>;

    // The commands live as long as the grid. suggestedName is offered in the
    // save dialog ("schedule.csv").
    static GridCommands* Attach(QTableView* grid, TableSource source, const QString& suggestedName);
    // The commands of a grid, or nullptr.
    static GridCommands* Of(QTableView* grid);

    // The program puts the cursor on a cell (after filling or clearing the
    // grid): that is not a selection of the user's, so Ctrl+C still takes
    // the whole table.
    static void PlaceCursor(QTableView* grid, const QModelIndex& cell);

    // What Ctrl+C puts on the clipboard.
    std::string copyText() const;
    void Copy();
    // Writes the whole table at `path`; false, the old file kept and a
    // message shown, when that fails.
    bool SaveCsv(const QString& path);
    void SaveCsvAs();

    QAction* copyAction() const { return copy_; }
    QAction* selectAllAction() const { return selectAll_; }
    QAction* saveCsvAction() const { return saveCsv_; }
    // The grid's context menu, filled with the commands (for a caller's own entries).
    void fillMenu(QMenu* menu) const;

private:
    GridCommands(QTableView* grid, TableSource source, const QString& suggestedName);

    QTableView* grid_;
    TableSource source_;
    QString suggestedName_;
    bool userSelection_ = false;
    bool placing_ = false;
    QAction* copy_;
    QAction* selectAll_;
    QAction* saveCsv_;
};

// A window or grid action with a shortcut that works while the focus is in
// `owner` or any of its children, and shows in a context menu.
QAction* AddCommand(QWidget* owner, const QString& text, const QKeySequence& shortcut);

} // namespace tv
