// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace calc::report {

// A field's text as a report's cell shows it: as it is up to 60 characters;
// a longer one as its start, "…" and its end, with its length, "(1 048 576
// знаков)" with no-break spaces, so that the cell is never blank nor pages
// long.  Characters are counted in UTF-8 and never cut apart.
std::string shortenedCell(const std::string& text);

}  // namespace calc::report
