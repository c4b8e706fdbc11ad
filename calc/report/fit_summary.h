// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/analysis/analysis.h"
#include "calc/number_format.h"

namespace calc::report {

// One sentence on the fit, for a screen reader: the line, the number of
// points and the rounded E and r; "нет данных" without a fit.
std::string fitSummary(const analysis::Analysis& analysis, const NumberFormat& format);

}  // namespace calc::report
