#include "MenuMain.h"

#include "ChangeFnt.h"
#include "Accessibility.h"
#include "Controls.h"
#include "Help.h"
#include "WindowConventions.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace tv {

namespace {

const QString kTitle = QStringLiteral("Tallyvane Win3");

void paintBlue(QWidget* window)
{
    PaintFixed(window, QPalette::Window, QColor(0, 0, 255));
}

QPushButton* menuButton(QWidget* parent, const QString& name, const QString& caption, int top)
{
    return AddButton(parent, name, caption, 1200, top, 4200, 495);
}

} // namespace

MenuMain::MenuMain(AppState& state, Planners planners, const QString& programDir)
    : state_(state)
    , planners_(std::move(planners))
    , programDir_(programDir)
    , settings_(programDir)
{
    setObjectName(QStringLiteral("MenuMain"));
    setWindowTitle(kTitle);
    paintBlue(this);
    SetTwipsGeometry(this, 0, 0, 6600, 6600);
    setFixedSize(size());

    Label1 = AddControl<QLabel>(this, QStringLiteral("Label1"), 240, 240, 6120, 60);
    Label1->setStyleSheet(QStringLiteral("background: white;"));

    Label2 = new QLabel(kTitle, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont serif(QStringLiteral("Times New Roman"), 20, QFont::Bold);
    serif.setStyleHint(QFont::Serif);
    Label2->setFont(serif);
    Label2->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(Label2, 240, 420, 6120, 600);

    Label3 = AddControl<QLabel>(this, QStringLiteral("Label3"), 240, 1100, 6120, 60);
    Label3->setStyleSheet(QStringLiteral("background: white;"));

    MyName = new QLabel(this);
    MyName->setObjectName(QStringLiteral("MyName"));
    MyName->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(MyName, 240, 1250, 6120, 360);
    MyName->setVisible(false);

    ToBudget = menuButton(this, QStringLiteral("ToBudget"), QStringLiteral("Planning your Budget"), 1800);
    Savings = menuButton(this, QStringLiteral("Savings"), QStringLiteral("Planning your &Savings"), 2400);
    Canadian = menuButton(this, QStringLiteral("Canadian"), QStringLiteral("Planning your &Mortgage"), 3000);
    HowTo = menuButton(this, QStringLiteral("HowTo"), QStringLiteral("&How to use the Program"), 3600);
    PTrFnt = menuButton(this, QStringLiteral("PTrFnt"), QStringLiteral("Personali&ze Settings"), 4200);
    ExitButten = menuButton(this, QStringLiteral("ExitButten"), QStringLiteral("E&xit from Program"), 4800);

    Label4 = AddControl<QLabel>(this, QStringLiteral("Label4"), 240, 5700, 6120, 60);
    Label4->setStyleSheet(QStringLiteral("background: white;"));
    for (QLabel* rule : { Label1, Label3, Label4 })
        MarkDecorative(rule);

    connect(ToBudget, &QPushButton::clicked, this, &MenuMain::ToBudget_Click);
    connect(Savings, &QPushButton::clicked, this, &MenuMain::Savings_Click);
    connect(Canadian, &QPushButton::clicked, this, &MenuMain::Canadian_Click);
    connect(HowTo, &QPushButton::clicked, this, &MenuMain::HowTo_Click);
    connect(PTrFnt, &QPushButton::clicked, this, &MenuMain::PTrFnt_Click);
    connect(ExitButten, &QPushButton::clicked, this, &MenuMain::ExitButten_Click);
    // The first command has the focus, so Enter or Space opens the budget.
    ToBudget->setFocus();
    OnQuitKey(this, [this] { ExitButten_Click(); });

    Form_Load();
}

MenuMain::~MenuMain() = default;

void MenuMain::Form_Load()
{
    // A failure to change directory is of no consequence: every file the
    // program opens is named by its full path.
    QDir::setCurrent(programDir_);
    settings_.load(state_);
    showName();
    state_.DaysChoice = 1; // 365 days
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    state_.FirstPayDate = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

QWidget* MenuMain::background() const
{
    return background_.get();
}

void MenuMain::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The screen-sized background costs more to put up than the menu itself,
    // so it follows the menu's first paint (once that is on the screen); it
    // still stands below the menu, as a desktop window.
    if (!background_ && !backgroundPosted_) {
        backgroundPosted_ = true;
        QTimer::singleShot(0, this, &MenuMain::showBackground);
    }
}

void MenuMain::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A planner opened before the menu was ever painted (a file named on the
    // command line) has the background behind it all the same.
    showBackground();
}

void MenuMain::showBackground()
{
    if (background_ || leaving_)
        return;
    background_ = std::make_unique<bakgnd>();
    // Shown after the menu, it goes below it first: a window manager keeps a
    // desktop window below by itself, a bare X server stacks by showing order.
    background_->lower();
    background_->show();
}

void MenuMain::showName()
{
    MyName->setVisible(!state_.UserName.empty());
    MyName->setText(QString::fromStdString(state_.UserName));
}

QWidget* MenuMain::OpenPlanner(PlannerKind kind)
{
    const PlannerFactory* factory = &planners_.budget;
    if (kind == PlannerKind::Savings)
        factory = &planners_.savings;
    else if (kind == PlannerKind::Mortgage)
        factory = &planners_.mortgage;
    hide();
    QWidget* planner = *factory ? (*factory)(state_, this) : nullptr;
    if (!planner) {
        show();
        return nullptr;
    }
    planner->show();
    planner->activateWindow();
    return planner;
}

void MenuMain::ToBudget_Click()
{
    OpenPlanner(PlannerKind::Budget);
}

void MenuMain::Savings_Click()
{
    OpenPlanner(PlannerKind::Savings);
}

void MenuMain::Canadian_Click()
{
    OpenPlanner(PlannerKind::Mortgage);
}

void MenuMain::PTrFnt_Click()
{
    hide();
    {
        ChangeFnt settingsWindow(state_, settings_, this);
        settingsWindow.exec();
    }
    showName();
    show();
}

void MenuMain::HowTo_Click()
{
    OpenHelp(this, programDir_, helpWindow_);
}

void MenuMain::ExitButten_Click()
{
    // Nothing is saved here: the settings and the budget have their own saves.
    leaving_ = true;
    background_.reset();
    helpWindow_.reset();
    hide();
    QCoreApplication::exit(0);
}

void MenuMain::closeEvent(QCloseEvent* event)
{
    // Closing the menu's frame is the same as its exit command.
    event->accept();
    ExitButten_Click();
}

bakgnd::bakgnd()
{
    setObjectName(QStringLiteral("bakgnd"));
    setWindowTitle(kTitle);
    paintBlue(this);
    MakeBackgroundWindow(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
}

void bakgnd::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace tv
