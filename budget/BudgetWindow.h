#pragma once

#include "AppState.h"
#include "BudgetDocument.h"

#include <QWidget>

#include <optional>

class QAction;
class QComboBox;
class QModelIndex;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tv {
enum class PrintRoute;
}

namespace tv {

class InputBox;
class TextGridModel;
struct BudgetData;
struct ChosenFile;

// Where the budget's file dialog opens: the directory of the file chosen
// last in this run; empty (the program's start folder) before the first
// choice and after a cancel. The budget planner's opener keeps it, so it
// outlives the budget window.
struct BudgetFolder {
    std::string directory; // ends with the separator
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
    void onHelp();
    void onOpenFile();
    void onSaveFile();
    void onPrint();
    // Prints by the route asked: To Printer is the default one.
    void print(PrintRoute route);
    void onExit();
    // Undo and redo of record changes (add, change, delete).
    void onUndo();
    void onRedo();

    // Opens a budget file without the dialog (the part of onOpenFile after
    // it): the budget is replaced and redisplayed, or kept with the message.
    void openFile(const std::string& directory, const std::string& fileName);
    // Opens a file of the recent list, asking first over unsaved records.
    void openRecent(const QString& path);

    // The full redisplay: sort, grids, totals, balance.
    void showIncomeList();
    void showExpenseList();

    const BudgetList& incomeList() const { return document_.income(); }
    const BudgetList& expenseList() const { return document_.expenses(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls and the editing state of one frame.
    struct Frame {
        BudgetSide side;
        QGroupBox* frame = nullptr;
        InputBox* desc = nullptr;
        InputBox* amount = nullptr;
        InputBox* payments = nullptr;
        QPushButton* add = nullptr;
        QPushButton* whatIf = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* addChanged = nullptr;
        QTableView* grid = nullptr;
        TextGridModel* model = nullptr;
        QLabel* caption = nullptr;
        QLabel* total = nullptr;
        Money pendingAmount;
        Money pendingPayments;
        // The record loaded by "What If?", by identity: its number changes
        // with every sort and delete until the change is stored.
        std::optional<RecordId> changing;
        // Its description as stored and as the box showed it: the box holds
        // 26 characters, a file's description may be longer or in another
        // code page, and an unedited box must not cut or re-encode it.
        std::string changingDescription;
        QString changingDescriptionShown;
        std::optional<Money> annualTotal; // of the last redisplay; none after a failure
    };

    void buildFrame(Frame& f, const QString& suffixNames);
    void setupGrid(Frame& f);
    void showList(Frame& f);
    void finishRedisplay();
    void redisplay();
    bool complete(const Frame& f);
    void addRecord(Frame& f);
    void whatIf(Frame& f);
    void addChangedRecord(Frame& f);
    void deleteRecord(Frame& f);
    void loadForChange(Frame& f, int n);
    // Asks the delete question for record n and deletes it on OK; `naming`
    // adds the record's description to the question.
    void confirmDelete(Frame& f, int n, bool naming);
    // Ends the change mode of both frames.
    void endChanges();
    const BudgetList& list(const Frame& f) const { return document_.list(f.side); }
    void setChangeMode(Frame& f, bool changing);
    // The number typed, nullopt when the prompt was cancelled.
    std::optional<int> askRecordNumber(Frame& f, bool deleting);
    void hookBoxes(Frame& f);
    void amountClick(Frame& f);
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
    void onRowChosen(Frame& f, const QModelIndex& at);
    static void fitDescriptionColumn(QTableView* grid);
    // The file dialog, opened where the last one ended; nullopt when cancelled.
    std::optional<ChosenFile> askFile(bool saving);

    AppState& state_;
    QWidget* menu_;
    BudgetFolder& folder_;
    Frame income_;
    Frame expense_;

    bool editStarted_ = false;
    BudgetDocument document_;
    QString ownPath_; // of the file last opened or saved, empty for a new budget
    std::optional<BudgetSide> lastEdited_; // the frame whose description box the redisplay gives the focus
    SortKey sortKey_ = SortKey::NamesAToZ;
    int periodDivisor_ = 1;
    QString incomeCaption_;
    QString expenseCaption_;
    bool leaving_ = false;
    bool helpShown_ = false;

    // Controls by their names; the frame's ones are also reachable through Frame.
    QGroupBox* incomeFrame;
    QGroupBox* expenseFrame;
    InputBox* incomeDescriptionBox;
    InputBox* incomeAmountBox;
    InputBox* incomePaymentsBox;
    InputBox* expenseDescriptionBox;
    InputBox* expenseAmountBox;
    InputBox* expensePaymentsBox;
    QTableView* incomeGrid;
    QTableView* expenseGrid;
    QLabel* incomeTotalCaption;
    QLabel* expenseTotalCaption;
    QLabel* incomeTotal;
    QLabel* expenseTotal;
    QComboBox* periodList;
    QLabel* netBalance;
    QComboBox* sortList;
    QPushButton* exitButton;
    QPushButton* printButton;
    QPushButton* helpButton;
    QPushButton* openButton;
    QPushButton* saveButton;
    QPlainTextEdit* helpText;
    QAction* undoAction_;
    QAction* redoAction_;
};

} // namespace tv
