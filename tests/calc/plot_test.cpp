// The plots' axes and what they show, without a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis.h"
#include "fit_plot.h"
#include "nice_axis.h"
#include "window_model.h"
#include "window_with_readings.h"

namespace {

using namespace calc::plot;

// Checks, without drawing, that an axis covers its data in round steps, that values map linearly
// to pixels, and that a fit plot carries the points, the line and the marks that suit its size.
// Readings typed as text go through windowWith and analyze to fitPlot, and the tests inspect the
// fields of the result. Tick labels are made with a decimal comma so that a whole axis can be
// compared as a list of texts.
std::vector<std::string> labelsOf(const Axis& axis)
{
    std::vector<std::string> labels;
    for (const double tick : axis.ticks)
        labels.push_back(tickLabel(tick, axis, ','));
    return labels;
}

TEST(NiceAxis, StepsOf1_2Or5TimesAPowerOfTenAroundTheRange)
{
    // maxTicks is an upper bound, and it decides the step: for 0 to 0.47 a step of 0.1 needs six
    // ticks, 0 to 0.5, so a limit of 5 gives steps of 0.2 and a limit of 8 gives steps of 0.1.
    const struct {
        double lo;
        double hi;
        int maxTicks;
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
        const Axis axis = niceAxis(c.lo, c.hi, c.maxTicks);
        EXPECT_EQ(labelsOf(axis), c.labels) << c.lo << ".." << c.hi;
        EXPECT_LE(axis.min, c.lo);
        EXPECT_GE(axis.max, c.hi);
    }
}

TEST(AxisMap, MapsLinearlyEitherWay)
{
    const AxisMap horizontal{0, 0.5, 40, 240};
    EXPECT_DOUBLE_EQ(horizontal.toPixel(0), 40);
    EXPECT_DOUBLE_EQ(horizontal.toPixel(0.25), 140);
    EXPECT_DOUBLE_EQ(horizontal.toPixel(0.5), 240);
    const AxisMap vertical{5, 6, 180, 20};  // upwards on the screen
    EXPECT_DOUBLE_EQ(vertical.toPixel(5), 180);
    // The pixel ends run backwards here, so halfway is 180 - 0.5 * 160 = 100.
    EXPECT_DOUBLE_EQ(vertical.toPixel(5.5), 100);
    EXPECT_DOUBLE_EQ(vertical.toPixel(6), 20);
}

using testing_support::windowWith;

TEST(FitPlot, ShowsThePointsTheLineAndItsMarks)
{
    const calc::NumberFormat comma{','};
    // The three readings lie exactly on U = 1.6 - I, which gives both E = 1.6 V and Isc = 1.6 A
    // below.
    const calc::WindowModel form = windowWith("3", {{"1,4", "0,2"}, {"1,2", "0,4"}, {"1,1", "0,5"}});
    const calc::analysis::Meters meters{{1, 2}, {1, 1}};
    const calc::analysis::Analysis analysis = calc::analysis::analyze(form, comma, meters);

    const FitPlot small = fitPlot(analysis, meters, PlotDetail::Small);
    ASSERT_TRUE(small.hasFit);
    EXPECT_EQ(small.points.size(), 3u);
    EXPECT_DOUBLE_EQ(small.lineToI, 0.5);  // to the largest current
    EXPECT_NEAR(small.E, 1.6, 1e-12);
    EXPECT_FALSE(small.Isc);
    EXPECT_TRUE(small.band.empty());
    // The small plot leaves the error marks at zero although the meters are known.
    EXPECT_EQ(small.deltaU, 0);
    EXPECT_LE(small.voltageAxis.min, 1.1);
    EXPECT_GE(small.voltageAxis.max, 1.6);

    // The large plot: Isc = 1.6 A lies further than 1.5 times the largest
    // current, 0.5 A, so it is not marked.
    const FitPlot large = fitPlot(analysis, meters, PlotDetail::Large);
    EXPECT_FALSE(large.Isc);
    EXPECT_DOUBLE_EQ(large.deltaU, 0.02);  // 1 % of 2 V
    EXPECT_DOUBLE_EQ(large.deltaI, 0.01);
    ASSERT_FALSE(large.band.empty());
    for (const auto& s : large.band) {
        // Strict on both sides: the band must have some width at each of its samples, not merely
        // touch the line.
        EXPECT_LT(s.lower, 1.6 - s.I);
        EXPECT_GT(s.upper, 1.6 - s.I);
    }

    // Readings that reach close to the short circuit: Isc is marked and the
    // voltage axis goes down to 0.
    const calc::WindowModel near = windowWith("3", {{"1,4", "0,2"}, {"0,8", "0,8"}, {"0,4", "1,2"}});
    // The largest current is 1.2 A and 1.5 * 1.2 = 1.8 A, so Isc = 1.6 A is now near enough to be
    // marked.
    const FitPlot marked = fitPlot(calc::analysis::analyze(near, comma, {}), {}, PlotDetail::Large);
    ASSERT_TRUE(marked.Isc);
    EXPECT_NEAR(*marked.Isc, 1.6, 1e-9);
    EXPECT_LE(marked.voltageAxis.min, 0);
    EXPECT_GE(marked.currentAxis.max, 1.6);

    EXPECT_FALSE(fitPlot(calc::analysis::analyze(calc::WindowModel(), comma, {}), {}, PlotDetail::Small).hasFit);
}

}  // namespace
