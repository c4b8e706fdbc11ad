// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a readings file in the dialect a spreadsheet opens as it is.

#include <algorithm>
#include <string>
#include <vector>

#include "calc/files/whole_file.h"
#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/spreadsheet_cell.h"

namespace calc::readings_file {

namespace {

constexpr char delimiter = ';';
const std::string lineEnd = "\r\n";

// Numbers in the decimal comma.
std::string row(const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c)
        line += (c > 0 ? std::string(1, delimiter) : std::string()) +
                writtenCell(withDecimalSeparator(cells[c], ','), delimiter);
    return line + lineEnd;
}

// A name and a text kept exactly as typed, a group "10.2" too.
std::string textRow(const char* name, const std::string& text)
{
    return name + std::string(1, delimiter) + writtenCell(text, delimiter) + lineEnd;
}

bool typed(const analysis::MeterEntry& meter)
{
    return !meter.accuracyClass.empty() || !meter.range.empty();
}

}  // namespace

std::string writeReadingsFile(const ReadingsFile& file)
{
    std::string out = "\xEF\xBB\xBF";  // spreadsheets take the file for UTF-8 by it
    const bool anyLeftOut =
        std::any_of(file.readings.begin(), file.readings.end(), [](const Reading& r) { return !r.included; });
    out += anyLeftOut ? row({"U, В", "I, А", "в расчёте"}) : row({"U, В", "I, А"});
    for (const Reading& reading : file.readings) {
        // A reading with both cells empty is a row all the same, not a
        // blank line.
        if (reading.U.empty() && reading.I.empty()) {
            out += std::string(R"("";"")") + (anyLeftOut ? (reading.included ? ";да" : ";нет") : "") + lineEnd;
            continue;
        }
        if (anyLeftOut)
            out += row({reading.U, reading.I, reading.included ? "да" : "нет"});
        else
            out += row({reading.U, reading.I});
    }
    if (typed(file.meters.voltmeter) || typed(file.meters.ammeter)) {
        out += lineEnd;
        out += row({"прибор", "класс, %", "предел"});
        out += row({"вольтметр", file.meters.voltmeter.accuracyClass, file.meters.voltmeter.range});
        out += row({"амперметр", file.meters.ammeter.accuracyClass, file.meters.ammeter.range});
    }
    const report::ReportHeader& header = file.header;
    if (!header.student.empty() || !header.group.empty() || !header.work.empty()) {
        out += lineEnd;
        out += textRow("студент", header.student);
        out += textRow("группа", header.group);
        out += textRow("работа", header.work);
    }
    return out;
}

std::variant<std::string, files::FileError> bytesForSaving(const ReadingsFile& file)
{
    std::string bytes = writeReadingsFile(file);
    if (bytes.size() > maxFileBytes)
        return files::FileError{files::FileProblem::TooLarge,
                                "показания не сохранены: " + files::tooLargeMessage(maxFileBytes) + ", его не открыть"};
    return bytes;
}

}  // namespace calc::readings_file
