// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/analysis/analysis.h"
#include "calc/controls.h"
#include "calc/number_format.h"
#include "calc/report/table.h"

namespace calc::report {

// The pairs as their cells show them, with `closeMark` where a value is
// close to the others of its column: p, the pair, the EMF, its mark, r, its
// mark.
Table pairsTable(const analysis::Analysis& analysis, const std::string& closeMark, const NumberFormat& format);

// The pairs beside what the student chose, as a report lists them: the
// pair, its EMF and r, and the texts of the main window's "близкие" cells
// of its row, as typed (shortened as a report shows typed texts).
Table pairsAndChosenTable(const analysis::Analysis& analysis, const Controls& form, const NumberFormat& format);

}  // namespace calc::report
