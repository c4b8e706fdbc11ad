// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/plot/fit_plot.h"
#include "calc/text/text.h"

#include <algorithm>
#include <cmath>

#include "calc/analysis/coverage.h"
#include "calc/checked_math.h"
#include "calc/report/no_line_reason.h"

namespace calc::plot {

namespace {

constexpr int bandSamples = 40;
// Isc is marked when the line reaches the I axis within this many times the
// largest current; further out the readings would shrink to a corner.
constexpr double iscReach = 1.5;

// Beyond this a tick label grows past what the plot has room for.
constexpr double largestPlaced = 1e9;
constexpr std::size_t longestTickLabel = 12;

std::string tooLarge()
{
    return text::say(text::Id::plotValuesTooLarge);
}

std::string tooClose()
{
    return text::say(text::Id::plotDifferencesTooSmall);
}

// A value of the analysis as the plot draws it; nothing when it is too large
// for a double.
std::optional<double> placed(Extended x)
{
    return tryStoreDouble(x);
}

// The axis over lo..hi, or why there is none a plot can label.
std::optional<Axis> axisOver(double lo, double hi, int maxTicks, std::optional<std::string>& notPlaced)
{
    if (notPlaced)
        return std::nullopt;
    if (!(std::fabs(lo) < largestPlaced) || !(std::fabs(hi) < largestPlaced)) {
        notPlaced = tooLarge();
        return std::nullopt;
    }
    std::optional<Axis> axis = niceAxis(lo, hi, maxTicks);
    const bool labelled = axis && std::none_of(axis->ticks.begin(), axis->ticks.end(), [&](double tick) {
                              return tickLabel(tick, *axis, '.').size() > longestTickLabel;
                          });
    if (!labelled) {
        notPlaced = tooClose();
        return std::nullopt;
    }
    return axis;
}

// The axes over I = 0..rightEnd and U = minU..maxU, or why there are none.
void placeAxes(FitPlot& plot, double rightEnd, double minU, double maxU, bool large)
{
    const std::optional<Axis> currentAxis = axisOver(0, rightEnd > 0 ? rightEnd : 1, large ? 8 : 5, plot.notPlaced);
    const std::optional<Axis> voltageAxis = axisOver(minU, maxU, large ? 8 : 5, plot.notPlaced);
    if (plot.notPlaced)
        return;
    plot.currentAxis = *currentAxis;
    plot.voltageAxis = *voltageAxis;
}

// Each point's meter limits, as error bars: a class meter's limit is the
// same everywhere, a digital meter's grows with the reading.  False, with
// the reason, where one is beyond the doubles.
bool placeErrorBars(FitPlot& plot, const analysis::Analysis& analysis)
{
    const analysis::Measurements& m = analysis.measurements;
    for (std::size_t j = 0; j < plot.points.size(); ++j) {
        const std::optional<double> deltaU = placed(analysis.meters.voltmeter.limitAt(m.U[j], m.resU[j]));
        const std::optional<double> deltaI = placed(analysis.meters.ammeter.limitAt(m.I[j], m.resI[j]));
        if (!deltaU || !deltaI) {
            plot.notPlaced = tooLarge();
            return false;
        }
        FitPlot::Point& point = plot.points[j];
        point.deltaU = *deltaU;
        point.deltaI = *deltaI;
        plot.deltaU = std::max(plot.deltaU, point.deltaU);
        plot.deltaI = std::max(plot.deltaI, point.deltaI);
    }
    return true;
}

}  // namespace

FitPlot fitPlot(const analysis::Analysis& analysis, PlotDetail detail)
{
    FitPlot plot;
    if (analysis.status == analysis::Status::NoCount)
        return plot;
    const analysis::Measurements& m = analysis.measurements;
    const bool large = detail == PlotDetail::Large;
    double maxI = 0;
    double minU = 0;
    double maxU = 0;
    for (int j = 0; j < m.n(); ++j) {
        const auto at = static_cast<std::size_t>(j);
        const bool known = at < analysis.readings.size();
        plot.points.push_back(
            {m.I[at], m.U[at], !known || analysis.readings[at].included, known && analysis.readings[at].suspect});
        maxI = std::max(maxI, m.I[at]);
        minU = j == 0 ? m.U[at] : std::min(minU, m.U[at]);
        maxU = j == 0 ? m.U[at] : std::max(maxU, m.U[at]);
    }

    if (analysis.status != analysis::Status::Ok) {
        // The points without a line, and why there is none.
        plot.noLine = report::noLineReason(analysis);
        if (plot.points.empty())
            return plot;
        placeAxes(plot, maxI, minU, maxU, large);
        return plot;
    }

    plot.hasFit = true;
    const analysis::LineFit& fit = *analysis.fit;
    const std::optional<double> E = placed(fit.E);
    const std::optional<double> r = placed(fit.r);
    if (!E || !r) {
        plot.notPlaced = tooLarge();
        return plot;
    }
    plot.E = *E;
    plot.r = *r;
    minU = std::min(minU, plot.E);
    maxU = std::max(maxU, plot.E);
    plot.lineToI = maxI;

    if (large) {
        if (!placeErrorBars(plot, analysis))
            return plot;
        minU -= plot.deltaU;
        maxU += plot.deltaU;
        const std::optional<analysis::Estimate>& Isc = analysis.estimate(analysis::Quantity::Isc);
        if (Isc && Isc->value > 0 && Isc->value <= iscReach * maxI) {
            plot.Isc = static_cast<double>(Isc->value);  // within 1.5 times a double
            plot.lineToI = *plot.Isc;
            minU = std::min(minU, 0.0);
        }
        // The band from I = 0 to the end of the line.
        for (int s = 0; s <= bandSamples; ++s) {
            const double I = plot.lineToI * s / bandSamples;
            // U = E − r·I: the gradient (1, −I).
            const analysis::Estimate U =
                analysis::combine(fit.at(I), analysis.variancesOf(1, -I), fit.dof(), analysis::coverageFactorToDraw);
            if (!U.U95)
                break;
            const std::optional<double> lower = placed(U.value - *U.U95);
            const std::optional<double> upper = placed(U.value + *U.U95);
            if (!lower || !upper) {
                plot.notPlaced = tooLarge();
                return plot;
            }
            plot.band.push_back({I, *lower, *upper});
            minU = std::min(minU, *lower);
            maxU = std::max(maxU, *upper);
        }
    }
    placeAxes(plot, std::max(plot.lineToI, maxI) + plot.deltaI, minU, maxU, large);
    return plot;
}

}  // namespace calc::plot
