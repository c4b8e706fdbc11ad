// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/uncertainty.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace calc::analysis {

namespace {

// The standard uncertainty of a rounding to a multiple of `resolution`.
Extended roundingUncertainty(Extended resolution)
{
    return resolution / (2 * std::sqrt(3.0L));
}

}  // namespace

std::optional<Covariance> typeA(const LineFit& fit)
{
    if (fit.dof() < 1)
        return std::nullopt;
    const Extended s2 = fit.SSE / fit.dof();
    const Extended n = fit.n;
    return Covariance{s2 * (1 / n + fit.meanI * fit.meanI / fit.Sxx), s2 / fit.Sxx, s2 * fit.meanI / fit.Sxx};
}

Covariance resolutionPart(const LineFit& fit, const Measurements& measurements)
{
    // r̂ = −Σd_iU_i/Sxx and Ê = Ū + r̂Ī with d_i = I_i − Ī: ∂r̂/∂U_i = −d_i/Sxx,
    // ∂Ê/∂U_i = 1/n − Īd_i/Sxx.
    Covariance part;
    const Extended n = fit.n;
    for (std::size_t j = 0; j < measurements.U.size(); ++j) {
        const Extended uU = roundingUncertainty(measurements.resU[j]);
        const Extended uI = roundingUncertainty(measurements.resI[j]);
        const Extended v = uU * uU + fit.r * fit.r * uI * uI;
        const Extended d = measurements.I[j] - fit.meanI;
        const Extended aE = 1 / n - fit.meanI * d / fit.Sxx;
        const Extended ar = -d / fit.Sxx;
        part.varE += aE * aE * v;
        part.varR += ar * ar * v;
        part.cov += aE * ar * v;
    }
    return part;
}

namespace {

// The change of (Ê, r̂) when one reading moves by 1.
struct Sensitivity {
    Extended E = 0;
    Extended r = 0;
};

Sensitivity ofVoltage(const LineFit& fit, double I)
{
    const Extended d = I - fit.meanI;
    return {1 / static_cast<Extended>(fit.n) - fit.meanI * d / fit.Sxx, -d / fit.Sxx};
}

Sensitivity ofCurrent(const LineFit& fit, double U, double I)
{
    const Extended d = I - fit.meanI;
    const Extended e = U - fit.at(I);
    const Extended r = -(e + fit.r * d) / fit.Sxx;
    return {fit.r / static_cast<Extended>(fit.n) + fit.meanI * r, r};
}

// An error common to several readings, uniform on ±w, that moves (Ê, r̂) by
// w·(gE, gr) at its end: its covariance w²/3·g·gᵀ.
void addCommon(Covariance& part, Extended w, Extended gE, Extended gr)
{
    const Extended v = w * w / 3;
    part.varE += v * gE * gE;
    part.varR += v * gr * gr;
    part.cov += v * gE * gr;
}

// A digital meter's errors: the scale error a/100 of every reading, and the
// zero error b·res of each range, the readings of one resolution.
void addDigital(Covariance& part, const LineFit& fit, const Measurements& m, const DigitalMeter& meter, bool voltmeter)
{
    const std::vector<Extended>& resolutions = voltmeter ? m.resU : m.resI;
    const auto sensitivity = [&](std::size_t j) {
        return voltmeter ? ofVoltage(fit, m.I[j]) : ofCurrent(fit, m.U[j], m.I[j]);
    };
    Sensitivity scale;
    for (std::size_t j = 0; j < m.U.size(); ++j) {
        const Sensitivity s = sensitivity(j);
        const Extended x = voltmeter ? m.U[j] : m.I[j];
        scale.E += s.E * x;
        scale.r += s.r * x;
    }
    addCommon(part, *meter.percent / 100, scale.E, scale.r);
    std::vector<Extended> ranges;
    for (const Extended res : resolutions)
        if (std::find(ranges.begin(), ranges.end(), res) == ranges.end())
            ranges.push_back(res);
    for (const Extended range : ranges) {
        Sensitivity zero;
        for (std::size_t j = 0; j < m.U.size(); ++j) {
            if (resolutions[j] != range)
                continue;
            const Sensitivity s = sensitivity(j);
            zero.E += s.E;
            zero.r += s.r;
        }
        addCommon(part, *meter.digits * range, zero.E, zero.r);
    }
}

}  // namespace

std::optional<Covariance> meterPart(const LineFit& fit, const Measurements& measurements, const Meters& meters)
{
    if (!meters.anySet())
        return std::nullopt;
    const Extended E = fit.E;
    const Extended r = fit.r;
    Covariance part;
    // The digital meters' parts first, then the classes': the sums in this
    // order, to the last bit.
    const auto digital = [&](const Meter& meter, bool voltmeter) {
        if (meter.isSet())
            std::visit(Visitor{[](const ClassMeter&) {},
                               [&](const DigitalMeter& d) { addDigital(part, fit, measurements, d, voltmeter); }},
                       meter.accuracy);
    };
    digital(meters.voltmeter, true);
    digital(meters.ammeter, false);
    const auto ofClass = [&](const Meter& meter, bool voltmeter) {
        if (!meter.isSet())
            return;
        std::visit(Visitor{[&](const ClassMeter& c) {
                               const Extended D2 = meter.halfWidth() * meter.halfWidth() / 3;  // Δ²/3
                               const Extended N = *c.range;
                               if (voltmeter) {
                                   part.varE += D2 * (1 - 2 * E / N + 2 * E * E / (N * N));
                                   part.varR += 2 * r * r * D2 / (N * N);
                                   part.cov += r * D2 * (2 * E / (N * N) - 1 / N);
                               } else {
                                   part.varE += r * r * D2;
                                   part.varR += 2 * r * r * D2 / (N * N);
                                   part.cov += r * r * D2 / N;
                               }
                           },
                           [](const DigitalMeter&) {}},
                   meter.accuracy);
    };
    ofClass(meters.voltmeter, true);
    ofClass(meters.ammeter, false);
    return part;
}

}  // namespace calc::analysis
