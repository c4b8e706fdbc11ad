// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace calc::readings_file {

// A number's text with its decimal separator, "." or ",", replaced; any
// other text as it is.
std::string withDecimalSeparator(std::string_view text, char separator);

// A text a spreadsheet would run as a formula (one beginning with "=", "+",
// "-", "@", TAB or CR that is not a number) after an apostrophe, which
// keeps it a text; any other text as it is.
std::string formulaGuarded(std::string_view text);

// A cell as a spreadsheet should take it: a text it would run as a formula
// (one beginning with "=", "+", "-", "@", TAB or CR that is not a number)
// after an apostrophe, and in double quotes where it holds the delimiter, a
// quote, a line break, or spaces or tabs at its ends.
std::string writtenCell(std::string_view text, char delimiter);

// The text of a cell written so: without the apostrophe before a formula
// sign.
std::string readCell(std::string_view field);

}  // namespace calc::readings_file
