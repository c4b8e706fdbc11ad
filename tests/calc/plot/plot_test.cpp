// SPDX-License-Identifier: GPL-3.0-or-later
// The plots' axes and what they show, without a window.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/plot/fit_plot.h"
#include "calc/plot/nice_axis.h"
#include "calc/window_model.h"
#include "tests/support/window_with_readings.h"

namespace {

using namespace calc::plot;

// Checks the plots as plain data, so that no drawing is needed. The axis tests call the axis
// functions directly and compare tick labels, bounds and pixels. The fit tests take the whole
// path: readings typed as text become a window model, the analysis computes the line from it with
// the separator and the meters, and the plot function turns that analysis into points, axes, marks
// and reasons for a small or a large plot. No state passes from one test to another.
std::vector<std::string> labelsOf(const Axis& axis)
{
    std::vector<std::string> labels;
    for (const double tick : axis.ticks)
        labels.push_back(tickLabel(tick, axis, ','));
    return labels;
}

TEST(NiceAxis, StepsOf1_2Or5TimesAPowerOfTenAroundTheRange)
{
    // The tick limit decides the step. For 0..0.47 a step of 0.1 needs six ticks up to 0.5: too
    // many for a limit of 5, so 0.2 is taken, but fine for a limit of 8. Likewise 5.15..5.85 would
    // need six ticks at 0.2 and gets 0.5 instead.
    const struct {
        double lo;
        double hi;
        int maxTicks;
        // Comparing labels checks the step, both ends and the number of decimals at once, and
        // rounding noise in the tick values does not matter.
        std::vector<std::string> labels;
    } cases[] = {
        {0, 0.47, 5, {"0,0", "0,2", "0,4", "0,6"}},
        {0, 0.47, 8, {"0,0", "0,1", "0,2", "0,3", "0,4", "0,5"}},
        {5.15, 5.85, 5, {"5,0", "5,5", "6,0"}},
        {5.15, 5.85, 8, {"5,0", "5,2", "5,4", "5,6", "5,8", "6,0"}},
        {0, 12, 5, {"0", "5", "10", "15"}},
        {-0.3, 0.7, 5, {"-0,5", "0,0", "0,5", "1,0"}},
        {1.5, 1.5, 5, {"1,3", "1,4", "1,5", "1,6", "1,7"}},  // an empty range, widened
        {0.0012, 0.0031, 5, {"0,001", "0,002", "0,003", "0,004"}},
    };
    for (const auto& c : cases) {
        const std::optional<Axis> axis = niceAxis(c.lo, c.hi, c.maxTicks);
        // Must stop the test here, because the lines below dereference the optional.
        ASSERT_TRUE(axis) << c.lo << ".." << c.hi;
        EXPECT_EQ(labelsOf(*axis), c.labels) << c.lo << ".." << c.hi;
        // The ends move outwards to whole steps, so the axis encloses the range: 5.15 starts at
        // 5,0.
        EXPECT_LE(axis->min, c.lo);
        EXPECT_GE(axis->max, c.hi);
    }
}

TEST(NiceAxis, EndsOnEveryRangeAndGivesNoneWhereDoublesHaveNoSteps)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Ranges that must give no axis instead of infinite, NaN or endlessly repeated ticks. For
    // 0..1.7e308 the range itself is finite, but the next whole step above it is not.
    const struct {
        double lo;
        double hi;
    } none[] = {
        {-1.7e308, 1.7e308},  // the span overflows
        {0, 1.7e308},         // so does the last step
        {0, inf},
        {-inf, 0},
        {nan, 1},
        {0, nan},
        {0, 5e-324},  // steps below the normal doubles
        {5e-324, 5e-324},
        {2, 1},  // the wrong way round
    };
    for (const auto& c : none)
        EXPECT_FALSE(niceAxis(c.lo, c.hi, 5)) << c.lo << ".." << c.hi;

