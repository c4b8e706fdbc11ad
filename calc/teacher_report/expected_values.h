// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>

// What a work's E and r should be: one battery for the whole class
// (--expect), or a table of the benches' batteries by student (--benches).
namespace calc::teacher_report {

struct Expected {
    double value = 0;
    double tolerance = 0;
};

struct Battery {
    std::optional<Expected> E;
    std::optional<Expected> r;
};

// "4,5:0,3" (a value and its tolerance, a comma or a point); none for a
// text of another form or a negative tolerance.
std::optional<Expected> expectedOf(const std::string& text);

// "E=4,5:0,3" or "r=1,2:0,3" into the battery; false for another form.
bool takeExpected(const std::string& text, Battery& battery);

// The benches' table: a line a student, "Иванов;4,5:0,3;1,2:0,3" (E, then
// r, either left empty), in the readings file's dialect; a heading line
// (whose cells are no values) is passed over.  The students by the key
// that sorts them (a Latin look-alike read as Cyrillic, case aside).  The
// first line that is neither (1 for a table of no student), or none.
struct BenchTable {
    std::map<std::u32string, Battery> byStudent;
    std::optional<int> badLine;
};
BenchTable readBenchTable(const std::string& text);

// The key a student is looked up by.
std::u32string studentKey(const std::string& student);

}  // namespace calc::teacher_report
