// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/analysis/analysis.h"
#include "calc/number_format.h"
#include "calc/report/table.h"

namespace calc::report {

// Each point's row and its distance from the line, U − (E − r·I), to four
// decimals; "—" for one too large for a double.  No rows without a line.
Table residualsTable(const analysis::Analysis& analysis, const NumberFormat& format);

}  // namespace calc::report
