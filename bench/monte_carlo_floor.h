// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "calc/analysis/analysis.h"

namespace bench {

// The Monte Carlo of a fit with meters of a class written as plainly as it
// can be: the same draws a trial (each meter's two end errors, each
// reading's rounding, the type A normals and χ²), the same fit and the four
// outputs, into arrays kept whole, then their mean, standard deviation and
// two quantiles each.  What the program's run costs above it is its own.
// The sum of all those numbers, so that nothing is optimized away.
double plainMonteCarlo(const calc::analysis::Analysis& analysis, std::size_t trials);

}  // namespace bench
