// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "calc/teacher_report/expected_values.h"
#include "calc/teacher_report/file_summary.h"

// The verdict on every work of a report, by rules a teacher can read:
//   переделать: the file gives no results, or a flag of readings that look
//     mistyped (mA, a negative reading, E below the largest U, r ≤ 0, U and
//     I swapped);
//   проверить: possible outliers, two readings, a meter not set, zeros put
//     back, E or r far from the group or from the expected values, a copy
//     of another file, an earlier attempt;
//   принято: otherwise.
// Far from the group: in a group of at least `leastGroup` works with
// results, beyond `spreads` of the group's spread from its median and
// beyond the work's own U95 from it.  Far from the expected: the work's
// value ± U95 and the expected value ± its tolerance do not meet.  Of two
// files of one student and work, the later is the one of the later date
// (as readHeaderDate reads it), then of the later change, then of the
// later name.
namespace calc::teacher_report {

struct MarkingRules {
    double spreads = 3;
    std::size_t leastGroup = 5;
    Battery expected;                           // the class's, --expect
    std::map<std::u32string, Battery> benches;  // by studentKey, --benches; the class's where a value is missing
};

// Each row's marking, its group by the group code compared without case,
// spaces and dashes, and shown as most of the group's files write it.
void markRows(std::vector<FileSummary>& rows, const MarkingRules& rules);

// One key for "ФИ 22", "ФИ-22" and "фи22": case folded, spaces and dashes
// left out.
std::u32string groupKey(const std::string& group);

}  // namespace calc::teacher_report
