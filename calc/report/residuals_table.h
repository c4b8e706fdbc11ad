// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/analysis/analysis.h"
#include "calc/number_format.h"
#include "calc/report/table.h"

namespace calc::report {

// Each reading's row and its distance from the line, U − (E − r·I), to four
// decimals, also for one left out of the fit; "—" for one too large for a
// double.  No rows without a line.
Table residualsTable(const analysis::Analysis& analysis, const NumberFormat& format);

}  // namespace calc::report