    // Extreme but representable ranges still get a few ticks.
    const struct {
        // Near 10^15 neighbouring doubles are 0.125 apart, so steps of 1 can still be told apart
        // there.
        double lo;
        double hi;
    } some[] = {{0, 1e308}, {1e308, 1e308}, {-1e-300, 1e-300}, {1e15, 1e15 + 4}, {0, 1e-300}};
    for (const auto& c : some) {
        const std::optional<Axis> axis = niceAxis(c.lo, c.hi, 5);
        ASSERT_TRUE(axis) << c.lo << ".." << c.hi;
        EXPECT_LE(axis->ticks.size(), 5u);
        // With fewer than two ticks nobody could read a scale off the axis.
        EXPECT_GE(axis->ticks.size(), 2u);
        EXPECT_LE(axis->min, c.lo);
        EXPECT_GE(axis->max, c.hi);
    }
}

TEST(AxisMap, MapsLinearlyEitherWay)
{
    // The pixels given are those of the two axis ends: 0.25 is half of 0..0.5 and lands halfway
    // between 40 and 240, at 140.
    const AxisMap horizontal{0, 0.5, 40, 240};
    EXPECT_DOUBLE_EQ(horizontal.toPixel(0), 40);
    EXPECT_DOUBLE_EQ(horizontal.toPixel(0.25), 140);
    EXPECT_DOUBLE_EQ(horizontal.toPixel(0.5), 240);
    // The pixel for the lower end is the larger one, as screen coordinates grow downwards; 5.5
    // gives 180 - 0.5 * 160 = 100.
    const AxisMap vertical{5, 6, 180, 20};  // upwards on the screen
    EXPECT_DOUBLE_EQ(vertical.toPixel(5), 180);
    EXPECT_DOUBLE_EQ(vertical.toPixel(5.5), 100);
    EXPECT_DOUBLE_EQ(vertical.toPixel(6), 20);
}

using testing_support::windowWith;

TEST(FitPlot, ShowsThePointsTheLineAndItsMarks)
{
    const calc::NumberFormat comma{','};
    // The readings lie exactly on U = 1.6 - I (1.4 + 0.2, 1.2 + 0.4, 1.1 + 0.5), so E is 1.6 V,
    // the resistance 1 ohm and the short-circuit current 1.6 A.
    const calc::WindowModel form = windowWith("3", {{"1,4", "0,2"}, {"1,2", "0,4"}, {"1,1", "0,5"}});
    // Class in percent, then range: 1 % of 2 V and 1 % of 1 A, which are the deltas expected of
    // the large plot below.
    const calc::analysis::Meters meters{calc::analysis::Meter::ofClass(1, 2), calc::analysis::Meter::ofClass(1, 1)};
    const calc::analysis::Analysis analysis = calc::analysis::analyze(form, comma, meters);

    const FitPlot small = fitPlot(analysis, PlotDetail::Small);
    ASSERT_TRUE(small.hasFit);
    EXPECT_EQ(small.points.size(), 3u);
    EXPECT_DOUBLE_EQ(small.lineToI, 0.5);  // to the largest current
    EXPECT_NEAR(small.E, 1.6, 1e-12);
    // The small plot leaves out the short-circuit current, the band and the meter errors, although
    // the analysis was made with meters set.
    EXPECT_FALSE(small.Isc);
    EXPECT_TRUE(small.band.empty());
    EXPECT_EQ(small.deltaU, 0);
    EXPECT_LE(small.voltageAxis.min, 1.1);
    // The axis has to reach the line's start at zero current, 1.6 V, which is above the highest
    // reading of 1.4 V.
    EXPECT_GE(small.voltageAxis.max, 1.6);

    // The large plot: Isc = 1.6 A lies further than 1.5 times the largest
    // current, 0.5 A, so it is not marked.
    const FitPlot large = fitPlot(analysis, PlotDetail::Large);
    EXPECT_FALSE(large.Isc);
    EXPECT_DOUBLE_EQ(large.deltaU, 0.02);  // 1 % of 2 V
    EXPECT_DOUBLE_EQ(large.deltaI, 0.01);
    // An empty band would let the loop below pass without checking anything.
    ASSERT_FALSE(large.band.empty());
    for (const auto& s : large.band) {
        EXPECT_LT(s.lower, 1.6 - s.I);
        EXPECT_GT(s.upper, 1.6 - s.I);
    }

    // Readings that reach close to the short circuit: Isc is marked and the
    // voltage axis goes down to 0.
    const calc::WindowModel near = windowWith("3", {{"1,4", "0,2"}, {"0,8", "0,8"}, {"0,4", "1,2"}});
    // Again U = 1.6 - I, but the largest current is now 1.2 A. The limit for marking is 1.5 * 1.2
    // = 1.8 A, and 1.6 A is within it.
    const FitPlot marked = fitPlot(calc::analysis::analyze(near, comma, calc::analysis::Meters{}), PlotDetail::Large);
    ASSERT_TRUE(marked.Isc);
    EXPECT_NEAR(*marked.Isc, 1.6, 1e-9);
    EXPECT_LE(marked.voltageAxis.min, 0);
    // The current axis must stretch beyond the last reading at 1.2 A to hold the mark.
    EXPECT_GE(marked.currentAxis.max, 1.6);

    // A window without readings must still give a plot that can be queried, just without a line.
    EXPECT_FALSE(
        fitPlot(calc::analysis::analyze(calc::WindowModel(), comma, calc::analysis::Meters{}), PlotDetail::Small)
            .hasFit);
}

