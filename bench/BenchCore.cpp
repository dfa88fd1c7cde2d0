#include "AppState.h"
#include "Format.h"
#include "MainMenu.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_Format(benchmark::State& state)
{
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tv::Format(value, "###,,###.00"));
        value += 0.01;
    }
}
BENCHMARK(BM_Format);

void BM_LeadingNumber(benchmark::State& state)
{
    const std::string text = "   123456.789 typed";
    for (auto _ : state)
        benchmark::DoNotOptimize(tv::LeadingNumber(text));
}
BENCHMARK(BM_LeadingNumber);

// Inside a running application: the settings file read, the menu and its
// background built, shown and painted once. Process start-up, from exec to
// the menu on the screen, is timed by bench/startup.sh instead.
void BM_MenuShownAndPainted(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        tv::AppState seed;
        seed.userName = "Pat";
        tv::SettingsStore(dir.path()).save(seed);
    }
    for (auto _ : state) {
        tv::AppState app;
        tv::MainMenu menu(app, {}, dir.path());
        menu.show();
        // The background follows the menu's first paint.
        for (int i = 0; i < 100 && !menu.background(); ++i)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (!menu.background()) {
            state.SkipWithError("the background did not come up");
            break;
        }
        benchmark::DoNotOptimize(app.userName);
    }
    state.SetLabel("menu built, shown and painted; not process start-up");
}
BENCHMARK(BM_MenuShownAndPainted)->Unit(benchmark::kMillisecond);

} // namespace
