// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/analysis/meter_check.h"

// A measurement kept as a file a spreadsheet opens as it is: UTF-8, ";"
// between fields, the decimal comma.
//
//   U, В;I, А
//   1,47;0,10
//   1,43;0,25
//
//   прибор;класс, %;предел
//   вольтметр;1,5;6
//   амперметр;2,5;2
namespace calc::readings_file {

struct Reading {
    std::string U;  // as typed
    std::string I;
    bool included = true;  // not left out of the fit
};

struct ReadingsFile {
    std::vector<Reading> readings;  // rows 1, 2, ...
    analysis::MeterEntries meters;  // as typed; empty when the file has none
};

// The most a readings file may hold.
inline constexpr std::size_t maxFileBytes = std::size_t{1024} * 1024;

// Why a file cannot be read: the line it stops at (0 for the whole file)
// and the reason in words.
struct ReadFailure {
    int line = 0;
    std::string message;
};

// Reads what people and programs write: a UTF-8 byte order mark; ";", TAB,
// or "," where neither appears and the decimals are points; quoted fields
// (RFC 4180); blank lines; headers in Russian or English; extra columns,
// which are ignored.  A cell's text is kept as it is, but for the decimal
// separator of a number, which becomes `separator`, and the apostrophe that
// kept a spreadsheet from running it as a formula.  Refused: more than 1 MB,
// text that is not UTF-8, fewer than 2 or more than 7 readings, a reading
// without a U or an I column, and a cell of more than one line.
std::variant<ReadingsFile, ReadFailure> readReadingsFile(std::string_view bytes, char separator);

// The file's bytes: a byte order mark, CRLF line ends, the decimal comma in
// every number, and a cell a spreadsheet would take for a formula written
// after an apostrophe.  A column "в расчёте" only where a reading is left
// out; the meters' block only where a meter field holds text.
std::string writeReadingsFile(const ReadingsFile& file);

}  // namespace calc::readings_file
