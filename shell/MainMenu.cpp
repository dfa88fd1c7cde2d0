#include "MainMenu.h"

#include "SettingsWindow.h"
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
#include <QPixmapCache>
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

MainMenu::MainMenu(AppState& state, Planners planners, const QString& programDir)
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

    topRule = AddControl<QLabel>(this, QStringLiteral("Label1"), 240, 240, 6120, 60);
    topRule->setStyleSheet(QStringLiteral("background: white;"));

    titleLabel = new QLabel(kTitle, this);
    titleLabel->setObjectName(QStringLiteral("Label2"));
    QFont serif(QStringLiteral("Times New Roman"), 20, QFont::Bold);
    serif.setStyleHint(QFont::Serif);
    titleLabel->setFont(GrownFont(this, serif));
    titleLabel->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(titleLabel, 240, 420, 6120, 600);

    middleRule = AddControl<QLabel>(this, QStringLiteral("Label3"), 240, 1100, 6120, 60);
    middleRule->setStyleSheet(QStringLiteral("background: white;"));

    userNameLabel = new QLabel(this);
    userNameLabel->setObjectName(QStringLiteral("MyName"));
    userNameLabel->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(userNameLabel, 240, 1250, 6120, 360);
    userNameLabel->setVisible(false);

    budgetButton = menuButton(this, QStringLiteral("ToBudget"), QStringLiteral("Planning your Budget"), 1800);
    savingsButton = menuButton(this, QStringLiteral("Savings"), QStringLiteral("Planning your &Savings"), 2400);
    mortgageButton = menuButton(this, QStringLiteral("Canadian"), QStringLiteral("Planning your &Mortgage"), 3000);
    helpButton = menuButton(this, QStringLiteral("HowTo"), QStringLiteral("&How to use the Program"), 3600);
    settingsButton = menuButton(this, QStringLiteral("PTrFnt"), QStringLiteral("Personali&ze Settings"), 4200);
    exitButton = menuButton(this, QStringLiteral("ExitButten"), QStringLiteral("E&xit from Program"), 4800);

    bottomRule = AddControl<QLabel>(this, QStringLiteral("Label4"), 240, 5700, 6120, 60);
    bottomRule->setStyleSheet(QStringLiteral("background: white;"));
    for (QLabel* rule : { topRule, middleRule, bottomRule })
        MarkDecorative(rule);

    connect(budgetButton, &QPushButton::clicked, this, &MainMenu::onBudget);
    connect(savingsButton, &QPushButton::clicked, this, &MainMenu::onSavings);
    connect(mortgageButton, &QPushButton::clicked, this, &MainMenu::onMortgage);
    connect(helpButton, &QPushButton::clicked, this, &MainMenu::onHelp);
    connect(settingsButton, &QPushButton::clicked, this, &MainMenu::onSettings);
    connect(exitButton, &QPushButton::clicked, this, &MainMenu::onExit);
    // The first command has the focus, so Enter or Space opens the budget.
    budgetButton->setFocus();
    OnQuitKey(this, [this] { onExit(); });

    load();
}

MainMenu::~MainMenu() = default;

void MainMenu::load()
{
    // A failure to change directory is of no consequence: every file the
    // program opens is named by its full path.
    QDir::setCurrent(programDir_);
    settings_.load(state_);
    showName();
    state_.daysChoice = 1; // 365 days
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    state_.firstPayDate = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

QWidget* MainMenu::background() const
{
    return background_.get();
}

void MainMenu::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The screen-sized background costs more to put up than the menu itself,
    // so it follows the menu's first paint (once that is on the screen); it
    // still stands below the menu, as a desktop window.
    if (!background_ && !backgroundPosted_) {
        backgroundPosted_ = true;
        QTimer::singleShot(0, this, &MainMenu::showBackground);
    }
}

void MainMenu::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A planner opened before the menu was ever painted (a file named on the
    // command line) has the background behind it all the same.
    showBackground();
}

void MainMenu::showBackground()
{
    if (background_ || leaving_)
        return;
    background_ = std::make_unique<BackgroundWindow>();
    // Shown after the menu, it goes below it first: a window manager keeps a
    // desktop window below by itself, a bare X server stacks by showing order.
    background_->lower();
    background_->show();
}

void MainMenu::showName()
{
    userNameLabel->setVisible(!state_.userName.empty());
    userNameLabel->setText(QString::fromStdString(state_.userName));
}

QWidget* MainMenu::openPlanner(PlannerKind kind)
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
    // The style keeps what it draws in the pixmap cache under keys that hold
    // the palette's identity, and each window's palettes are new ones: the
    // entries of a planner that has closed can never be used again, and
    // would otherwise stay until the cache is full (a visit to the budget
    // kept some 300 kB).
    connect(planner, &QObject::destroyed, this, [] { QPixmapCache::clear(); });
    planner->show();
    planner->activateWindow();
    return planner;
}

void MainMenu::onBudget()
{
    openPlanner(PlannerKind::Budget);
}

void MainMenu::onSavings()
{
    openPlanner(PlannerKind::Savings);
}

void MainMenu::onMortgage()
{
    openPlanner(PlannerKind::Mortgage);
}

void MainMenu::onSettings()
{
    hide();
    {
        SettingsWindow settingsWindow(state_, settings_, this);
        settingsWindow.exec();
    }
    showName();
    show();
}

void MainMenu::onHelp()
{
    OpenHelp(this, programDir_, helpWindow_);
}

void MainMenu::onExit()
{
    // Nothing is saved here: the settings and the budget have their own saves.
    leaving_ = true;
    background_.reset();
    helpWindow_.reset();
    hide();
    QCoreApplication::exit(0);
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    // Closing the menu's frame is the same as its exit command.
    event->accept();
    onExit();
}

BackgroundWindow::BackgroundWindow()
{
    setObjectName(QStringLiteral("bakgnd"));
    setWindowTitle(kTitle);
    paintBlue(this);
    MakeBackgroundWindow(this);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
}

void BackgroundWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace tv
