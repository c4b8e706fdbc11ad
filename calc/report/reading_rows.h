// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/controls.h"
#include "calc/number_format.h"
#include "calc/report/table.h"

namespace calc::report {

// A reading of the count as the analysis window lists it: whether it reads,
// is in the fit and is a possible outlier, its cells, and a note on it in
// words.  A reading that does not read keeps its row, "не читается", and
// its note says why.
struct ReadingRow {
    int row = 0;
    bool included = true;
    bool suspect = false;
    bool readable = true;
    // The row, U and I as typed (shortened as a report shows typed texts),
    // the residual to four decimals and the studentized t to three
    // significant digits ("∞" where the others lie on a line exactly); "—"
    // where there is none.
    std::vector<std::string> cells;
    // The resolution the uncertainty takes from the digits typed, and why
    // a suspect reading is suspect.
    std::string note;
};

std::vector<std::string> readingColumns();
std::vector<ReadingRow> readingRows(const analysis::Analysis& analysis, const Controls& form,
                                    const NumberFormat& format);

// The readings as a report lists them: every row of the count that holds
// text (all seven without a count), as typed, with the residual, t and
// whether it is in the fit ("да", "нет", with ", подозрительное") where it
// reads.
Table readingsReportTable(const analysis::Analysis& analysis, const Controls& form, const NumberFormat& format);

}  // namespace calc::report
