// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a readings file: what the file holds, found forgivingly, and why
// one that cannot be read is refused.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/reading_text.h"
#include "calc/analysis/resolution.h"
#include "calc/controls.h"
#include "calc/field_limits.h"
#include "calc/files/whole_file.h"
#include "calc/number_format.h"
#include "calc/number_text.h"
#include "calc/readings_file/csv_records.h"
#include "calc/readings_file/file_encoding.h"
#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/recorded_resolution.h"
#include "calc/readings_file/spreadsheet_cell.h"
#include "calc/report/meter_kinds.h"
#include "calc/utf8.h"

namespace calc::readings_file {

namespace {

// Turns the bytes of a readings file into readings, meter entries and a report header, or into the
// reason for refusing it. readReadingsFile checks size and encoding, splits the text into records
// and feeds them in order to one RecordReader. What a record means depends on the state left by
// those before it: the columns named, a blank line after the readings, the meters' block begun. A
// column header counts only before the first reading; meters and header lines count only after a
// blank line that follows a reading. Doubts about dropped zeros become warnings, not refusals.
constexpr std::size_t maxReadings = 7;

// Lower case for ASCII and for Cyrillic in UTF-8 (А–Я, Ё): enough to match
// headers.
std::string folded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(std::tolower(c));
        } else if (c == 0xD0 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x90 && next <= 0x9F) {  // А–П to а–п
                out += '\xD0';
                // П is D0 9F and becomes D0 BF, п.
                out += static_cast<char>(next + 0x20);
            } else if (next >= 0xA0 && next <= 0xAF) {  // Р–Я to р–я
                out += '\xD1';
                // The small letters from р on have the lead byte D1: Р is D0 A0 and becomes D1 80,
                // р.
                out += static_cast<char>(next - 0x20);
            } else if (next == 0x81) {  // Ё to ё
                out += "\xD1\x91";
            } else {
                out += static_cast<char>(c);
                out += static_cast<char>(next);
            }
            // The second byte of the letter has been written as well, so step over it.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A text shorter than the prefix yields a shorter substr, which cannot equal it, so no length
// check is needed.
bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A lone u needs a mark or a space after it: "U, В" matches, while a word such as "unit" does not.
bool voltageHeader(const std::string& cell)
{
    const std::string f = folded(cell);
    return f == "u" || startsWith(f, "u,") || startsWith(f, "u ") || startsWith(f, "u(") || startsWith(f, "u_") ||
           startsWith(f, "напряжение") || startsWith(f, "voltage");
}

// The marks after i also keep "included" from matching; columnsOf asks this before it asks
// includedHeader.
bool currentHeader(const std::string& cell)
{
    const std::string f = folded(cell);
    return f == "i" || startsWith(f, "i,") || startsWith(f, "i ") || startsWith(f, "i(") || startsWith(f, "i_") ||
           startsWith(f, "ток") || startsWith(f, "сила тока") || startsWith(f, "current");
}

// "разр. U, В" or "res. I, A": the column of the resolution of U or I.
std::optional<char> resolutionHeader(const std::string& cell)
{
    const std::string f = folded(cell);
    for (const std::string_view prefix : {"разр. ", "разр ", "res. ", "res ", "resolution "}) {
        if (!startsWith(f, prefix))
            continue;
        const std::string rest = f.substr(prefix.size());
        if (rest == "u" || startsWith(rest, "u,") || startsWith(rest, "u "))
            return 'U';
        if (rest == "i" || startsWith(rest, "i,") || startsWith(rest, "i "))
            return 'I';
    }
    return std::nullopt;
}

// The prefix ends before the letter that may be written ё or е, so both spellings match.
bool includedHeader(const std::string& cell)
{
    const std::string f = folded(cell);
    return startsWith(f, "в расч") || f == "included" || f == "in fit";
}

bool rowNumberHeader(const std::string& cell)
{
    const std::string f = folded(cell);
    return f == "№" || f == "n" || f == "no" || f == "#" || f == "строка" || f == "row";
}

// An empty cell means included, so only rows left out need a mark. An unknown word gives nothing,
// and takeReading then refuses the file.
std::optional<bool> inclusion(const std::string& cell)
{
    const std::string f = folded(cell);
    if (f.empty() || f == "да" || f == "yes" || f == "1" || f == "+" || f == "true")
        return true;
    if (f == "нет" || f == "no" || f == "0" || f == "-" || f == "false")
        return false;
    return std::nullopt;
}

enum class Meter { None, Voltmeter, Ammeter };

// The Russian names match as prefixes, so "Вольтметр 2" is a voltmeter; the English names and the
// letters must fill the cell.
Meter meterNamed(const std::string& cell)
{
    const std::string f = folded(cell);
    if (startsWith(f, "вольтметр") || f == "voltmeter" || f == "v")
        return Meter::Voltmeter;
    if (startsWith(f, "амперметр") || f == "ammeter" || f == "a")
        return Meter::Ammeter;
    return Meter::None;
}

// The field of the report header a line names, or none.
std::string* headerField(report::ReportHeader& header, const std::string& cell)
{
    // The pointer leads into the caller's header, so writing through it fills that field.
    const std::string f = folded(cell);
    if (f == "студент" || f == "student")
        return &header.student;
    if (f == "группа" || f == "group")
        return &header.group;
    if (f == "работа" || f == "work")
        return &header.work;
    if (f == "дата" || f == "date")
        return &header.date;
    return nullptr;
}

// The kind a meter row names after the meter, or none in a row of the
// older form (class and range only).
std::optional<analysis::MeterKind> kindNamed(const std::string& cell)
{
    const std::string f = folded(cell);
    for (const report::MeterKindWords& words : report::meterKinds)
        if (startsWith(f, words.filePrefix) || f == words.code)
            return words.kind;
    return std::nullopt;
}

// Reading fields[0] needs a record with at least one field. splitRecords keeps to that: endRecord
// closes a field before it stores the record.
bool meterBlockHeader(const Record& record)
{
    const std::string f = folded(record.fields[0]);
    return startsWith(f, "прибор") || f == "meter" || f == "instrument";
}

ReadFailure failure(int line, text::Id id, std::vector<std::string> args = {})
{
    return {line, text::message(id, std::move(args))};
}

// Where each value stands in a row, counted from 0. The defaults serve a file without a header: U
// first, then I. An empty optional means the file has no such column.
struct Columns {
    std::size_t U = 0;
    std::size_t I = 1;
    std::optional<std::size_t> included;
    std::optional<std::size_t> resolutionU;
    std::optional<std::size_t> resolutionI;
};

// The columns a header row names; a failure where it names only one of U
// and I.
std::variant<Columns, ReadFailure> columnsOf(const Record& record)
{
    Columns columns;
    bool voltage = false;
    bool current = false;
    for (std::size_t c = 0; c < record.fields.size(); ++c) {
        if (!voltage && voltageHeader(record.fields[c])) {
            columns.U = c;
            voltage = true;
        } else if (!current && currentHeader(record.fields[c])) {
            columns.I = c;
            current = true;
        } else if (!columns.included && includedHeader(record.fields[c])) {
            columns.included = c;
        } else if (const std::optional<char> of = resolutionHeader(record.fields[c])) {
            (*of == 'U' ? columns.resolutionU : columns.resolutionI) = c;
        }
    }
    // A row number first: U and I follow it.
    if (!voltage && !current && rowNumberHeader(record.fields[0]))
        return Columns{1, 2, std::nullopt, std::nullopt, std::nullopt};
    if (voltage != current)
        return failure(record.line, voltage ? text::Id::noColumnI : text::Id::noColumnU);
    return columns;
}

// The records of a file, one after another, into what it holds.
class RecordReader {
public:
    explicit RecordReader(char separator) : separator_(separator) {}

