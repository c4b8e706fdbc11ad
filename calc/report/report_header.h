// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/report/table.h"

namespace calc::report {

// Whose report it is, as the student typed it.
struct ReportHeader {
    std::string student;
    std::string group;
    std::string work;
};

// The header's fields that hold text, a name and its value a row.
Table headerTable(const ReportHeader& header);

}  // namespace calc::report
