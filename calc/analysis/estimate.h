// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/analysis/coverage.h"
#include "calc/extended.h"

namespace calc::analysis {

// A result with its uncertainties as the GUM combines them (GUM 5.1.2,
// 6.2, G.4).  An absent part is one the data cannot give: type A needs a
// point more than the line has parameters, the meters' part a meter that is
// set.  The resolution's part is there for every reading.
struct Estimate {
    Extended value = 0;
    std::optional<Extended> uA;
    std::optional<Extended> uRes;
    std::optional<Extended> uMeters;
    std::optional<Extended> uB;  // √(uRes² + uMeters²)
    // Present when any part is.
    std::optional<Extended> u;
    std::optional<Extended> dof;  // ν_eff, fractional; may be infinite
    std::optional<Extended> k;    // coverage factor for 95 %
    std::optional<Extended> U95;  // expanded uncertainty, k·u
};

// The variances of a quantity's three parts.
struct Variances {
    std::optional<Extended> a;
    std::optional<Extended> resolution;
    std::optional<Extended> meters;
};

// The quantity from its value and the variances of its parts; nu is the
// degrees of freedom of the type A part, the type B parts having infinitely
// many (GUM G.4.2).  `factor` gives the coverage factor at ν_eff.
Estimate combine(Extended value, const Variances& variances, int nu, Extended (*factor)(Extended dof) = coverageFactor);

}  // namespace calc::analysis
