// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The date of a work as students write it: "2026-12-15", "15.12.2026",
// "15.12.26", "12/15/2026".
namespace calc::teacher_report {

struct HeaderDate {
    int year = 0;
    int month = 0;
    int day = 0;
    // The year first, then the month, then the day.  (clang-tidy takes the
    // comparison with 0 it makes for a pointer's.)
    auto operator<=>(const HeaderDate&) const = default;  // NOLINT(modernize-use-nullptr)
};

struct DateReading {
    std::optional<HeaderDate> date;  // none where the text is no date, or both orders fit
    bool ambiguous = false;          // "05/06/2026": the 5th of June or May the 6th
};

// ГГГГ-ММ-ДД, ДД.ММ.ГГГГ and ДД.ММ.ГГ (years 00–99 as 2000–2099), and with
// slashes month first as a spreadsheet in English writes it, where only
// that order makes a date; a date that does not exist is none.
DateReading readHeaderDate(const std::string& text);

// Days since 1899-12-30, as a spreadsheet counts a date cell.
double spreadsheetDay(const HeaderDate& date);

}  // namespace calc::teacher_report
