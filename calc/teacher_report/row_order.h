// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/teacher_report/file_summary.h"

namespace calc::teacher_report {

enum class RowOrder {
    Files,  // as given
    Name,   // by the student, then the group, then the file
    Group,  // by the group, then the student, then the file
    File,   // by the file's name
};

// A text's key in Russian alphabetical order: letters without regard to
// case, Ё after Е, Cyrillic after Latin after digits, the other characters
// by their code point.
std::u32string alphabeticalKey(const std::string& text);

// The rows in that order, those without the student or the group sorted
// by after the others; rows that compare equal keep the order given.
void sortRows(std::vector<FileSummary>& rows, RowOrder order);

}  // namespace calc::teacher_report
