// Opening each planner window under an 11-point desktop font: made, laid out
// for its fonts, fitted to the screen and shown, then closed. Run with
// QT_SCALE_FACTOR=2 for a 200 % desktop.
#include "Accessibility.h"
#include "AppState.h"
#include "BudgetWindow.h"
#include "MortgageWindow.h"
#include "SavingsWindow.h"
#include "WindowConventions.h"
#include "WindowScale.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

void openPlanner(benchmark::State& state, const std::function<QWidget*(tv::AppState&, QWidget*)>& make)
{
    // Windows are placed on show, as in the program.
    static const bool conventions = [] {
        tv::InstallWindowConventions(*qApp);
        return true;
    }();
    benchmark::DoNotOptimize(conventions);
    const QFont saved = QApplication::font();
    QFont desktop(QStringLiteral("Liberation Sans"));
    desktop.setPointSize(11);
    QApplication::setFont(desktop);
    // As the program starts under that desktop: the windows that name the
    // program's own family get the desktop's font through it.
    tv::UseProgramFont(*qApp);
    tv::AppState app;
    QWidget menu;
    for (auto _ : state) {
        QWidget* window = make(app, &menu);
        window->show();
        QApplication::processEvents();
        if (!window->isVisible())
            state.SkipWithError("window not shown");
        delete window;
    }
    QApplication::setFont(saved);
    QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
}

void BM_OpenBudgetAtElevenPoints(benchmark::State& state)
{
    tv::BudgetFolder folder;
    openPlanner(state, [&folder](tv::AppState& app, QWidget* menu) { return new tv::BudgetWindow(app, menu, folder); });
}
BENCHMARK(BM_OpenBudgetAtElevenPoints)->Unit(benchmark::kMillisecond);

void BM_OpenMortgageAtElevenPoints(benchmark::State& state)
{
    openPlanner(state, [](tv::AppState& app, QWidget* menu) { return new tv::MortgageWindow(app, menu); });
}
BENCHMARK(BM_OpenMortgageAtElevenPoints)->Unit(benchmark::kMillisecond);

void BM_OpenSavingsAtElevenPoints(benchmark::State& state)
{
    openPlanner(state, [](tv::AppState& app, QWidget* menu) { return new tv::SavingsWindow(app, menu); });
}
BENCHMARK(BM_OpenSavingsAtElevenPoints)->Unit(benchmark::kMillisecond);

// What a window spends on finding its scale: the stand-in controls' fonts.
void BM_LayoutScaleOfAWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QWidget window;
        benchmark::DoNotOptimize(tv::LayoutScale(&window));
    }
}
BENCHMARK(BM_LayoutScaleOfAWindow)->Unit(benchmark::kMicrosecond);

} // namespace
