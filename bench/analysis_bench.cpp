// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of seven readings over the headless window, as it runs on
// every keystroke: without meters, and with both meters set; and the
// analysis window's plot of them.

#include <benchmark/benchmark.h>

#include "bench/window_fill.h"
#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/headless_form.h"
#include "calc/plot/fit_plot.h"

#include <string>

namespace {

using calc::analysis::Quantity;

using namespace calc;

constexpr NumberFormat comma{','};

void BM_Analysis_7Readings(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    analysis::Meters meters;
    if (state.range(0) != 0)
        meters = {analysis::Meter::ofClass(1.5, 6), analysis::Meter::ofClass(2.5, 0.6)};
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
// meters, until its adaptive stop.
void BM_MonteCarlo_7Readings(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    const analysis::Meters meters{analysis::Meter::ofClass(1.5, 6), analysis::Meter::ofClass(2.5, 0.6)};
    const analysis::Analysis result = analysis::analyze(form.model(), comma, meters);
    std::size_t trials = 0;
    for (auto _ : state) {
        const auto mc = analysis::lineMonteCarlo(result);
        trials = mc->trials;
        benchmark::DoNotOptimize(mc->of(Quantity::E)->result.low);
    }
    state.counters["trials"] = static_cast<double>(trials);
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
BENCHMARK(BM_MonteCarlo_7Readings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis_7Readings)->ArgName("meters")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargePlot_7Readings)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
