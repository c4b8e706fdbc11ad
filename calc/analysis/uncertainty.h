// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/analysis/line_fit.h"
#include "calc/analysis/meters.h"

namespace calc::analysis {

// The variances of E and r and their covariance, from one source of
// uncertainty.
struct Covariance {
    long double varE = 0;
    long double varR = 0;
    long double cov = 0;

    // The variance of gE·E + gr·r, to first order the variance of any
    // function of E and r with that gradient.
    [[nodiscard]] long double varianceOf(long double gE, long double gr) const
    {
        return gE * gE * varE + gr * gr * varR + 2 * gE * gr * cov;
    }
};

// Type A, from the scatter of the points about the line: s² = SSE/ν, only
// when ν ≥ 1.
std::optional<Covariance> typeA(const LineFit& fit);

// Type B, from the meters' accuracy classes, each a uniform distribution
// over ±Δ: the voltage's variance plus r² times the current's, carried
// through the fit as an effective variance of each point.  Nothing when no
// meter is set.
std::optional<Covariance> typeB(const LineFit& fit, const Meters& meters);

}  // namespace calc::analysis
