/*
 * Times three goal searches and the filling of a comparison window. The two mortgage searches and
 * the comparison start from the same long weekly plan, while the savings search has its own
 * inputs. Each pass checks its result and calls SkipWithError when it is not the expected one, so
 * a search without an answer or a half-filled window is reported as an error and not as a time.
 */
#include "BarChart.h"
#include "ComparisonWindow.h"
#include "MortgageComparison.h"
#include "MortgageGoals.h"
#include "SavingsGoals.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

// 40 years of weekly payments: the longest schedule each search step runs.
tv::MortgagePlan LongestPlan()
{
    tv::MortgagePlan plan;
    plan.inputs.years = tv::Money::fromWhole(40);
    plan.frequency = tv::PaymentFrequency::OneWeek;
    // A fixed date keeps the schedule the same whatever day the benchmark runs.
    plan.firstPayDate = QDate(2027, 1, 31);
    return plan;
}

void BM_SolveExtraForTerm(benchmark::State& state)
{
    const tv::MortgagePlan plan = LongestPlan();
    for (auto _ : state) {
        const tv::GoalAnswer answer = tv::SolveExtraForEndYear(plan, 15, "$");
        if (answer.status != tv::GoalStatus::Found)
            state.SkipWithError("no answer");
        // Keeps the compiler from dropping an amount that nothing else reads.
        benchmark::DoNotOptimize(answer.amount);
    }
}
BENCHMARK(BM_SolveExtraForTerm)->Unit(benchmark::kMillisecond);

void BM_SolvePrincipalForPayment(benchmark::State& state)
{
    const tv::MortgagePlan plan = LongestPlan();
    for (auto _ : state) {
        const tv::GoalAnswer answer = tv::SolvePrincipalForPayment(plan, tv::Money::fromWhole(250), "$");
        if (answer.status != tv::GoalStatus::Found)
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(answer.amount);
    }
}
BENCHMARK(BM_SolvePrincipalForPayment)->Unit(benchmark::kMillisecond);

void BM_SolveInvestmentForValue(benchmark::State& state)
{
    tv::SavingsInputs inputs;
    inputs.rate = tv::Money::fromWhole(6);
    // The target below is given as ValueMoney::OfToday, so an inflation rate is set along with the
    // interest rate.
    inputs.inflation = tv::Money::fromWhole(2);
    for (auto _ : state) {
        const tv::GoalAnswer answer
            = tv::SolveInvestmentForValue(inputs, 50, tv::Money::fromWhole(1'000'000), tv::ValueMoney::OfToday, "$");
        if (answer.status != tv::GoalStatus::Found)
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(answer.amount);
    }
}
BENCHMARK(BM_SolveInvestmentForValue)->Unit(benchmark::kMicrosecond);

// Four 40-year weekly plans (the window's own and three more) to a filled
// comparison window: figures, grid and chart.
void BM_CompareFourPlans(benchmark::State& state)
{
    tv::AppState app;
    QWidget planner;
    std::vector<std::string> texts;
    for (const int days : { 1, 0, 6, 2 }) {
        tv::MortgagePlan plan = LongestPlan();
        plan.daysChoice = days;
        // The plan with daysChoice 6 is paid OneWeek; those with 1, 0 and 2 are paid WeeklyAcc, so
        // no two of the four texts come from equal plans.
        plan.frequency = days == 6 ? tv::PaymentFrequency::OneWeek : tv::PaymentFrequency::WeeklyAcc;
        texts.push_back(tv::WriteMortgagePlan(plan));
    }
    const tv::ComparisonKind kind { QStringLiteral("mortgage plan"), QStringLiteral("mtg"),
        QStringLiteral("mortgage-comparison"),
        [](std::string_view text) { return tv::ReadMortgagePlan(text).has_value(); },
        [](const std::vector<std::string>& plans, const std::vector<std::string>& names) {
            std::vector<tv::MortgagePlan> read;
            // The dereference needs a text that reads back as a plan; the check given just before
            // makes the same ReadMortgagePlan call.
            for (const std::string& text : plans)
                read.push_back(*tv::ReadMortgagePlan(text));
            return tv::CompareMortgages(read, names, "$");
        } };
    for (auto _ : state) {
        auto* window = new tv::ComparisonWindow(&planner, app, kind, texts[0]);
        window->show();
        // Starts at 1 because texts[0] went to the constructor; the added plans are named "plan 2"
        // to "plan 4".
        for (std::size_t i = 1; i < texts.size(); ++i)
            window->addPlan(texts[i], "plan " + std::to_string(i + 1));
        QApplication::processEvents();
        const auto* chart = dynamic_cast<tv::BarChart*>(window->findChild<QWidget*>(QStringLiteral("CompareChart")));
        const QAbstractItemModel* grid = window->findChild<QTableView*>(QStringLiteral("CompareGrid"))->model();
        // Four series match the four plans. Column 4 is the fifth column; if the grid had fewer,
        // the invalid index would give empty text and the pass would fail too.
        if (!chart || chart->shown().series.size() != 4 || grid->index(0, 4).data().toString().isEmpty())
            state.SkipWithError("not filled");
        // Deleted in the timed loop, so tearing down counts in the result; otherwise windows would
        // pile up until planner is destroyed.
        delete window;
    }
}
BENCHMARK(BM_CompareFourPlans)->Unit(benchmark::kMillisecond);

} // namespace
