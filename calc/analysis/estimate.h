// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/analysis/coverage.h"

namespace calc::analysis {

// A result with its uncertainties as the GUM combines them (GUM 5.1.2,
// 6.2, G.4).  An absent part is one the data cannot give: type A needs a
// point more than the line has parameters, the meters' part a meter that is
// set.  The resolution's part is there for every reading.
struct Estimate {
    long double value = 0;
    std::optional<long double> uA;
    std::optional<long double> uRes;
    std::optional<long double> uMeters;
    std::optional<long double> uB;  // √(uRes² + uMeters²)
    // Present when any part is.
    std::optional<long double> u;
    std::optional<long double> dof;  // ν_eff, fractional; may be infinite
    std::optional<long double> k;    // coverage factor for 95 %
    std::optional<long double> U95;  // expanded uncertainty, k·u
};

// The variances of a quantity's three parts.
struct Variances {
    std::optional<long double> a;
    std::optional<long double> resolution;
    std::optional<long double> meters;
};

// The quantity from its value and the variances of its parts; nu is the
// degrees of freedom of the type A part, the type B parts having infinitely
// many (GUM G.4.2).  `factor` gives the coverage factor at ν_eff.
Estimate combine(long double value, const Variances& variances, int nu,
                 long double (*factor)(long double dof) = coverageFactor);

}  // namespace calc::analysis
