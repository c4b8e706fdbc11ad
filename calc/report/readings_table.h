// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/analysis/measurements.h"
#include "calc/controls.h"
#include "calc/report/table.h"

namespace calc::report {

// The readings as typed, a row for each of rows 1..m (all seven without a
// count) that holds any text: the row, U and I, each cell shortened as a
// report shows typed texts.
Table readingsTable(const Controls& form, const analysis::Measurements& measurements);

}  // namespace calc::report
