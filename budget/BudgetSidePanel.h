#pragma once

#include "BudgetDocument.h"

#include <QString>

#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace tv {

class BudgetTable;
class InputBox;
class TextGridModel;

// A boxed, right-aligned figure on green.
QLabel* AddFigureLabel(QWidget* parent, const QString& name, int left, int top, int width, int height);

// One side of the budget window (income or expenses): its frame, three input
// boxes, four buttons, record grid, period caption and total, and the state
// of the record being entered or changed on that side.
class BudgetSidePanel {
public:
    // Builds the side's controls in `window`, under their fixed names.
    BudgetSidePanel(QWidget* window, BudgetSide side);

    // The grid's look and its blank rows before the first redisplay.
    void setupGrid();
    // The Enter chain and the number rules of the three boxes; `editStarted`
    // is the one editing flag all boxes of the window share.
    void hookBoxes(bool& editStarted, const std::string& currencySymbol);
    // "What If?" mode: only Add Changed Record shows.
    void setChangeMode(bool changing);
    // Loads a record into the boxes for change.
    void loadForChange(const BudgetRecord& record);
    // Forgets the numbers typed and the record loaded for change.
    void resetEditing();
    void clearBoxes();
    // Fills the grid from `grid` (in place) and shows the caption and total;
    // false when the total leaves the money range (the total is then empty).
    bool show(const BudgetTable& grid, int recordCount, const QString& caption, int periodDivisor,
        const std::string& currencySymbol);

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

private:
    static void fitDescriptionColumn(QTableView* grid);
};

} // namespace tv
