// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace calc::teacher_report {

// The files a report reads for what it was given: a file as it is, and a
// folder (a class's hand-ins, in folders of their own) as every readings
// file in it and in its folders, by name, those whose names end in .csv
// or .txt (any case): a folder also holds a student's PDF or photo, which
// is no readings file.  Links to folders are not followed, so a folder
// that links back into itself is read once.
std::vector<std::string> handedInFiles(const std::vector<std::string>& given);

}  // namespace calc::teacher_report
