// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/analysis/meter_check.h"
#include "calc/field_limits.h"
#include "calc/files/file_error.h"
#include "calc/report/report_header.h"
#include "calc/text/text.h"

// A measurement kept as a file a spreadsheet opens as it is: UTF-8, ";"
// between fields, the decimal comma.
//
//   U, В;I, А;разр. U, В;разр. I, А
//   1,47;0,10;0,01;0,01
//   1,43;0,25;0,01;0,01
//
//   прибор;вид;класс или a, %;предел или b, ед.
//   вольтметр;класс;1,5;6
//   амперметр;цифровой;1,2;3
//
//   студент;Иванов И. И.
//   группа;11Б
//   работа;ЛР 3
//   дата;2026-12-25
namespace calc::readings_file {

struct Reading {
    std::string U;  // as typed
    std::string I;
    bool included = true;  // not left out of the fit
    int line = 0;          // where a file it was read from has it
};

// How far the cycle of the designed window had gone, for a last session
// to come back as it was left: "Пуск" pressed on the readings, the close
// values chosen (by pair, 1 to 21), "Далее" pressed.  Written in the last
// session only; a readings file opened ignores it.
struct CycleStage {
    bool run = false;
    bool next = false;
    std::vector<std::pair<int, std::string>> chosenEmf;
    std::vector<std::pair<int, std::string>> chosenResistance;

    bool operator==(const CycleStage&) const = default;
};

struct ReadingsFile {
    std::vector<Reading> readings;  // rows 1, 2, ...
    analysis::MeterEntries meters;  // as typed; empty when the file has none
    report::ReportHeader header;    // whose work it is; empty when the file says nothing
    // Whether a file read had a meters' block, and a header line.
    bool hasMeters = false;
    bool hasHeader = false;
    // What reading it found that the user should know: zeros a spreadsheet
    // dropped and put back by the resolution recorded, or readings whose
    // digits differ in a file that records none.
    std::vector<text::Message> warnings;
    // Where the file is a last session: how far the cycle had gone.
    std::optional<CycleStage> stage;
};

// The most a readings file may hold, and the most one the program writes of
// its fields can: each of the 14 reading fields and the 8 others (two a
// meter, four of the header) at their limits, in the widest UTF-8 and
// quoted, with room for the headings.
inline constexpr std::size_t maxFileBytes = std::size_t{64} * 1024 * 1024;
inline constexpr std::size_t maxWrittenBytes =
    14 * (utf8BytesPerUnit * readingFieldLimit + 3) + 8 * (utf8BytesPerUnit * sideFieldLimit + 3) + 4096;
static_assert(maxWrittenBytes <= maxFileBytes, "a file the program writes must open");

// Why a file cannot be read: the line it stops at (0 for the whole file)
// and the reason in words.
struct ReadFailure {
    int line = 0;
    text::Message message;
};

// "строка 8: больше 7 показаний", or the message alone for the whole file.
std::string inWords(const ReadFailure& failure);

// Reads what people and programs write: a UTF-8 byte order mark; ";", TAB,
// or "," where neither appears and the decimals are points; quoted fields
// (RFC 4180); blank lines; headers in Russian or English; extra columns,
// which are ignored.  A cell's text is kept as it is, but for the decimal
// separator of a number, which becomes `separator`, and the apostrophe that
// kept a spreadsheet from running it as a formula; a header's text as the
// window keeps it (report::headerText: a line break a space).  Refused:
// more than maxFileBytes, text that is not UTF-8, fewer than 2 or more than
// 7 readings, a reading without a U or an I column, and a cell longer than
// the window's field for it takes (a header's or a meter's 32 767 UTF-16
// units, a reading's 1 048 576).  A reading
// with fewer decimals than the resolution its row records gets its zeros
// back, and a warning.
std::variant<ReadingsFile, ReadFailure> readReadingsFile(std::string_view bytes, char separator);

// The file's bytes: a byte order mark, CRLF line ends, the decimal comma in
// every number, each reading's resolution beside it, and a cell a
// spreadsheet would take for a formula written after an apostrophe.  A column "в расчёте" only where a reading is left
// out; the meters' block only where a meter field holds text, the header's
// only where one of its fields does.
std::string writeReadingsFile(const ReadingsFile& file);

// The bytes a save writes; refused where they would be more than a reader
// takes (more bytes than a file may have, or a text longer than its field),
// which only a window without the fields' limits can hold.
std::variant<std::string, files::FileError> bytesForSaving(const ReadingsFile& file);

}  // namespace calc::readings_file
