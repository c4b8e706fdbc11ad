// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "calc/report/table.h"

namespace calc::report {

// Whose report it is, as the student typed it, and the date of the
// measurement (ГГГГ-ММ-ДД as a rule; today's where left empty).
struct ReportHeader {
    std::string student;
    std::string group;
    std::string work;
    std::string date;

    [[nodiscard]] bool empty() const { return student.empty() && group.empty() && work.empty() && date.empty(); }
    bool operator==(const ReportHeader&) const = default;
};

// A header field's text as the program keeps it, whichever way it came (a
// paste, a file, a script, the settings): one line, each line break (CR,
// LF, CR LF, and the other breaks and control characters) a space, valid
// UTF-8 (U+FFFD for a byte that is not), at most the field's 32 767 UTF-16
// units.  A break kept would make every file saved with it unopenable; a
// longer text, one no reader takes.
std::string headerText(std::string_view text);
ReportHeader keptHeader(const ReportHeader& header);

// Today's date in the local time, ГГГГ-ММ-ДД.
std::string todayIso();

// The header with today's date where it has none.
ReportHeader dated(ReportHeader header);

// The header's fields that hold text, a name and its value a row.
Table headerTable(const ReportHeader& header);

// A file name from the header: the student's first word (the surname), the
// group and the work, those given, joined by "_", each space "_" and no
// character a file name may not hold, then `extension`; `fallback` where
// none is given.  "Иванов И. И.", "ФИ-21", "ЛР 3" and ".csv" give
// "Иванов_ФИ-21_ЛР_3.csv".
std::string fileNameFor(const ReportHeader& header, const std::string& extension, const std::string& fallback);

}  // namespace calc::report
