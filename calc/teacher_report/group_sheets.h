// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "calc/teacher_report/file_summary.h"
#include "calc/workbook/sheet.h"

namespace calc::teacher_report {

// A sheet for each group of marked rows (verdict.h), named as most of its
// files write it: how many works it has and how many of each verdict, the
// median and spread of E and r, a row for each work (the student, the
// verdict, E and r with the ends of value ± U95), and a chart of E and one
// of r over the works, each U95 drawn as a line from its low to its high.
std::vector<workbook::Sheet> groupSheets(const std::vector<FileSummary>& rows);

}  // namespace calc::teacher_report
