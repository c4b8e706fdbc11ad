// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/report/table.h"

namespace calc::report {

// A titled table of a report that goes to the clipboard; `computed` where
// its cells are the program's numbers rather than texts as typed.
struct Section {
    std::string title;
    Table table;
    bool computed = false;
};

// For a spreadsheet: each section's title on a line of its own, then its
// columns and rows tab-separated, a blank line between sections.  A table
// whose columns are all empty has no heading line.
std::string tabSeparated(const std::vector<Section>& sections);

// The same for a text editor: a heading and a table each, the numbers of a
// computed section with the minus sign, as print has them.
std::string html(const std::vector<Section>& sections);

}  // namespace calc::report