// Readings that give no line are still drawn, and the plot says why there
// is no line; a reading left out is drawn as such, a suspect one marked.
TEST(FitPlot, DrawsThePointsAndSaysWhyThereIsNoLine)
{
    using testing_support::windowWith;
    const calc::NumberFormat comma{','};
    const calc::analysis::Meters none{};
    const struct {
        calc::WindowModel form;
        // Reading numbers count from 1, whereas the points are indexed from 0: excluding 4 further
        // down concerns points[3].
        std::set<int> excluded;
        // An excluded reading still counts as a point, but one that cannot be read, such as "x",
        // does not. The last two rows therefore give 2 and 1 points, and their messages differ.
        std::size_t points;
        const char* noLine;
    } cases[] = {
        {windowWith("3", {{"1,4", "0,2"}, {"1,4", "0,2"}, {"1,4", "0,2"}}),
         {},
         3,
         "все токи одинаковы — прямую провести нельзя"},
        {windowWith("3", {{"1,4", "0,2"}, {"1,3", "0,2"}, {"1,2", "0,2"}}),
         {},
         3,
         "все токи одинаковы — прямую провести нельзя"},
        {windowWith("2", {{"1,4", "0,2"}, {"1,3", "0,4"}}),
         {2},
         2,
         "в расчёте меньше двух показаний — прямую провести нельзя"},
        {windowWith("2", {{"1,4", "0,2"}, {"x", "0,4"}}), {}, 1, "меньше двух показаний — прямую провести нельзя"},
    };
    for (const auto& c : cases) {
        const FitPlot plot = fitPlot(calc::analysis::analyze(c.form, comma, none, c.excluded), PlotDetail::Large);
        EXPECT_FALSE(plot.hasFit);
        // Two separate reasons: noLine says that no line could be computed, notPlaced that the
        // values cannot be scaled to axes. Here the points can be placed, so the axes must enclose
        // them.
        EXPECT_FALSE(plot.notPlaced);
        EXPECT_EQ(plot.points.size(), c.points);
        EXPECT_EQ(plot.noLine, std::optional<std::string>(c.noLine));
        for (const FitPlot::Point& p : plot.points) {
            EXPECT_GE(p.U, plot.voltageAxis.min);
            EXPECT_LE(p.U, plot.voltageAxis.max);
            EXPECT_LE(p.I, plot.currentAxis.max);
        }
    }

    // Four readings lie exactly on U = 1.5 - 0.3 * I. The fourth should be 1.38 V at 0.40 A but
    // reads 1.300 V, 0.08 V too low, and is the suspect one.
    const calc::WindowModel stray = windowWith(
        "5", {{"1,470", "0,10"}, {"1,440", "0,20"}, {"1,410", "0,30"}, {"1,300", "0,40"}, {"1,350", "0,50"}});
    const FitPlot marked = fitPlot(calc::analysis::analyze(stray, comma, none), PlotDetail::Large);
    ASSERT_EQ(marked.points.size(), 5u);
    EXPECT_TRUE(marked.points[3].suspect);
    // Being suspect is a mark and no more: the reading stays in the calculation until the caller
    // excludes it.
    EXPECT_TRUE(marked.points[3].included);
    const FitPlot without = fitPlot(calc::analysis::analyze(stray, comma, none, {4}), PlotDetail::Large);
    ASSERT_EQ(without.points.size(), 5u);
    EXPECT_FALSE(without.points[3].included);
    EXPECT_TRUE(without.hasFit);
    EXPECT_FALSE(without.noLine);
}

