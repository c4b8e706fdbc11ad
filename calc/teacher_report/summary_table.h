// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/teacher_report/file_summary.h"
#include "calc/workbook/sheet.h"

namespace calc::teacher_report {

enum class Format { Csv, Tsv, Json, Xlsx, Html };

// The rows under a heading (summaryColumns): CSV in the readings file's
// dialect (";", the decimal comma, CRLF, cells quoted where they need it
// and kept from being taken for formulas), TSV, or a JSON array of
// objects, one a line, every key in every row: the header's as "header"
// {student, group, work, date}, each quantity as {text, value, U95, low,
// high} with numbers as numbers and null where absent; or the HTML page of
// html_summary.h.  Not for Xlsx.
std::string summaryTable(const std::vector<FileSummary>& rows, Format format);

// The same rows as a workbook's sheet, the numbers as numbers.
workbook::Sheet summarySheet(const std::vector<FileSummary>& rows);

}  // namespace calc::teacher_report
