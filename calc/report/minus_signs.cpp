// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/minus_signs.h"

#include <algorithm>

namespace calc::report {

// Copies the text byte by byte, replacing a hyphen only when the bytes on both sides mark it as a
// number's sign; the table overload applies this to chosen columns. In "-5 1e-3" the first hyphen
// changes and the exponent's stays, because "e" precedes it.
std::string withMinusSigns(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t j = 0; j < text.size(); ++j) {
        const bool digitAfter = j + 1 < text.size() && text[j + 1] >= '0' && text[j + 1] <= '9';
        // The test for j == 0 must come first, as it keeps text[j - 1] from reading before the
        // start.
        const bool numberStarts = j == 0 || text[j - 1] == ' ' || text[j - 1] == '(' || text[j - 1] == '[' ||
                                  text[j - 1] == ';' || text[j - 1] == '\t';
        if (text[j] == '-' && digitAfter && numberStarts)
            out += "−";
        else
            out += text[j];
    }
    return out;
}

Table withMinusSigns(Table table, const std::vector<std::size_t>& columns)
{
    for (std::vector<std::string>& row : table.rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            if (columns.empty() || std::find(columns.begin(), columns.end(), c) != columns.end())
                row[c] = withMinusSigns(row[c]);
    return table;
}

}  // namespace calc::report
