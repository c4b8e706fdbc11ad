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
// keeps it a text; so is a text of apostrophes and then such a sign, whose
// first apostrophe a reader would take for the guard; any other text as it
// is.
std::string formulaGuarded(std::string_view text);

// A cell as a spreadsheet should take it: a text it would run as a formula
// (one beginning with "=", "+", "-", "@", TAB or CR that is not a number)
// after an apostrophe, and in double quotes where it holds the delimiter, a
// quote, a line break, or spaces or tabs at its ends.
std::string writtenCell(std::string_view text, char delimiter);

// The text of a cell written so: of apostrophes and then a formula sign,
// one apostrophe fewer; any other as it is (so a file written before texts
// of apostrophes were guarded reads as it did).
std::string readCell(std::string_view field);

}  // namespace calc::readings_file
