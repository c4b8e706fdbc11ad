// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/teacher_report/file_summary.h"

namespace calc::teacher_report {

// A cell of the overview: its text, and whether a workbook makes it a number.
struct SummaryCell {
    std::string text;
    bool number = false;
};

// The headings: файл, студент, группа, работа, дата, n, E, U(E), r, U(r),
// Iкз, Pmax, R², несимметричные интервалы, приборы, примечания, возможные
// промахи, не в расчёте, ошибка, оценка, причины, от медианы группы.
std::vector<std::string> summaryColumns();

// A file's row under them: E and r as value and U95 (the larger half where
// the interval is not symmetric, the interval's text then in a column of
// its own),
// Iкз and Pmax as their texts; the notes joined by "; ".  The file name as people read it: a byte that is not
// UTF-8 stands as U+FFFD.
std::vector<SummaryCell> summaryCells(const FileSummary& summary);

}  // namespace calc::teacher_report
