// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/teacher_report/file_summary.h"

namespace calc::teacher_report {

// The report as one self-contained HTML page for the screen and the
// printer: for each group of marked rows (verdict.h) a section that starts
// a printed page (A4 landscape) with the group's name, its counts of works
// and verdicts, the median and spread of E and r and a chart of each (an
// SVG: each work's value as a mark, its U95 as a line from low to high,
// the median as a dashed line, the axis by calc/plot), its works' rows
// following under the report's columns.  Every text in it is escaped; it
// loads nothing.
std::string htmlSummary(const std::vector<FileSummary>& rows);

}  // namespace calc::teacher_report