    // Nothing where the record is taken, otherwise why the file is refused.
    std::optional<ReadFailure> take(const Record& record);
    std::variant<ReadingsFile, ReadFailure> file();
    void warn(text::Message warning) { file_.warnings.push_back(std::move(warning)); }

private:
    [[nodiscard]] static std::string cell(const Record& record, std::size_t column)
    {
        return column < record.fields.size() ? readCell(record.fields[column]) : std::string();
    }
    [[nodiscard]] std::string number(const Record& record, std::size_t column) const
    {
        return withDecimalSeparator(cell(record, column), separator_);
    }
    // Whether the record is a line of the report header; where it is one
    // whose text is too long, `refused` says so.
    bool takeHeaderLine(const Record& record, std::optional<ReadFailure>& refused);
    bool takeStageLine(const Record& record);
    bool takeMeterHeading(const Record& record);
    std::optional<ReadFailure> takeMeter(const Record& record);
    std::optional<ReadFailure> takeReading(const Record& record);
    void restoreZeros(const Record& record, const char* name, std::optional<std::size_t> column, std::string& value);
    void warnOfDifferingDigits(const char* name, std::string Reading::*value);

    char separator_;
    ReadingsFile file_;
    Columns columns_;
    bool headerSeen_ = false;
    // Never reset: from then on a record that is not blank is a header line, a meter heading or a
    // meter row, or the file is refused.
    bool inMeters_ = false;
    // The meters' block comes after a blank line: before it, a cell that
    // names a meter is a reading's text.
    bool blankAfterReadings_ = false;
    // Used only for meter rows that name no kind; a heading may move both.
    std::size_t classColumn_ = 1;
    std::size_t rangeColumn_ = 2;
};

std::optional<ReadFailure> RecordReader::take(const Record& record)
{
    if (record.blank()) {
        blankAfterReadings_ = blankAfterReadings_ || !file_.readings.empty();
        return std::nullopt;
    }
    // No cell longer than the window's longest field: a file the program
    // did not write may hold megabytes in one.
    for (const std::string& field : record.fields)
        if (utf16Length(field) > readingFieldLimit)
            return failure(record.line, text::Id::cellTooLong, {std::to_string(readingFieldLimit)});
    const bool meterPlace = inMeters_ || blankAfterReadings_;
    if (meterPlace) {
        std::optional<ReadFailure> refused;
        if (takeHeaderLine(record, refused))
            return refused;
        if (takeStageLine(record) || takeMeterHeading(record))
            return std::nullopt;
    }
    if (inMeters_ || (meterPlace && meterNamed(record.fields[0]) != Meter::None))
        return takeMeter(record);
    // A header names the columns; the first one a file has is taken, and
    // one before any reading only.
    const bool header = !headerSeen_ && file_.readings.empty() &&
                        std::any_of(record.fields.begin(), record.fields.end(), [](const std::string& f) {
                            return voltageHeader(f) || currentHeader(f) || rowNumberHeader(f);
                        });
    if (!header)
        return takeReading(record);
    headerSeen_ = true;
    auto columns = columnsOf(record);
    if (auto* refused = std::get_if<ReadFailure>(&columns))
        return *refused;
    columns_ = std::get<Columns>(columns);
    return std::nullopt;
}

bool RecordReader::takeHeaderLine(const Record& record, std::optional<ReadFailure>& refused)
{
    std::string* field = headerField(file_.header, record.fields[0]);
    if (field == nullptr)
        return false;
    const std::string text = cell(record, 1);
    if (utf16Length(text) > sideFieldLimit) {
        refused = failure(record.line, text::Id::cellTooLong, {std::to_string(sideFieldLimit)});
        return true;
    }
    // A name written on two lines is read as the window keeps it.
    *field = report::headerText(text);
    file_.hasHeader = true;
    return true;
}

// "этап;Пуск" or "этап;Далее", and the close values chosen after it,
// "близкое ЭДС;3;1,55": what a last session keeps of the cycle.  A pair
// outside 1 to 21 is no line of ours, and passed over.
bool RecordReader::takeStageLine(const Record& record)
{
    const std::string f = folded(record.fields[0]);
    if (f == "этап" || f == "stage") {
        CycleStage& stage = file_.stage.emplace();
        stage.run = true;
        const std::string step = folded(cell(record, 1));
        stage.next = step == "далее" || step == "next";
        return true;
    }
    const bool emf = f == "близкое эдс" || f == "close emf";
    if (!file_.stage || (!emf && f != "близкое r" && f != "close r"))
        return false;
    const std::optional<std::int32_t> pair = TryParseCount(cell(record, 1));
    if (pair && *pair >= 1 && *pair <= maxPairs)
        (emf ? file_.stage->chosenEmf : file_.stage->chosenResistance).emplace_back(*pair, cell(record, 2));
    return true;
}

bool RecordReader::takeMeterHeading(const Record& record)
{
    if (!meterBlockHeader(record))
        return false;
    inMeters_ = true;
    // A column the heading does not name keeps its place. "прибор;предел;класс" puts the range at
    // 1 and the class at 2.
    for (std::size_t c = 1; c < record.fields.size(); ++c) {
        const std::string f = folded(record.fields[c]);
        if (startsWith(f, "класс") || startsWith(f, "class"))
            classColumn_ = c;
        else if (startsWith(f, "предел") || startsWith(f, "range"))
            rangeColumn_ = c;
    }
    return true;
}

std::optional<ReadFailure> RecordReader::takeMeter(const Record& record)
{
    const Meter meter = meterNamed(record.fields[0]);
    if (meter == Meter::None)
        return failure(record.line, text::Id::unknownMeter, {cell(record, 0)});
    for (std::size_t c = 1; c < record.fields.size(); ++c)
        if (utf16Length(record.fields[c]) > sideFieldLimit)
            return failure(record.line, text::Id::cellTooLong, {std::to_string(sideFieldLimit)});
    analysis::MeterEntry& entry = meter == Meter::Voltmeter ? file_.meters.voltmeter : file_.meters.ammeter;
    entry = {};
    file_.hasMeters = true;
    if (const std::optional<analysis::MeterKind> kind = kindNamed(cell(record, 1)))
        entry = analysis::MeterEntry::of(*kind, number(record, 2), number(record, 3));
    else
        entry = analysis::MeterEntry::ofClass(number(record, classColumn_), number(record, rangeColumn_));
    inMeters_ = true;
    return std::nullopt;
}

std::optional<ReadFailure> RecordReader::takeReading(const Record& record)
{
    if (file_.readings.size() == maxReadings)
        return failure(record.line, text::Id::moreThanSevenReadings);
    const std::size_t needed = std::max(columns_.U, columns_.I) + 1;
    if (record.fields.size() < needed)
        return failure(record.line, record.fields.size() <= columns_.U ? text::Id::noColumnU : text::Id::noColumnI);
    Reading reading{number(record, columns_.U), number(record, columns_.I), true, record.line};
    // A file without a heading is readings only where its first line reads
    // as them: any text file whose lines have two fields would otherwise be
    // typed in as readings.
    if (!headerSeen_ && file_.readings.empty()) {
        const NumberFormat format{separator_};
        if (analysis::whyUnreadable(1, "U", reading.U, format) || analysis::whyUnreadable(1, "I", reading.I, format))
            return failure(record.line, text::Id::notReadings);
    }
    restoreZeros(record, "U", columns_.resolutionU, reading.U);
    restoreZeros(record, "I", columns_.resolutionI, reading.I);
    if (columns_.included) {
        const std::optional<bool> in = inclusion(cell(record, *columns_.included));
        if (!in)
            return failure(record.line, text::Id::badInclusion);
        reading.included = *in;
    }
    file_.readings.push_back(std::move(reading));
    return std::nullopt;
}

// The reading as the resolution its row records has it: the zeros a
// spreadsheet dropped put back, and said.
void RecordReader::restoreZeros(const Record& record, const char* name, std::optional<std::size_t> column,
                                std::string& value)
{
    // No column, a row too short and an empty cell all mean that nothing is recorded, and the
    // value stays as it is.
    const std::string recorded = column ? cell(record, *column) : std::string();
    if (trimBlanks(recorded).empty())
        return;
    const std::string line = std::to_string(record.line);
    const std::optional<long> place = recordedPlace(recorded);
    if (!place) {
        file_.warnings.push_back(text::message(text::Id::resolutionNotPowerOfTen, {line, name, recorded}));
        // An unusable resolution costs only a warning; the reading itself is kept.
        return;
    }
    // With 0,01 recorded, a reading of 1,4 comes back as 1,40. No result means there is nothing to
    // change or to report.
    if (const std::optional<std::string> restored = withZerosDownTo(value, *place, separator_)) {
        file_.warnings.push_back(text::message(
            text::Id::zerosRestored, {line, name, value, *restored, withDecimalSeparator(recorded, separator_)}));
        // Replace the value only after the message has quoted the old one.
        value = *restored;
    }
}

// Without the resolutions recorded, readings of one column that end at
// different places may have lost their zeros to a spreadsheet.
void RecordReader::warnOfDifferingDigits(const char* name, std::string Reading::*value)
{
    const NumberFormat format{separator_};
    std::optional<std::pair<long, std::string>> first;
    for (const Reading& reading : file_.readings) {
        const std::optional<long> place = analysis::readingLastPlace(reading.*value, format);
        // A reading whose last place cannot be told takes no part in the comparison.
        if (!place)
            continue;
        if (!first) {
            first.emplace(*place, reading.*value);
        } else if (first->first != *place) {
            // One warning is enough for a column. It quotes the first reading and the first that
            // differs from it: 1,47, 1,4 and 1,5 give 1,47 and 1,4.
            file_.warnings.push_back(text::message(text::Id::digitsDiffer, {name, first->second, reading.*value}));
            return;
        }
    }
}

std::variant<ReadingsFile, ReadFailure> RecordReader::file()
{
    if (file_.readings.size() < 2)
        return failure(0, text::Id::fewerThanTwoReadings);
    // Where a resolution column exists, restoreZeros has dealt with each row, so the readings are
    // not compared with one another.
    if (!columns_.resolutionU)
        warnOfDifferingDigits("U", &Reading::U);
    if (!columns_.resolutionI)
        warnOfDifferingDigits("I", &Reading::I);
    return std::move(file_);
}

}  // namespace

