// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A result text in the two cells a spreadsheet gives it, so that a teacher
// can sort and compare: its value and its uncertainty.
namespace calc::report {

struct ResultParts {
    std::string value;        // "4,52"; the whole text where it has no plain value
    std::string uncertainty;  // "0,08"; "+0,20 −0,18" or "не менее 0,7" where not symmetric
    bool symmetric = false;   // the text was "value ± U95"
};

// "4,52 ± 0,08" gives {"4,52", "0,08", true}; "3,92 +0,20 −0,18" gives
// {"3,92", "+0,20 −0,18"}; "7, не менее 0,7" {"7", "не менее 0,7"}; the
// physicist's form "(1,60 ± 0,12)·10¹⁵", "—" and a value without an
// uncertainty stay whole in value.
ResultParts resultParts(const std::string& text);

}  // namespace calc::report
