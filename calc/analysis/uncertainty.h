// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/analysis/line_fit.h"
#include "calc/analysis/measurements.h"
#include "calc/analysis/meters.h"
#include "calc/extended.h"

namespace calc::analysis {

// The variances of E and r and their covariance, from one source of
// uncertainty.
struct Covariance {
    Extended varE = 0;
    Extended varR = 0;
    Extended cov = 0;

    // The variance of gE·E + gr·r, to first order the variance of any
    // function of E and r with that gradient.
    [[nodiscard]] Extended varianceOf(Extended gE, Extended gr) const
    {
        return gE * gE * varE + gr * gr * varR + 2 * gE * gr * cov;
    }
    Covariance& operator+=(const Covariance& other)
    {
        varE += other.varE;
        varR += other.varR;
        cov += other.cov;
        return *this;
    }
};

// Type A, from the scatter of the points about the line: s² = SSE/ν and
// Cov = s²(XᵀX)⁻¹ (GUM 4.2, H.3), only when ν ≥ 1.
std::optional<Covariance> typeA(const LineFit& fit);

// Type B from the readings' resolution, independent from reading to
// reading: each is rounded to its last digit, an error uniform on ±res/2,
// u = res/(2√3) (GUM F.2.2.1, 4.3.7).  Point i has the effective variance
// v_i = u²(U_i) + r̂²u²(I_i), carried through the fit as A·diag(v)·Aᵀ with
// A = (XᵀX)⁻¹Xᵀ, the sensitivities of Ê and r̂ to each U_i (GUM 5.1.2).
Covariance resolutionPart(const LineFit& fit, const Measurements& measurements);

// Type B from the meters' accuracy classes, common to every reading of one
// meter (GUM 4.3.10, F.1.2.3): a meter errs at reading x by
// e(x) = e₀(1 − x/X_N) + e₁x/X_N, its errors at the ends of its scale
// independent and uniform on ±Δ, Δ = γX_N/100 (GUM 4.3.7).  As a zero error
// o = e₀ and a scale error g = (e₁ − e₀)/X_N: Var o = Δ²/3,
// Var g = 2Δ²/(3X_N²), Cov(o, g) = −Δ²/(3X_N).  The true line is
// E = (Ê − o_U − r̂o_I)/(1 + g_U), r = r̂(1 + g_I)/(1 + g_U); to first order
// (GUM 5.2.2) u²(E) = Δ_U²/3·(1 − 2Ê/U_N + 2Ê²/U_N²) + r̂²Δ_I²/3,
// u²(r) = (2r̂²/3)(Δ_U²/U_N² + Δ_I²/I_N²) and
// Cov(E, r) = (r̂Δ_U²/3)(2Ê/U_N² − 1/U_N) + r̂²Δ_I²/(3I_N).
// A digital meter errs by ±(a % of the reading + b units of its last
// digit): a scale error g common to every reading, uniform on ±a/100, and a
// zero error common to the readings on one range (those of one resolution),
// uniform on ±b·res (GUM 4.3.7).  Each enters through the exact first-order
// change of the fit (GUM 5.1.2): a voltage U_i moves (Ê, r̂) by
// (1/n − Īd_i/Sxx, −d_i/Sxx), a current I_i by
// (r̂/n + Ī·∂r̂/∂I_i, −(e_i + r̂d_i)/Sxx), e_i the residual.  Nothing when no
// meter is set.
std::optional<Covariance> meterPart(const LineFit& fit, const Measurements& measurements, const Meters& meters);

}  // namespace calc::analysis
