// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/summary_table.h"
#include "calc/text/text.h"

#include <cstdio>

#include "calc/analysis/quantities.h"
#include "calc/readings_file/spreadsheet_cell.h"
#include "calc/report/quantity_names.h"
#include "calc/utf8.h"

namespace calc::teacher_report {

namespace {

std::vector<std::string> columns()
{
    using text::Id;
    using text::say;
    std::vector<std::string> names = {say(Id::columnFile), "n"};
    for (const analysis::Quantity q : analysis::allQuantities)
        names.push_back(report::quantityHeading(q));
    names.insert(names.end(), {"R²", say(Id::columnSuspect), say(Id::columnLeftOut), say(Id::columnError)});
    return names;
}

std::string rowList(const std::vector<int>& rows)
{
    std::string out;
    for (std::size_t j = 0; j < rows.size(); ++j)
        out += (j > 0 ? " " : "") + std::to_string(rows[j]);
    return out;
}

// A file name as people read it: a byte the system gave that is not
// UTF-8 stands as U+FFFD.
std::string readableName(const FileSummary& s)
{
    return withReplacementCharacters(s.file);
}

std::vector<std::string> cellsOf(const FileSummary& s)
{
    std::vector<std::string> cells = {readableName(s), s.failure ? std::string() : std::to_string(s.n)};
    cells.insert(cells.end(), s.results.begin(), s.results.end());
    cells.insert(cells.end(), {s.R2, rowList(s.suspect), rowList(s.excluded), s.failure.value_or("")});
    return cells;
}

// Strict JSON: control characters escaped, a byte that is not UTF-8 as
// U+FFFD.
std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : withReplacementCharacters(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string jsonRows(const std::vector<int>& rows)
{
    std::string out = "[";
    for (std::size_t j = 0; j < rows.size(); ++j)
        out += (j > 0 ? "," : "") + std::to_string(rows[j]);
    return out + "]";
}

std::string jsonOf(const FileSummary& s)
{
    const auto field = [](const char* name, const std::string& value) {
        return std::string("\"") + name + "\":" + jsonString(value);
    };
    std::string out = "{" + field("file", s.file);
    // The name's own bytes where U+FFFD stands for some of them, so that a
    // program can still find the file.
    if (!isValidUtf8(s.file)) {
        static constexpr char hex[] = "0123456789abcdef";
        std::string bytes;
        for (const char c : s.file) {
            bytes += hex[static_cast<unsigned char>(c) >> 4];
            bytes += hex[static_cast<unsigned char>(c) & 15];
        }
        out += "," + field("name_bytes", bytes);
    }
    if (s.failure)
        return out + "," + field("error", *s.failure) + ",\"suspect\":" + jsonRows(s.suspect) +
               ",\"excluded\":" + jsonRows(s.excluded) + "}";
    out += ",\"n\":" + std::to_string(s.n);
    for (const analysis::Quantity q : analysis::allQuantities)
        out += "," + field(analysis::definitionOf(q).key, s.results[analysis::indexOf(q)]);
    out +=
        "," + field("R2", s.R2) + ",\"suspect\":" + jsonRows(s.suspect) + ",\"excluded\":" + jsonRows(s.excluded) + "}";
    return out;
}

}  // namespace

std::string summaryTable(const std::vector<FileSummary>& rows, Format format)
{
    std::string out;
    if (format == Format::Json) {
        out = "[\n";
        for (std::size_t j = 0; j < rows.size(); ++j)
            out += jsonOf(rows[j]) + (j + 1 < rows.size() ? ",\n" : "\n");
        return out + "]\n";
    }
    const bool csv = format == Format::Csv;
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0)
                text += csv ? ';' : '\t';
            if (csv) {
                text += readings_file::writtenCell(cells[c], ';');
            } else {
                // A TAB or a line break inside a cell would break the row.
                for (const char ch : readings_file::formulaGuarded(cells[c]))
                    text += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
            }
        }
        return text + (csv ? "\r\n" : "\n");
    };
    if (csv)
        out = "\xEF\xBB\xBF";
    out += line(columns());
    for (const FileSummary& row : rows)
        out += line(cellsOf(row));
    return out;
}

}  // namespace calc::teacher_report
