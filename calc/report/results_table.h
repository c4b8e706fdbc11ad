// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/number_format.h"
#include "calc/report/table.h"

namespace calc::report {

// The fit results as a report lists them, one quantity a row: its name with
// the unit, "value ± U95", then u_A, u_B, u, ν_eff and k.  Cells that do not
// apply hold "—"; ν_eff is whole up to 1 000 and "∞" beyond.  Then R² and
// the number of points.
struct ResultRow {
    std::string quantity;
    std::vector<std::string> cells;
};

std::vector<std::string> resultColumns();
std::vector<ResultRow> resultRows(const analysis::Analysis& analysis, const NumberFormat& format);
// The same rows as a table, under resultColumns().
Table resultsTable(const analysis::Analysis& analysis, const NumberFormat& format);

// The rows as tab-separated lines under a heading, for a spreadsheet.
std::string tabSeparated(const std::vector<ResultRow>& rows);

// The same as an HTML table, for a text editor.
std::string htmlTable(const std::vector<ResultRow>& rows);

}  // namespace calc::report
