// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/extended.h"

namespace calc::analysis {

// The effective degrees of freedom of a combined uncertainty u from its
// type A part uA (with ν degrees of freedom, or absent) and whether a type B
// part is present, by Welch–Satterthwaite (GUM G.4.1) with type B taken as
// exact: u⁴/(uA⁴/ν), not rounded.  Infinite when there is no type A part,
// or it is 0 beside a type B part; ν when both are 0.
Extended effectiveDof(Extended u, std::optional<Extended> uA, int nu, bool typeBPresent);

// The two-sided 95 % coverage factor: Student's quantile at ν_eff degrees
// of freedom, fractional ones included, the normal one for infinitely many.
Extended coverageFactor(Extended dof);

// The same in double precision, for what is only drawn (the plot's band):
// within a double's digits, and in a fraction of the time.
Extended coverageFactorToDraw(Extended dof);

}  // namespace calc::analysis
