// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace calc::report {

// A table of texts as the window, the clipboard and the report show it.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// Lines of text as a table of one column without a heading.
inline Table linesTable(const std::vector<std::string>& lines)
{
    Table table{{""}, {}};
    for (const std::string& line : lines)
        table.rows.push_back({line});
    return table;
}

}  // namespace calc::report
