// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/text/text.h"

namespace calc::teacher_report {

// A file's warnings as a teacher reads them: the zeros put back on many
// lines as one note naming the lines ("нули в конце восстановлены по
// записанному разрешению: строки 2–5, 8"), the others each as it is.
std::vector<std::string> mergedWarnings(const std::vector<text::Message>& warnings);

// "2–5, 8": line numbers, runs as ranges.
std::string lineRanges(std::vector<int> lines);

}  // namespace calc::teacher_report
