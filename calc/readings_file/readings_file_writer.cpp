// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a readings file in the dialect a spreadsheet opens as it is.

#include <algorithm>
#include <string>
#include <vector>

#include "calc/field_limits.h"
#include "calc/files/whole_file.h"
#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/recorded_resolution.h"
#include "calc/readings_file/spreadsheet_cell.h"
#include "calc/report/meter_kinds.h"
#include "calc/utf8.h"

namespace calc::readings_file {

namespace {

// Turns a ReadingsFile into the bytes of a semicolon-separated file, or into an error where a
// field or the whole is too long. bytesForSaving checks the field lengths, has writeReadingsFile
// build the text in memory, then checks its size. The readings come first, then the meters, the
// header and the stage where there are any, each after a blank line. Table cells go through row,
// which gives numbers a decimal comma; typed header texts go through textRow, which leaves them
// alone.
constexpr char delimiter = ';';
const std::string lineEnd = "\r\n";

// Numbers in the decimal comma.
std::string row(const std::vector<std::string>& cells)
{
    // The separator is changed before writtenCell guards and quotes, so both see the final text:
    // "1.47" and "=A1" become 1,47;'=A1. The decimal comma needs no quotes, as the delimiter is a
    // semicolon.
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c)
        line += (c > 0 ? std::string(1, delimiter) : std::string()) +
                writtenCell(withDecimalSeparator(cells[c], ','), delimiter);
    return line + lineEnd;
}

// A name and a text kept exactly as typed, a group "10.2" too.
std::string textRow(const std::string& name, const std::string& text)
{
    // Only the text is guarded and quoted; the name goes in raw, so it must hold no delimiter,
    // quote or line break.
    return name + delimiter + writtenCell(text, delimiter) + lineEnd;
}

// "вольтметр;класс;1,5;6" or "вольтметр;цифровой;0,5;2".
std::vector<std::string> meterCells(text::Id name, const analysis::MeterEntry& meter)
{
    auto [first, second] = meter.fields();
    return {text::say(name), text::say(report::wordsOf(meter.kind()).fileWord), std::move(first), std::move(second)};
}

// "этап;Далее", then a row for each close value chosen:
// "близкое ЭДС;3;1,55".
std::string stageRows(const CycleStage& stage)
{
    using text::Id;
    using text::say;
    // The leading line end makes the blank line that parts the stage from what stands above it.
    std::string out =
        lineEnd + say(Id::fileStage) + delimiter + say(stage.next ? Id::fileStageNext : Id::fileStageRun) + lineEnd;
    for (const auto& [rows, name] :
         {std::pair{&stage.chosenEmf, Id::fileChosenEmf}, std::pair{&stage.chosenResistance, Id::fileChosenResistance}})
        for (const auto& [pair, text] : *rows)
            out += say(name) + delimiter + std::to_string(pair) + delimiter + writtenCell(text, delimiter) + lineEnd;
    return out;
}

}  // namespace

