#include "fit_plot.h"

#include <algorithm>
#include <cmath>

#include "coverage.h"

namespace calc::plot {

namespace {

constexpr int bandSamples = 40;
// Isc is marked when the line reaches the I axis within this many times the
// largest current; further out the readings would shrink to a corner.
constexpr double iscReach = 1.5;

}  // namespace

FitPlot fitPlot(const analysis::Analysis& analysis, const analysis::Meters& meters, PlotDetail detail)
{
    FitPlot plot;
    if (analysis.status != analysis::Status::Ok)
        return plot;
    plot.hasFit = true;
    const analysis::LineFit& fit = *analysis.fit;
    const analysis::Measurements& m = analysis.measurements;
    const bool large = detail == PlotDetail::Large;

    double maxI = 0;
    auto minU = static_cast<double>(fit.E);
    double maxU = minU;
    for (int j = 0; j < m.n(); ++j) {
        plot.points.push_back({m.I[j], m.U[j]});
        maxI = std::max(maxI, m.I[j]);
        minU = std::min(minU, m.U[j]);
        maxU = std::max(maxU, m.U[j]);
    }
    plot.lineToI = maxI;
    plot.E = static_cast<double>(fit.E);
    plot.r = static_cast<double>(fit.r);

    if (large) {
        plot.deltaU = static_cast<double>(meters.voltmeter.halfWidth());
        plot.deltaI = static_cast<double>(meters.ammeter.halfWidth());
        minU -= plot.deltaU;
        maxU += plot.deltaU;
        if (analysis.Isc && analysis.Isc->value > 0 && analysis.Isc->value <= iscReach * maxI) {
            plot.Isc = static_cast<double>(analysis.Isc->value);
            plot.lineToI = *plot.Isc;
            minU = std::min(minU, 0.0);
        }
        // The band from I = 0 to the end of the line.
        for (int s = 0; s <= bandSamples; ++s) {
            const double I = plot.lineToI * s / bandSamples;
            const std::optional<long double> variance = analysis.lineVariance(I);
            if (!variance)
                break;
            const long double u = std::sqrt(std::fmax(*variance, 0.0L));
            std::optional<long double> uA;
            if (analysis.typeA)
                uA = std::sqrt(std::fmax(analysis.typeA->varianceOf(1, -I), 0.0L));
            const long double k =
                analysis::coverageFactor(analysis::effectiveDof(u, uA, fit.dof(), analysis.typeB.has_value()));
            const auto centre = static_cast<double>(fit.at(I));
            const auto half = static_cast<double>(k * u);
            plot.band.push_back({I, centre - half, centre + half});
            minU = std::min(minU, centre - half);
            maxU = std::max(maxU, centre + half);
        }
    }
    const double rightEnd = std::max(plot.lineToI, maxI) + plot.deltaI;
    plot.currentAxis = niceAxis(0, rightEnd > 0 ? rightEnd : 1, large ? 8 : 5);
    plot.voltageAxis = niceAxis(minU, maxU, large ? 8 : 5);
    return plot;
}

}  // namespace calc::plot