std::string inWords(const ReadFailure& failure)
{
    const std::string reason = text::say(failure.message);
    return failure.line > 0 ? text::say(text::message(text::Id::atLine, {std::to_string(failure.line), reason}))
                            : reason;
}

std::variant<ReadingsFile, ReadFailure> readReadingsFile(std::string_view bytes, char separator)
{
    if (bytes.size() > maxFileBytes)
        return ReadFailure{0, files::tooLargeMessage(maxFileBytes)};
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // A file in another encoding is read in UTF-8, and said to be.
    const FileEncoding encoding = encodingOf(bytes);
    std::string decoded;
    if (encoding != FileEncoding::Utf8) {
        std::optional<std::string> text = asUtf8(bytes, encoding);
        if (!text)
            return failure(0, encoding == FileEncoding::Utf16 ? text::Id::notUtf16 : text::Id::notUtf8);
        decoded = std::move(*text);
        bytes = decoded;
    }
    if (bytes.find('\0') != std::string_view::npos)
        return failure(0, text::Id::notTextFile);
    RecordReader reader(separator);
    if (encoding != FileEncoding::Utf8)
        reader.warn(text::message(text::Id::fileReadInEncoding, {encodingName(encoding)}));
    std::optional<ReadFailure> refused;
    // No field can be longer in bytes than three to a UTF-16 unit.
    const SplitEnd end =
        forEachRecord(bytes, delimiterOf(bytes), utf8BytesPerUnit * readingFieldLimit, [&](const Record& record) {
            refused = reader.take(record);
            return !refused;
        });
    if (refused)
        return *refused;
    if (end.tooLongLine != 0)
        return failure(end.tooLongLine, text::Id::cellTooLong, {std::to_string(readingFieldLimit)});
    if (end.unclosedQuoteLine != 0)
        return failure(end.unclosedQuoteLine, text::Id::quoteNotClosed);
    return reader.file();
}

}  // namespace calc::readings_file
