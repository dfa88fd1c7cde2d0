#pragma once

#include "AppState.h"
#include "GoalSearch.h"
#include "PlanCommands.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {

// One question a planner answers: what the user gives (an amount, a number
// of years, or both) and how the answer is found and put into the planner.
struct GoalQuestion {
    QString text; // as the list shows it
    QString amountCaption; // empty: the question takes no amount
    QString yearsCaption; // empty: the question takes no years
    std::function<GoalAnswer(Money amount, int years)> solve;
    // Puts a found answer into the planner through the planner's own path.
    std::function<void(const GoalAnswer& answer, int years)> apply;
};

// "Solve for a Goal": the questions of one planner. Solve finds the answer
// with the planner's engine and says it in a sentence; Apply puts a found
// answer into the planner (its boxes or its additional payments), whose
// results are then cleared until the next Calculate.
class GoalDialog : public QDialog {
public:
    GoalDialog(QWidget* planner, std::vector<GoalQuestion> questions, const QString& currencySymbol);

    void solve();
    void apply();

private:
    void questionChosen();
    void forgetAnswer();

    std::vector<GoalQuestion> questions_;
    QString symbol_;
    std::optional<GoalAnswer> answer_;
    int answerYears_ = 0;
    QComboBox* questionList;
    QLabel* amountLabel;
    QLineEdit* amountBox;
    QLabel* yearsLabel;
    QLineEdit* yearsBox;
    QLabel* answerText;
    QPushButton* solveButton;
    QPushButton* applyButton;
    QPushButton* closeButton;
};

// The questions asked of the plan a window holds (its plan file text); empty
// when the text is not such a plan. The answers go back through `plans`.
using GoalQuestions = std::function<std::vector<GoalQuestion>(PlanCommands* plans, const std::string& planText)>;

// "Sol&ve for a goal…" (Ctrl+G) of a planner window with plan commands,
// beside them in its context menu: the goal dialog with the window's
// questions, asked of the plan it holds, a value still being typed taken
// first; an answer is applied by opening the changed plan in the window.
void AttachGoalCommand(QWidget* window, const AppState& state, GoalQuestions questionsOf);

// The plan a goal question is asked of, and how an answer changes it: the
// changed plan is opened in the planner window through its plan commands.
template <typename Plan> struct GoalPlan {
    Plan plan;
    std::function<void(const Plan& changed)> open;

    // An answer applied as `change(plan, answer)`, made to a copy of the plan.
    template <typename Change> std::function<void(const GoalAnswer&, int)> applying(Change change) const
    {
        return [plan = plan, open = open, change](const GoalAnswer& answer, int) {
            Plan changed = plan;
            change(changed, answer);
            open(changed);
        };
    }
};

// The goal command of a planner whose plan files `read` gives as `Plan`s
// (std::optional<Plan>) and `write` makes again: `questions(goalPlan,
// currencySymbol)` are asked of the plan the window holds.
template <typename Plan, typename Read, typename Write, typename Questions>
void AttachPlanGoals(QWidget* window, const AppState& state, Read read, Write write, Questions questions)
{
    AttachGoalCommand(window, state, [&state, read, write, questions](PlanCommands* plans, const std::string& text) {
        const std::optional<Plan> plan = read(text);
        if (!plan)
            return std::vector<GoalQuestion> {};
        const GoalPlan<Plan> asked { *plan, [plans, write](const Plan& changed) { plans->put(write(changed)); } };
        return questions(asked, state.currencySymbol);
    });
}

} // namespace tv
