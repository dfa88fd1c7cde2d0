#include "MainMenu.h"

#include "SettingsWindow.h"
#include "Accessibility.h"
#include "Controls.h"
#include "Help.h"
#include "RecentFiles.h"
#include "WindowConventions.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLocale>
#include <QPixmapCache>
#include <QPushButton>

#include <cstdlib>
#include <optional>

#ifdef TALLYVANE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace tv {

namespace {

const QString kTitle = QStringLiteral("Tallyvane Win3");

void paintBlue(QWidget* window)
{
    PaintFixed(window, QPalette::Window, QColor(0, 0, 255));
}

// A white line. Filled through the palette: a style sheet would bring the
// style sheet machinery up before the menu's first paint, its dearest part.
void whiteRule(QLabel* rule)
{
    PaintFixed(rule, QPalette::Window, QColor(255, 255, 255));
}

QPushButton* menuButton(QWidget* parent, const QString& name, const QString& caption, int top)
{
    return AddButton(parent, name, caption, 1200, top, 4200, 495);
}

} // namespace

namespace {

#ifdef TALLYVANE_HAVE_XCB

// The visual of the program's windows, asked of the X server once: the
// question goes out when the menu's window is made and the answer is read
// when a colour is first wanted, so that the start-up does not stand waiting
// for it. Every window the program fills is a plain one of the same format,
// which Qt gives the same visual.
struct VisualQuestion {
    bool asked = false;
    bool answered = false;
    xcb_get_window_attributes_cookie_t cookie {};
    std::optional<xcb_visualid_t> visual;
};

VisualQuestion& visualQuestion()
{
    static VisualQuestion question;
    return question;
}

void askVisual(xcb_connection_t* connection, QWidget* window)
{
    VisualQuestion& question = visualQuestion();
    if (question.asked)
        return;
    question.cookie = xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window->winId()));
    question.asked = true;
}

std::optional<xcb_visualid_t> programVisual(xcb_connection_t* connection)
{
    VisualQuestion& question = visualQuestion();
    if (question.asked && !question.answered) {
        question.answered = true;
        if (xcb_get_window_attributes_reply_t* attributes
            = xcb_get_window_attributes_reply(connection, question.cookie, nullptr)) {
            question.visual = attributes->visual;
            std::free(attributes);
        }
    }
    return question.visual;
}

// The pixel value of `colour` in `visual`; empty when that is not a
// true-colour visual.
std::optional<uint32_t> x11Pixel(xcb_connection_t* connection, xcb_visualid_t visual, const QColor& colour)
{
    const auto channel = [](uint32_t mask, int value) {
        if (mask == 0)
            return uint32_t(0);
        int shift = 0;
        while (!(mask & (1u << shift)))
            ++shift;
        const uint32_t top = mask >> shift;
        return (uint32_t(value) * top / 255u) << shift;
    };
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
                const xcb_visualtype_t* type = visuals.data;
                if (type->visual_id != visual)
                    continue;
                if (type->_class != XCB_VISUAL_CLASS_TRUE_COLOR && type->_class != XCB_VISUAL_CLASS_DIRECT_COLOR)
                    return std::nullopt;
                return channel(type->red_mask, colour.red()) | channel(type->green_mask, colour.green())
                    | channel(type->blue_mask, colour.blue());
            }
    return std::nullopt;
}
#endif

// Sends the X server the question fillByServer needs answered, without
// waiting for the answer.
void prepareFill(QWidget* window)
{
#ifdef TALLYVANE_HAVE_XCB
    if (xcb_connection_t* connection = X11Connection()) {
        askVisual(connection, window);
        xcb_flush(connection);
    }
#else
    (void)window;
#endif
}

// Lets the X server fill `window` with `colour` wherever it shows (its
// native background pixel), so that the program never draws it; false where
// that cannot be had (no X display: the window paints itself).
bool fillByServer(QWidget* window, const QColor& colour)
{
#ifdef TALLYVANE_HAVE_XCB
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    askVisual(connection, window);
    const std::optional<xcb_visualid_t> visual = programVisual(connection);
    const std::optional<uint32_t> pixel = visual ? x11Pixel(connection, *visual, colour) : std::nullopt;
    if (!pixel)
        return false;
    xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window->winId()), XCB_CW_BACK_PIXEL, &*pixel);
    xcb_flush(connection);
    return true;
#else
    (void)window;
    (void)colour;
    return false;
#endif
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
    prepareFill(this);
    // The background goes up first, behind where the menu will be: the X
    // server fills it, and a window manager takes it in while the menu is
    // being made.
    background_ = std::make_unique<BackgroundWindow>();
    background_->lower();
    background_->show();

    topRule = AddControl<QLabel>(this, QStringLiteral("Label1"), 240, 240, 6120, 60);
    whiteRule(topRule);

    titleLabel = new QLabel(kTitle, this);
    titleLabel->setObjectName(QStringLiteral("Label2"));
    QFont serif(QStringLiteral("Times New Roman"), 20, QFont::Bold);
    serif.setStyleHint(QFont::Serif);
    titleLabel->setFont(GrownFont(this, serif));
    titleLabel->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(titleLabel, 240, 420, 6120, 600);

    middleRule = AddControl<QLabel>(this, QStringLiteral("Label3"), 240, 1100, 6120, 60);
    whiteRule(middleRule);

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
    whiteRule(bottomRule);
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
    // The recent budgets and plans, kept beside the settings file.
    RecentFiles::SetPlace(QFileInfo(settings_.path()).dir().filePath(RecentFiles::FileName()));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        RecentFiles::FillMenu(menu.addMenu(QStringLiteral("Open &Recent")), this, {}, [this](const QString& path) {
            if (planners_.openDocument)
                planners_.openDocument(*this, path);
        });
        menu.exec(mapToGlobal(at));
    });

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

void MainMenu::showEvent(QShowEvent* event)
{
    // The X server shows the blue the moment the menu is on the screen,
    // before its first paint has been drawn and sent.
    if (!filledByServer_)
        filledByServer_ = fillByServer(this, QColor(0, 0, 255));
    QWidget::showEvent(event);
}

void MainMenu::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible)
        loadFirstPaintFonts();
}

void MainMenu::loadFirstPaintFonts()
{
    if (firstPaintFontsLoaded_)
        return;
    firstPaintFontsLoaded_ = true;
#ifdef TALLYVANE_HAVE_XCB
    // The menu goes to the server first; its window manager takes it in
    // meanwhile.
    if (xcb_connection_t* connection = X11Connection())
        xcb_flush(connection);
#endif
    // The first paint cannot start before the window manager has put the
    // menu up: the fonts it draws in are loaded in that time, not in it.
    for (const QWidget* text : { static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(budgetButton) })
        QFontMetrics(text->font()).horizontalAdvance(kTitle);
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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    // A screen-sized picture of one colour costs the program a buffer of the
    // screen's size, filled and sent to the X server at every exposure; the
    // server fills the window itself instead, and the program draws nothing.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    MakeBackgroundWindow(this);
    paintedByServer_ = fillByServer(this, QColor(0, 0, 255));
    if (!paintedByServer_) {
        setAttribute(Qt::WA_PaintOnScreen, false);
        setAttribute(Qt::WA_NoSystemBackground, false);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    } else {
        setAutoFillBackground(false);
    }
}

QPaintEngine* BackgroundWindow::paintEngine() const
{
    return paintedByServer_ ? nullptr : QWidget::paintEngine();
}

void BackgroundWindow::paintEvent(QPaintEvent* event)
{
    if (!paintedByServer_)
        QWidget::paintEvent(event);
}

void BackgroundWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace tv
