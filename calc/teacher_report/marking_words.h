// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/teacher_report/marking.h"

// The marking in the program's language, for the report's sheet.
namespace calc::teacher_report {

// "w01.csv, w02.csv": the files' names without their folders.
std::string fileNames(const std::vector<std::string>& files);

// "принято", "проверить", "переделать".
std::string verdictInWords(Verdict verdict);

// "возможные промахи; прибор не задан".
std::string reasonsInWords(const Marking& marking);

// "E: +0,4 U95, +1,2 разброса; r: −3,5 U95, −6,0 разброса"; "" without a group.
std::string standingInWords(const Marking& marking);

}  // namespace calc::teacher_report
