/*
 * Lets the user pick one of a planner's questions, type what it needs, and have the question's own
 * functions find an answer and put it into the planner. The command hands the window's plan text
 * to questionsOf and opens the modal dialog only when questions come back. In the dialog, solve
 * stores the answer with the years it was found for, and apply hands on that stored pair. Choosing
 * another question or editing a box drops the answer, so what is applied matches the inputs on
 * show.
 */
#include "GoalDialog.h"

#include "GridCommands.h"
#include "Messages.h"
#include "PlanCommands.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tv {

namespace {

// The text is left to the caller, because the amount and years captions change with the question.
// The buddy is the widget that takes the focus when the caption's & key is pressed.
QLabel* caption(QWidget* parent, const char* name, QWidget* buddy)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

// `questions` must not be empty: the methods read entry 0 even when the list has no current entry.
// AttachGoalCommand checks this before it makes a dialog.
GoalDialog::GoalDialog(QWidget* planner, std::vector<GoalQuestion> questions, const QString& currencySymbol)
    : QDialog(planner)
    , questions_(std::move(questions))
    , symbol_(currencySymbol)
{
    setObjectName(QStringLiteral("GoalSeek"));
    setWindowTitle(QStringLiteral("Solve for a Goal"));
    setModal(true);

    questionList = new QComboBox(this);
    questionList->setObjectName(QStringLiteral("GoalQuestion"));
    for (const GoalQuestion& question : questions_)
        questionList->addItem(question.text);
    QLabel* questionLabel = caption(this, "GoalQuestionLabel", questionList);
    questionLabel->setText(QStringLiteral("&Question:"));

    amountBox = new QLineEdit(this);
    amountBox->setObjectName(QStringLiteral("GoalAmount"));
    // Whole cents: what is typed is what is searched for.
    amountBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}(\\.[0-9]{0,2})?")), amountBox));
    amountLabel = caption(this, "GoalAmountLabel", amountBox);
    yearsBox = new QLineEdit(this);
    yearsBox->setObjectName(QStringLiteral("GoalYears"));
    // At most two digits, so the years run from 0 to 99 and toInt in solve cannot overflow.
    yearsBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), yearsBox));
    yearsLabel = caption(this, "GoalYearsLabel", yearsBox);

    answerText = new QLabel(this);
    answerText->setObjectName(QStringLiteral("GoalAnswer"));
    answerText->setWordWrap(true);
    // Room for about 60 characters on three lines is kept from the start, so an answer of that
    // length does not make the dialog jump.
    answerText->setMinimumWidth(answerText->fontMetrics().averageCharWidth() * 60);
    answerText->setMinimumHeight(answerText->fontMetrics().lineSpacing() * 3);
    answerText->setTextInteractionFlags(Qt::TextSelectableByMouse);

    solveButton = new QPushButton(QStringLiteral("&Solve"), this);
    solveButton->setObjectName(QStringLiteral("GoalSolve"));
    solveButton->setDefault(true);
    applyButton = new QPushButton(QStringLiteral("&Apply"), this);
    applyButton->setObjectName(QStringLiteral("GoalApply"));
    applyButton->setEnabled(false);
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("GoalClose"));

    auto* form = new QFormLayout;
    form->addRow(questionLabel, questionList);
    form->addRow(amountLabel, amountBox);
    form->addRow(yearsLabel, yearsBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(solveButton);
    buttons->addWidget(applyButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(answerText);
    layout->addLayout(buttons);

    connect(questionList, &QComboBox::currentIndexChanged, this, &GoalDialog::questionChosen);
    connect(amountBox, &QLineEdit::textEdited, this, &GoalDialog::forgetAnswer);
    connect(yearsBox, &QLineEdit::textEdited, this, &GoalDialog::forgetAnswer);
    connect(solveButton, &QPushButton::clicked, this, &GoalDialog::solve);
    connect(applyButton, &QPushButton::clicked, this, &GoalDialog::apply);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Filling the list made its first entry current before the signal was connected, so the first
    // question's captions and boxes have to be set up by this call.
    questionChosen();
}

void GoalDialog::questionChosen()
{
    const GoalQuestion& question = questions_[static_cast<std::size_t>(std::max(0, questionList->currentIndex()))];
    amountLabel->setText(question.amountCaption);
    yearsLabel->setText(question.yearsCaption);
    // The casts give the braced list one element type. An empty caption hides the box along with
    // its label, and solve skips that input by the same test.
    for (QWidget* w : { static_cast<QWidget*>(amountLabel), static_cast<QWidget*>(amountBox) })
        w->setVisible(!question.amountCaption.isEmpty());
    for (QWidget* w : { static_cast<QWidget*>(yearsLabel), static_cast<QWidget*>(yearsBox) })
        w->setVisible(!question.yearsCaption.isEmpty());
    forgetAnswer();
}

void GoalDialog::forgetAnswer()
{
    answer_.reset();
    answerText->clear();
    applyButton->setEnabled(false);
}

void GoalDialog::solve()
{
    // Done before the inputs are checked, so that an early return leaves no older answer that
    // could still be applied.
    forgetAnswer();
    const GoalQuestion& question = questions_[static_cast<std::size_t>(std::max(0, questionList->currentIndex()))];
    // A question without an amount is still passed this default value, and one without years gets
    // 0.
    Money amount;
    int years = 0;
    if (!question.amountCaption.isEmpty()) {
        const std::optional<Money> typed = Money::parse(amountBox->text().toStdString());
        if (amountBox->text().isEmpty() || !typed) {
            answerText->setText(QStringLiteral("Type the amount first."));
            amountBox->setFocus();
            return;
        }
        amount = *typed;
    }
    if (!question.yearsCaption.isEmpty()) {
        if (yearsBox->text().isEmpty()) {
            answerText->setText(QStringLiteral("Type the number of years first."));
            yearsBox->setFocus();
            return;
        }
        years = yearsBox->text().toInt();
    }
    // Declared outside the block so that it outlives the hourglass, which is gone before the
    // answer is shown.
    GoalAnswer answer;
    {
        HourGlass hourGlass;
        answer = question.solve(amount, years);
    }
    answerText->setText(QString::fromStdString(answer.message));
    applyButton->setEnabled(answer.status == GoalStatus::Found);
    // Moved only after the message and the status have been read from it.
    answer_ = std::move(answer);
    answerYears_ = years;
}

void GoalDialog::apply()
{
    // The method is public, so it can be called without the button, whose disabled state alone
    // would not stop it.
    if (!answer_ || answer_->status != GoalStatus::Found)
        return;
    // Still the question that was solved, since a change in the list would have dropped the
    // answer.
    const GoalQuestion& question = questions_[static_cast<std::size_t>(std::max(0, questionList->currentIndex()))];
    question.apply(*answer_, answerYears_);
    accept();
}

void AttachGoalCommand(QWidget* window, const AppState& state, GoalQuestions questionsOf)
{
    // A window without plan commands gets no goal command.
    PlanCommands* plans = PlanCommands::Of(window);
    if (!plans)
        return;
    // `state` is captured by reference and must outlive the command. The currency symbol is read
    // from it each time the command runs.
    plans->addCommand(QStringLiteral("Sol&ve for a goal…"), QKeySequence(Qt::CTRL | Qt::Key_G),
        QStringLiteral("SolveGoal"), [window, plans, &state, questionsOf](const std::string& text) {
            std::vector<GoalQuestion> questions = questionsOf(plans, text);
            if (questions.empty())
                return;
            GoalDialog dialog(window, std::move(questions), QString::fromStdString(state.currencySymbol));
            dialog.exec();
        });
}

} // namespace tv
