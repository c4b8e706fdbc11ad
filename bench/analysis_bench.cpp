// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of seven readings over the headless window, as it runs on
// every keystroke: without meters, with both meters of a class, and with
// two digital multimeters; the analysis window's plot of them; and the
// Monte Carlo.

#include <benchmark/benchmark.h>

#include "bench/monte_carlo_floor.h"
#include "bench/window_fill.h"
#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/headless_form.h"
#include "calc/plot/fit_plot.h"
#include "calc/report/results_table.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace {

using calc::analysis::Quantity;

using namespace calc;

constexpr NumberFormat comma{','};

// 0: none; 1: a voltmeter of class 1,5 on 6 V and an ammeter of class 2,5
// on 0,6 A; 2: multimeters of ±(0,5 % + 2 digits) and ±(1,2 % + 3 digits).
analysis::Meters metersOf(std::int64_t which)
{
    if (which == 1)
        return {analysis::Meter::ofClass(1.5, 6), analysis::Meter::ofClass(2.5, 0.6)};
    if (which == 2)
        return {analysis::Meter::digital(0.5, 2), analysis::Meter::digital(1.2, 3)};
    return {};
}

void BM_Analysis_7Readings(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    const analysis::Meters meters = metersOf(state.range(0));
    for (auto _ : state) {
        const analysis::Analysis result = analysis::analyze(form.model(), comma, meters);
        benchmark::DoNotOptimize(result.E().value);
    }
    if (analysis::analyze(form.model(), comma, meters).pairs.size() != 21)
        state.SkipWithError("the analysis found other pairs");
}

// The analysis window's plot of them, with the 95 % band sampled along the
// line: a coverage factor for every sample.
void BM_LargePlot_7Readings(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    const analysis::Meters meters{analysis::Meter::ofClass(1.5, 6), analysis::Meter::ofClass(2.5, 0.6)};
    const analysis::Analysis result = analysis::analyze(form.model(), comma, meters);
    for (auto _ : state) {
        const plot::FitPlot shown = plot::fitPlot(result, plot::PlotDetail::Large);
        benchmark::DoNotOptimize(shown.band.data());
    }
}

// The Monte Carlo of the README's example: the seven readings with both
// meters, until its adaptive stop (five blocks at least).
void BM_MonteCarlo_7Readings(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    const analysis::Meters meters = metersOf(state.range(0));
    const analysis::Analysis result = analysis::analyze(form.model(), comma, meters);
    std::size_t trials = 0;
    for (auto _ : state) {
        const auto mc = analysis::lineMonteCarlo(result);
        trials = mc->trials;
        benchmark::DoNotOptimize(mc->of(Quantity::E)->result.low);
    }
    state.counters["trials"] = static_cast<double>(trials);
}

// The program's Monte Carlo of the seven readings with both meters against
// its floor, the same draws, fit and results written plainly over as many
// trials (monte_carlo_floor.h): the ratio is the program's own overhead.
void BM_MonteCarlo_AgainstItsFloor(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    const analysis::Analysis result = analysis::analyze(form.model(), comma, metersOf(1));
    const std::size_t trials = analysis::lineMonteCarlo(result)->trials;
    Clock::duration program{};
    Clock::duration floor{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto mc = analysis::lineMonteCarlo(result);
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(bench::plainMonteCarlo(result, trials));
        const auto end = Clock::now();
        benchmark::DoNotOptimize(mc->of(Quantity::E)->result.low);
        program += middle - start;
        floor += end - middle;
    }
    const auto ms = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["trials"] = static_cast<double>(trials);
    state.counters["program_ms"] = ms(program);
    state.counters["floor_ms"] = ms(floor);
    state.counters["ratio"] = ms(program) / ms(floor);
}

// The results table the analysis window shows after each keystroke: every
// value rounded on the exact fit of the readings as typed.
void BM_ResultsTable_7Readings(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    const analysis::Analysis result = analysis::analyze(form.model(), comma, metersOf(1));
    const auto mc = analysis::lineMonteCarlo(result);
    for (auto _ : state) {
        const report::Table table = report::resultsTable(result, mc, comma);
        benchmark::DoNotOptimize(table.rows.data());
    }
}

// How its time grows with the number of readings: the first n of them.
void BM_MonteCarlo_FirstReadings(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    const auto n = static_cast<int>(state.range(0));
    form.model().setText(countField(), std::to_string(n));
    for (int k = n + 1; k <= maxRows; ++k) {
        form.model().setText(voltageField(k), "");
        form.model().setText(currentField(k), "");
    }
    const analysis::Meters meters{analysis::Meter::ofClass(1.5, 6), analysis::Meter::ofClass(2.5, 0.6)};
    const analysis::Analysis result = analysis::analyze(form.model(), comma, meters);
    std::size_t trials = 0;
    for (auto _ : state) {
        const auto mc = analysis::lineMonteCarlo(result);
        if (!mc) {
            state.SkipWithError("no fit");
            break;
        }
        trials = mc->trials;
        benchmark::DoNotOptimize(mc->of(Quantity::E)->result.low);
    }
    state.counters["trials"] = static_cast<double>(trials);
    state.counters["per_trial"] = benchmark::Counter(
        static_cast<double>(trials), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_MonteCarlo_FirstReadings)->ArgName("n")->DenseRange(3, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonteCarlo_7Readings)->ArgName("meters")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonteCarlo_AgainstItsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis_7Readings)->ArgName("meters")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargePlot_7Readings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultsTable_7Readings)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
