// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/number_format.h"

namespace calc::analysis {

// A result with its uncertainties as the GUM combines them.  An absent part
// is one the data cannot give: type A needs a point more than the line has
// parameters, type B a meter that is set.
struct Quantity {
    long double value = 0;
    std::optional<long double> uA;
    std::optional<long double> uB;
    // Present when at least one part is.
    std::optional<long double> u;
    std::optional<long double> dof;  // ν_eff; may be infinite
    std::optional<long double> k;    // coverage factor for 95 %
    std::optional<long double> U95;  // expanded uncertainty, k·u
    std::optional<std::string> text;  // "value ± U95", when U95 > 0
};

// The quantity from its value and the variances of its two parts; nu is the
// degrees of freedom of the type A part.
Quantity combine(long double value, std::optional<long double> varianceA, std::optional<long double> varianceB,
                 int nu, const NumberFormat& format);

}  // namespace calc::analysis
