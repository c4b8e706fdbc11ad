// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/report/table.h"

namespace calc::report {

// A text as HTML: <, >, & and " as entities.
std::string htmlEscaped(const std::string& text);

// A number, an interval, a result or the mark of none: what is read digit
// by digit, and lined up on the right in a table.
bool alignsAsNumber(const std::string& text);

// In escaped HTML, "u_A" and "X_N" with their indices as subscripts.  A
// name begins where a word of ASCII letters and digits does, so "ν_eff"
// after a space stays as it is written.
std::string subscripted(const std::string& html);

// In escaped HTML, a number and the unit after it kept on one line: the
// space between them (after a digit, ")", "∞" or "%") made unbreakable.
std::string unitsJoined(const std::string& html);

enum class TableWidth {
    OfTheContent,
    // For lists of names and values: the page's width, a quarter of it for
    // the names, so that a value of a cell's 60 characters takes one line.
    NamesAndValues,
};

// A table as the printed report has it: framed, its headings with their
// subscripts, numbers on the right and read whole, on one line.  Nothing
// for a table without rows, and no heading line where all are empty.
std::string tableHtml(const Table& table, TableWidth width = TableWidth::OfTheContent);

}  // namespace calc::report
