#pragma once

#include "AppState.h"
#include "BudgetDocument.h"
#include "BudgetSidePanel.h"

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QModelIndex;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {
enum class PrintRoute;
}

namespace tv {

struct BudgetData;
class QuickHelpPanel;
struct ChosenFile;
class BudgetFileDialog;

// The budget's file dialog and where it opens: the directory of the file
// chosen last in this run; empty (the program's start folder) before the
// first choice and after a cancel. The budget planner's opener keeps it, so
// it outlives the budget window: one dialog serves every budget window of
// the run, made once while the first of them waits for the user.
struct BudgetFolder {
    explicit BudgetFolder(std::string startDirectory = {});
    ~BudgetFolder();
    BudgetFolder(const BudgetFolder&) = delete;
    BudgetFolder& operator=(const BudgetFolder&) = delete;

    std::string directory; // ends with the separator
    std::unique_ptr<BudgetFileDialog> dialog; // none until a budget window is first painted
};

// The budget planner: income on the left, expenses on the right, each with
// its input boxes, buttons, grid and period total; below them the period and
// sort choices, the net annual balance and the file, print and exit commands.
// A top-level window that deletes itself on close and shows the menu again.
class BudgetWindow : public QWidget {
public:
    BudgetWindow(AppState& state, QWidget* menu, BudgetFolder& folder);
    ~BudgetWindow() override;

    void load();
    // A period or order chosen: both lists redisplayed.
    void onPeriodChosen();
    void onOpenFile();
    void onSaveFile();
    // Prints by the route asked: To Printer is the default one.
    void print(PrintRoute route);
    void onExit();
    // Undo and redo of record changes (add, change, delete).
    void onUndo();
    void onRedo();

    // Opens a budget file without the dialog (the part of onOpenFile after
    // it): the budget is replaced and redisplayed, or kept with the message.
    void openFile(const std::string& directory, const std::string& fileName);

    // The full redisplay: sort, grids, totals, balance.
    void showIncomeList();
    void showExpenseList();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Opens a file of the recent list, asking first over unsaved records.
    void openRecent(const QString& path);
    // Sorts the lists of `sides` by the key chosen, in that order.
    void sortLists(std::initializer_list<BudgetSidePanel*> sides);
    // Fills a side's grid, caption and total from its list (sorted already).
    void showList(BudgetSidePanel& f);
    void finishRedisplay();
    void redisplay();
    bool complete(const BudgetSidePanel& f);
    void addRecord(BudgetSidePanel& f);
    void whatIf(BudgetSidePanel& f);
    void addChangedRecord(BudgetSidePanel& f);
    void deleteRecord(BudgetSidePanel& f);
    void loadForChange(BudgetSidePanel& f, int n);
    // Asks the delete question for record n and deletes it on OK; `naming`
    // adds the record's description to the question.
    void confirmDelete(BudgetSidePanel& f, int n, bool naming);
    // Ends the change mode of both frames.
    void endChanges();
    const BudgetList& list(const BudgetSidePanel& f) const { return document_.list(f.side); }
    // The number typed, nullopt when the prompt was cancelled.
    std::optional<int> askRecordNumber(BudgetSidePanel& f, bool deleting);
    // The record the user names to change or delete: nullopt after Cancel or
    // 0 (nothing happens) and after a number past the list (with its message).
    std::optional<int> chosenRecord(BudgetSidePanel& f, bool deleting);
    void amountClick(BudgetSidePanel& f);
    // The unsaved-data question, when there are unsaved records: true when
    // the user goes back to save them.
    bool keepsUnsaved();
    // The unsaved-data check; false when the user goes back to save.
    bool mayLeave();
    void discard();
    void saveAs();
    // True for the file last opened or saved, whatever path names it.
    bool isOwnFile(const QString& path) const;
    void showTitle();
    void afterHistoryStep();
    void onRowChosen(BudgetSidePanel& f, const QModelIndex& at);
    // The file dialog, opened where the last one ended; nullopt when cancelled.
    std::optional<ChosenFile> askFile(bool saving);
    // The run's file dialog, made (not shown) when there is none yet.
    BudgetFileDialog& fileDialog();

    AppState& state_;
    QWidget* menu_;
    BudgetFolder& folder_;
    std::unique_ptr<BudgetSidePanel> income_;
    std::unique_ptr<BudgetSidePanel> expense_;

    bool editStarted_ = false;
    BudgetDocument document_;
    QString ownPath_; // of the file last opened or saved, empty for a new budget
    std::optional<BudgetSide> lastEdited_; // the frame whose description box the redisplay gives the focus
    SortKey sortKey_ = SortKey::NamesAToZ;
    int periodDivisor_ = 1;
    QString incomeCaption_;
    QString expenseCaption_;
    bool leaving_ = false;

    // The shared controls; each side's own are in its panel.
    QComboBox* periodList;
    QLabel* netBalance;
    QComboBox* sortList;
    QPushButton* exitButton;
    QPushButton* printButton;
    QPushButton* helpButton;
    QPushButton* openButton;
    QPushButton* saveButton;
    QuickHelpPanel* help_;
    QAction* undoAction_;
    QAction* redoAction_;
    bool dialogPrepared_ = false; // the file dialog made ready after the first paint
};

} // namespace tv