TEST(FitPlot, SaysWhyItCannotPlaceDataOfAnyMagnitude)
{
    const calc::NumberFormat comma{','};
    const std::string tooLarge = "значения слишком велики для графика";
    const std::string tooClose = "различия значений слишком малы для графика";
    const calc::analysis::Meters none;
    const calc::analysis::Meters hugeVoltmeter{calc::analysis::Meter::ofClass(1e308, 100), {}};
    const struct {
        // Small readings can still be too large to plot. With 1 V at 0.1 A and 2 V at
        // 0.1000000000001 A the currents differ by 1e-13, so the slope is about 1e13 and the line
        // meets zero current near -1e12 V. The 1e10 row shows that the plot's limit lies far below
        // that of the doubles.
        std::vector<std::pair<const char*, const char*>> readings;
        calc::analysis::Meters meters;
        std::optional<std::string> notPlaced;
    } cases[] = {
        {{{"1e308", "0,1"}, {"1", "0,2"}}, none, tooLarge},
        {{{"1,7e308", "0,1"}, {"-1,7e308", "0,2"}}, none, tooLarge},
        {{{"1", "5e-324"}, {"2", "1e-323"}}, none, tooLarge},  // r and E beyond the doubles
        {{{"1", "0,1"}, {"2", "0,1000000000001"}}, none, tooLarge},
        {{{"1e-300", "0,1"}, {"2e-300", "0,2"}}, none, tooClose},
        {{{"1e10", "0,1"}, {"2e10", "0,2"}}, none, tooLarge},
        // A class of 1e308 % is no meter's: it counts as unset.
        {{{"1,4", "0,2"}, {"1,2", "0,4"}}, hugeVoltmeter, std::nullopt},
        {{{"1,4", "0,2"}, {"1,2", "0,4"}}, none, std::nullopt},
    };
    for (const auto& c : cases) {
        const calc::WindowModel form = windowWith("2", c.readings);
        const calc::analysis::Analysis analysis = calc::analysis::analyze(form, comma, c.meters);
        for (const PlotDetail detail : {PlotDetail::Small, PlotDetail::Large}) {
            const FitPlot plot = fitPlot(analysis, detail);
            // The line counts as computed even where it cannot be drawn; that is reported in
            // notPlaced alone.
            EXPECT_TRUE(plot.hasFit);
            // The meters count only in the large plot.
            const bool metersMatter = c.meters.anySet() && detail == PlotDetail::Small;
            EXPECT_EQ(plot.notPlaced, metersMatter ? std::nullopt : c.notPlaced) << c.readings[0].first;
            // The axes are examined just for plots that were placed.
            if (!plot.notPlaced) {
                EXPECT_GE(plot.currentAxis.ticks.size(), 2u);
                EXPECT_GE(plot.voltageAxis.ticks.size(), 2u);
            }
        }
    }
}

}  // namespace
