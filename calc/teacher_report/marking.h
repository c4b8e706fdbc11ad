// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The teacher's mark of a work: a verdict, the reasons for it, and where
// its E and r stand in its group.
namespace calc::teacher_report {

enum class Verdict {
    Accepted,  // принято
    Check,     // проверить
    Redo,      // переделать
};

enum class Reason {
    Unreadable,       // redo: the file gives no results
    Mistyped,         // redo: a flag of readings that look mistyped
    Outliers,         // check: possible outliers
    TwoReadings,      // check: two readings show no scatter
    MetersUnset,      // check: a meter not set
    ZerosRestored,    // check: zeros a spreadsheet dropped, put back
    FarFromGroup,     // check: E or r far from the group
    FarFromExpected,  // check: E or r outside what the bench's battery gives
    Copy,             // check: the same bytes, or the same readings, as another student's file
    EarlierAttempt,   // check: the student handed in the same work again later
};

// E or r against its group: the group's median and its spread (the median
// absolute deviation scaled to a standard deviation, 1,4826·MAD, no finer
// than the readings' resolution), and the work's distance from the median
// in its own U95 and in the spread.
struct Standing {
    double median = 0;
    double spread = 0;
    std::optional<double> inU95;
    double inSpread = 0;
};

struct Marking {
    Verdict verdict = Verdict::Accepted;
    std::vector<Reason> reasons;
    std::vector<std::string> copyOf;                  // the other files of a copy
    std::vector<std::string> earlierAttempts;         // of the latest attempt, the earlier files
    bool laterAttempt = false;                        // a later file of the same student and work is in the report
    std::string group;                                // the group as most of its files write it
    std::array<std::optional<Standing>, 2> standing;  // E, r; none in a group too small
};

// "accepted", "check", "redo"; "unreadable", "mistyped", "outliers",
// "two-readings", "meters-unset", "zeros-restored", "far-from-group",
// "far-from-expected", "copy", "earlier-attempt".
const char* codeOf(Verdict verdict);
const char* codeOf(Reason reason);

}  // namespace calc::teacher_report
