// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a readings file: what the file holds, found forgivingly, and why
// one that cannot be read is refused.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "calc/files/whole_file.h"
#include "calc/number_format.h"
#include "calc/number_text.h"
#include "calc/readings_file/csv_records.h"
#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/spreadsheet_cell.h"
#include "calc/utf8.h"

namespace calc::readings_file {

namespace {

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
                out += static_cast<char>(next + 0x20);
            } else if (next >= 0xA0 && next <= 0xAF) {  // Р–Я to р–я
                out += '\xD1';
                out += static_cast<char>(next - 0x20);
            } else if (next == 0x81) {  // Ё to ё
                out += "\xD1\x91";
            } else {
                out += static_cast<char>(c);
                out += static_cast<char>(next);
            }
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool voltageHeader(const std::string& cell)
{
    const std::string f = folded(cell);
    return f == "u" || startsWith(f, "u,") || startsWith(f, "u ") || startsWith(f, "u(") || startsWith(f, "u_") ||
           startsWith(f, "напряжение") || startsWith(f, "voltage");
}

bool currentHeader(const std::string& cell)
{
    const std::string f = folded(cell);
    return f == "i" || startsWith(f, "i,") || startsWith(f, "i ") || startsWith(f, "i(") || startsWith(f, "i_") ||
           startsWith(f, "ток") || startsWith(f, "сила тока") || startsWith(f, "current");
}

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
    const std::string f = folded(cell);
    if (f == "студент" || f == "student")
        return &header.student;
    if (f == "группа" || f == "group")
        return &header.group;
    if (f == "работа" || f == "work")
        return &header.work;
    return nullptr;
}

bool meterBlockHeader(const Record& record)
{
    const std::string f = folded(record.fields[0]);
    return startsWith(f, "прибор") || f == "meter" || f == "instrument";
}

ReadFailure failure(int line, std::string message)
{
    return {line, std::move(message)};
}

struct Columns {
    std::size_t U = 0;
    std::size_t I = 1;
    std::optional<std::size_t> included;
};

}  // namespace

std::string inWords(const ReadFailure& failure)
{
    return failure.line > 0 ? "строка " + std::to_string(failure.line) + ": " + failure.message : failure.message;
}

std::variant<ReadingsFile, ReadFailure> readReadingsFile(std::string_view bytes, char separator)
{
    if (bytes.size() > maxFileBytes)
        return failure(0, files::tooLargeMessage(maxFileBytes));
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (bytes.find('\0') != std::string_view::npos)
        return failure(0, "это не текстовый файл");
    if (!isValidUtf8(bytes))
        return failure(0, "файл не в кодировке UTF-8 (сохраните его как CSV UTF-8)");

    const Records split = splitRecords(bytes, delimiterOf(bytes));
    if (split.unclosedQuoteLine != 0)
        return failure(split.unclosedQuoteLine, "кавычка не закрыта");

    ReadingsFile file;
    Columns columns;
    bool headerSeen = false;
    bool inMeters = false;
    // The meters' block comes after a blank line: before it, a cell that
    // names a meter is a reading's text.
    bool blankAfterReadings = false;
    std::size_t classColumn = 1;
    std::size_t rangeColumn = 2;
    for (const Record& record : split.records) {
        if (record.blank()) {
            blankAfterReadings = blankAfterReadings || !file.readings.empty();
            continue;
        }
        const bool meterPlace = inMeters || blankAfterReadings;
        const auto cell = [&record](std::size_t column) {
            return column < record.fields.size() ? readCell(record.fields[column]) : std::string();
        };
        // A field of the window holds one line.
        for (const std::string& field : record.fields)
            if (field.find_first_of("\r\n") != std::string::npos)
                return failure(record.line, "перенос строки внутри ячейки");
        if (meterPlace) {
            if (std::string* field = headerField(file.header, record.fields[0])) {
                *field = cell(1);
                continue;
            }
        }
        if (meterPlace && meterBlockHeader(record)) {
            inMeters = true;
            for (std::size_t c = 1; c < record.fields.size(); ++c) {
                const std::string f = folded(record.fields[c]);
                if (startsWith(f, "класс") || startsWith(f, "class"))
                    classColumn = c;
                else if (startsWith(f, "предел") || startsWith(f, "range"))
                    rangeColumn = c;
            }
            continue;
        }
        if (inMeters || (meterPlace && meterNamed(record.fields[0]) != Meter::None)) {
            const Meter meter = meterNamed(record.fields[0]);
            if (meter == Meter::None)
                return failure(record.line, "неизвестный прибор «" + cell(0) + "»");
            analysis::MeterEntry& entry = meter == Meter::Voltmeter ? file.meters.voltmeter : file.meters.ammeter;
            entry = {withDecimalSeparator(cell(classColumn), separator),
                     withDecimalSeparator(cell(rangeColumn), separator)};
            inMeters = true;
            continue;
        }
        // A header names the columns; the first one a file has is taken,
        // and one before any reading only.
        const bool header = !headerSeen && file.readings.empty() &&
                            std::any_of(record.fields.begin(), record.fields.end(), [](const std::string& f) {
                                return voltageHeader(f) || currentHeader(f) || rowNumberHeader(f);
                            });
        if (header) {
            headerSeen = true;
            columns = Columns{};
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
                }
            }
            // A row number first: U and I follow it.
            if (!voltage && !current && rowNumberHeader(record.fields[0]))
                columns = {1, 2, std::nullopt};
            else if (voltage != current)
                return failure(record.line, voltage ? "нет столбца I" : "нет столбца U");
            continue;
        }
        if (file.readings.size() == maxReadings)
            return failure(record.line, "больше 7 показаний");
        const std::size_t needed = std::max(columns.U, columns.I) + 1;
        if (record.fields.size() < needed)
            return failure(record.line, record.fields.size() <= columns.U ? "нет столбца U" : "нет столбца I");
        Reading reading{withDecimalSeparator(cell(columns.U), separator),
                        withDecimalSeparator(cell(columns.I), separator), true, record.line};
        if (columns.included) {
            const std::optional<bool> in = inclusion(cell(*columns.included));
            if (!in)
                return failure(record.line, "в столбце «в расчёте» не «да» и не «нет»");
            reading.included = *in;
        }
        file.readings.push_back(std::move(reading));
    }
    if (file.readings.size() < 2)
        return failure(0, "в файле меньше двух показаний");
    return file;
}

}  // namespace calc::readings_file
