// SPDX-License-Identifier: GPL-3.0-or-later
// The three click handlers over the headless window.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/window_fill.h"
#include "calc/handlers.h"
#include "calc/headless_form.h"

namespace {

using namespace calc;

// Times each click handler alone on a headless form. What a click writes or clears is put back
// while the timer is paused, so a click never finds its own earlier output. After the loop one
// field is checked, and a wrong text reports an error instead of a plausible time.
constexpr NumberFormat comma{','};

void BM_RunClick_7Readings(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    for (auto _ : state) {
        state.PauseTiming();
        bench::emptyPairCells(form.model());  // so that every cell is written anew
        state.ResumeTiming();
        bbRunClick(form.model(), comma);
    }
    // Readings 2 and 3 give this value: r = (1,41 − 1,35) / (0,3 − 0,2) = 0,6 and E = 1,41 +
    // 0,2·0,6 = 1,53.
    if (form.model().text(pairEmfCell(7)) != "1,53")
        state.SkipWithError("Run computed something else");
}

void BM_Run2Click_21ChosenPerColumn(benchmark::State& state)
{
    HeadlessForm form(comma);
    bench::typeSevenReadings(form.model());
    bench::typeChosenValues(form.model());
    for (auto _ : state) {
        state.PauseTiming();
        bench::emptyFinalResults(form.model());
        state.ResumeTiming();
        bbRun2Click(form.model(), comma);
    }
    // The chosen EMFs average (11·1,5 + 10·1,51) / 21 ≈ 1,505, and the last voltage, 1,14, is 75,8
    // % of that, shown as 76.
    if (form.model().text(efficiencyField(7)) != "76")
        state.SkipWithError("Next computed something else");
}

void BM_Button1Click_FullWindow(benchmark::State& state)
{
    HeadlessForm form(comma);
    for (auto _ : state) {
        state.PauseTiming();
        bench::fillEveryField(form.model());
        state.ResumeTiming();
        Button1Click(form.model());
    }
    if (!form.model().text(edOutput(94)).empty())
        state.SkipWithError("Clear left a text");
}

}  // namespace

BENCHMARK(BM_RunClick_7Readings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Run2Click_21ChosenPerColumn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Button1Click_FullWindow)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
