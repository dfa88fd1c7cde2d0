#include "MortgageGoals.h"
#include "SavingsGoals.h"

#include <benchmark/benchmark.h>

namespace {

// 40 years of weekly payments: the longest schedule each search step runs.
tv::MortgagePlan LongestPlan()
{
    tv::MortgagePlan plan;
    plan.inputs.years = tv::Money::fromWhole(40);
    plan.frequency = tv::PaymentFrequency::OneWeek;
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

} // namespace
