// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/teacher_report/file_summary.h"

namespace calc::teacher_report {

enum class Format { Csv, Tsv, Json };

// The rows under a heading: CSV in the readings file's dialect (";", the
// decimal comma, CRLF, cells quoted where they need it and kept from being
// taken for formulas), TSV, or a JSON array of objects, one a line.
std::string summaryTable(const std::vector<FileSummary>& rows, Format format);

}  // namespace calc::teacher_report
