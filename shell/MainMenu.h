#pragma once

#include "AppState.h"
#include "SettingsStore.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace tv {

class BackgroundWindow;

// Opens a planner window for the menu. The planner shows `menu` again when
// the user leaves it and deletes itself on close.
using PlannerFactory = std::function<QWidget*(AppState& state, QWidget* menu)>;
class MainMenu;
enum class PlannerKind { Budget, Savings, Mortgage };
struct Planners {
    PlannerFactory budget;
    PlannerFactory savings;
    PlannerFactory mortgage;
    // Opens a budget or plan file in its planner, as the command line does
    // (the menu's recent files).
    std::function<void(MainMenu& menu, const QString& path)> openDocument;
};

// The start-up window: loads the settings, sets the shared values, puts the
// blue background behind itself and opens the planners, the settings window
// and the help file. Leaving it ends the program.
class MainMenu : public QWidget {
public:
    MainMenu(AppState& state, Planners planners, const QString& programDir);
    ~MainMenu() override;

    void load();
    void onBudget();
    void onSavings();
    void onMortgage();
    void onSettings();
    void onHelp();
    void onExit();
    // Opens a planner as its menu command does; returns its window, or null
    // when none opened (the menu is then shown again).
    QWidget* openPlanner(PlannerKind kind);
    // Once the menu has gone to the screen, the fonts of its first paint are
    // loaded while the window manager puts it up.
    void setVisible(bool visible) override;

    const SettingsStore& settings() const { return settings_; }
    QWidget* background() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showName();
    void loadFirstPaintFonts();

    AppState& state_;
    Planners planners_;
    QString programDir_;
    SettingsStore settings_;
    std::unique_ptr<BackgroundWindow> background_;
    bool filledByServer_ = false;
    bool firstPaintFontsLoaded_ = false;
    std::unique_ptr<QWidget> helpWindow_;

    QLabel* topRule;
    QLabel* titleLabel;
    QLabel* middleRule;
    QLabel* bottomRule;
    QLabel* userNameLabel;
    QPushButton* budgetButton;
    QPushButton* savingsButton;
    QPushButton* mortgageButton;
    QPushButton* helpButton;
    QPushButton* settingsButton;
    QPushButton* exitButton;
};

// The plain blue window behind the menu and the planners.
class BackgroundWindow : public QWidget {
public:
    BackgroundWindow();
    // True when the X server fills it (the program then draws nothing).
    bool paintedByServer() const { return paintedByServer_; }

protected:
    // It has no behaviour of its own: closing it would end nothing.
    void closeEvent(QCloseEvent* event) override;
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool paintedByServer_ = false;
};

} // namespace tv