std::string writeReadingsFile(const ReadingsFile& file)
{
    // The byte order mark must stay the very first bytes, so everything else is appended after it.
    std::string out = "\xEF\xBB\xBF";  // spreadsheets take the file for UTF-8 by it
    // One reading left out gives every row a fifth cell; with none left out the column and its
    // heading are both absent.
    const bool anyLeftOut =
        std::any_of(file.readings.begin(), file.readings.end(), [](const Reading& r) { return !r.included; });
    using text::Id;
    using text::say;
    std::vector<std::string> heading{say(Id::fileVoltage), say(Id::fileCurrent), say(Id::fileResolutionU),
                                     say(Id::fileResolutionI)};
    if (anyLeftOut)
        heading.push_back(say(Id::fileInFit));
    out += row(heading);
    const std::string yes = say(Id::fileYes);
    const std::string no = say(Id::fileNo);
    for (const Reading& reading : file.readings) {
        // Carries its own delimiter, because it is appended to a finished literal; the other rows
        // pass the same word to row as a cell.
        const std::string inFit = anyLeftOut ? ";" + (reading.included ? yes : no) : "";
        // A reading with both cells empty is a row all the same, not a
        // blank line.
        if (reading.U.empty() && reading.I.empty()) {
            // Two quoted empty readings and two empty resolutions, four cells in all; row would
            // leave the readings unquoted and give only ;;;.
            out += R"("";"";;)";
            out += inFit;
            out += lineEnd;
            continue;
        }
        // resolutionCell takes a reading in the decimal comma, so the change comes first: "1.47"
        // becomes "1,47" and its resolution "0,01". The second change inside row then alters
        // nothing. A text that is not a number gets an empty resolution.
        const std::string U = withDecimalSeparator(reading.U, ',');
        const std::string I = withDecimalSeparator(reading.I, ',');
        std::vector<std::string> cells{U, I, resolutionCell(U), resolutionCell(I)};
        if (anyLeftOut)
            cells.push_back(reading.included ? yes : no);
        out += row(cells);
    }
    // One typed meter is enough for both rows to be written.
    if (file.meters.voltmeter.typed() || file.meters.ammeter.typed()) {
        out += lineEnd;
        out += row({say(Id::fileMeter), say(Id::fileKind), say(Id::fileAccuracy), say(Id::fileRangeOrDigits)});
        out += row(meterCells(Id::fileVoltmeter, file.meters.voltmeter));
        out += row(meterCells(Id::fileAmmeter, file.meters.ammeter));
    }
    const report::ReportHeader& header = file.header;
    if (!header.empty()) {
        out += lineEnd;
        out += textRow(say(Id::fileStudent), header.student);
        out += textRow(say(Id::fileGroup), header.group);
        out += textRow(say(Id::fileWork), header.work);
        out += textRow(say(Id::fileDate), header.date);
    }
    // A stage that is present but has run unset writes nothing.
    if (file.stage && file.stage->run)
        out += stageRows(*file.stage);
    return out;
}

namespace {

// The limit of the first field whose text is longer than the reader takes
// into it, or 0 where each fits.
std::size_t exceededFieldLimit(const ReadingsFile& file)
{
    // Lengths count UTF-16 units, not bytes, so a Cyrillic letter counts as one although it takes
    // two bytes in the file. A text exactly at the limit passes.
    for (const Reading& reading : file.readings)
        if (utf16Length(reading.U) > readingFieldLimit || utf16Length(reading.I) > readingFieldLimit)
            return readingFieldLimit;
    for (const analysis::MeterEntry* meter : {&file.meters.voltmeter, &file.meters.ammeter}) {
        const auto [first, second] = meter->fields();
        if (utf16Length(first) > sideFieldLimit || utf16Length(second) > sideFieldLimit)
            return sideFieldLimit;
    }
    return 0;
}

}  // namespace

std::variant<std::string, files::FileError> bytesForSaving(const ReadingsFile& file)
{
    // Zero means that each field fits, so the limit serves as the condition too. This check comes
    // before the size check, so an overlong field is reported with its own limit.
    if (const std::size_t limit = exceededFieldLimit(file))
        return files::FileError{
            files::FileProblem::TooLarge,
            text::message(text::Id::readingsTooLargeToSave,
                          {text::say(text::message(text::Id::cellTooLong, {std::to_string(limit)}))})};
    // The size is taken from the finished text, since the mark, headings, quotes and line ends add
    // bytes that the fields alone do not show.
    std::string bytes = writeReadingsFile(file);
    if (bytes.size() > maxFileBytes)
        return files::FileError{
            files::FileProblem::TooLarge,
            text::message(text::Id::readingsTooLargeToSave, {text::say(files::tooLargeMessage(maxFileBytes))})};
    return bytes;
}

}  // namespace calc::readings_file
