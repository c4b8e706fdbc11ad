// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/summary_table.h"
#include "calc/json_text.h"
#include "calc/text/text.h"

#include <cmath>
#include <cstdio>

#include "calc/analysis/quantities.h"
#include "calc/readings_file/spreadsheet_cell.h"
#include "calc/shortest_text.h"
#include "calc/teacher_report/header_date.h"
#include "calc/teacher_report/html_summary.h"
#include "calc/teacher_report/summary_cells.h"
#include "calc/utf8.h"
#include "calc/workbook/typed_number.h"

namespace calc::teacher_report {

namespace {

// Writes the rows of a report as text in the format asked for, or as a workbook's sheet. CSV, TSV
// and the sheet are made from the same summaryColumns and summaryCells, so they agree in columns
// and order, while JSON is built straight from the row's fields by the jsonOf overloads and HTML
// is left to htmlSummary. The JSON helpers return ready pieces that are joined as they are, so
// each piece must already be valid where it is put.
std::string jsonList(const std::vector<int>& rows)
{
    std::string out = "[";
    for (std::size_t j = 0; j < rows.size(); ++j)
        out += (j > 0 ? "," : "") + std::to_string(rows[j]);
    return out + "]";
}

// Texts are quoted and escaped by jsonString one by one; an empty list gives "[]", so the key
// keeps its type.
std::string jsonList(const std::vector<std::string>& texts)
{
    std::string out = "[";
    for (std::size_t j = 0; j < texts.size(); ++j)
        out += (j > 0 ? "," : "") + jsonString(texts[j]);
    return out + "]";
}

// Begins with a comma, so it can only follow a member already written. The name goes in unescaped
// and `json` must be finished JSON: field("n", "5") gives ,"n":5.
std::string field(const char* name, const std::string& json)
{
    return std::string(",\"") + name + "\":" + json;
}

std::string jsonOf(const QuantityResult& q)
{
    return "{\"text\":" + jsonString(q.text) + field("value", jsonNumber(q.value)) + field("U95", jsonNumber(q.U95)) +
           field("low", jsonNumber(q.low)) + field("high", jsonNumber(q.high)) + "}";
}

std::string jsonOf(const report::ReportHeader& h)
{
    return "{\"student\":" + jsonString(h.student) + field("group", jsonString(h.group)) +
           field("work", jsonString(h.work)) + field("date", jsonString(h.date)) + "}";
}

// A work without a standing gives null, so the group's object has both E and r whatever the
// group's size.
std::string jsonOf(const std::optional<Standing>& s)
{
    if (!s)
        return "null";
    return "{\"median\":" + jsonNumber(s->median) + field("spread", jsonNumber(s->spread)) +
           field("fromMedianInU95", jsonNumber(s->inU95)) + field("fromMedianInSpread", jsonNumber(s->inSpread)) + "}";
}

// The marking's fields after the row's own: the verdict, the reasons' codes
// and where E and r stand in the group.
std::string jsonOf(const Marking& m)
{
    std::vector<std::string> reasons;
    for (const Reason reason : m.reasons)
        reasons.emplace_back(codeOf(reason));
    // Returns bare fields with a leading comma and not an object: the row's jsonOf appends them
    // before its closing brace. standing[0] is E and standing[1] is r, the order in which markRows
    // fills them.
    return field("verdict", jsonString(codeOf(m.verdict))) + field("reasons", jsonList(reasons)) +
           field("group", "{\"E\":" + jsonOf(m.standing[0]) + field("r", jsonOf(m.standing[1])) + "}") +
           field("copyOf", jsonList(m.copyOf)) + field("earlierAttempts", jsonList(m.earlierAttempts));
}

// The name's own bytes in hex, where U+FFFD stands for some of them, so
// that a program can still find the file.
std::string nameBytes(const std::string& name)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string bytes;
    for (const char c : name) {
        // Where char is signed, a byte from 0x80 up is negative and would index before the table,
        // hence the cast. The byte 0xD4 gives "d" from its upper four bits and "4" from the lower.
        bytes += hex[static_cast<unsigned char>(c) >> 4];
        bytes += hex[static_cast<unsigned char>(c) & 15];
    }
    return bytes;
}

std::string jsonOf(const FileSummary& s)
{
    std::string out = "{\"file\":" + jsonString(s.file);
    // Added only for a name that is not valid UTF-8; for any other the "file" text already carries
    // its bytes.
    if (!isValidUtf8(s.file))
        out += field("name_bytes", jsonString(nameBytes(s.file)));
    // A file that failed gives null for n, and below for R2, so that a program cannot take a
    // leftover value for a result; the keys themselves stay.
    out += field("header", jsonOf(s.header)) + field("n", s.failure ? "null" : std::to_string(s.n));
    for (const analysis::Quantity q : analysis::allQuantities)
        out += field(analysis::definitionOf(q).key, jsonOf(s.results[analysis::indexOf(q)]));
    out += field("R2", s.failure ? "null" : jsonString(s.R2)) + field("meters", jsonString(s.meters)) +
           field("flags", jsonList(s.flags)) + field("notes", jsonList(s.notes)) +
           field("suspect", jsonList(s.suspect)) + field("excluded", jsonList(s.excluded)) +
           field("error", s.failure ? jsonString(*s.failure) : "null");
    if (s.marking)
        out += jsonOf(*s.marking);
    return out + "}";
}

// One row of CSV or TSV with its line end. The two differ in how a cell is protected: CSV leaves
// the separator in the cell and relies on writtenCell, TSV has no quoting here and replaces what
// would split the row with spaces.
std::string textLine(const std::vector<std::string>& cells, bool csv)
{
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
}

std::vector<std::string> textsOf(const std::vector<SummaryCell>& cells)
{
    std::vector<std::string> texts;
    // One text for each cell in the same order; the number flag is dropped, as a text line has no
    // types.
    texts.reserve(cells.size());
    for (const SummaryCell& cell : cells)
        texts.push_back(cell.text);
    return texts;
}

}  // namespace

std::string summaryTable(const std::vector<FileSummary>& rows, Format format)
{
    std::string out;
    if (format == Format::Html)
        return htmlSummary(rows);
    if (format == Format::Json) {
        out = "[\n";
        // JSON allows no comma after the last element, so the last object gets only the line
        // break. No rows give "[", a line break and "]", still a valid empty array.
        for (std::size_t j = 0; j < rows.size(); ++j)
            out += jsonOf(rows[j]) + (j + 1 < rows.size() ? ",\n" : "\n");
        return out + "]\n";
    }
    const bool csv = format == Format::Csv;
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; without it
    // Cyrillic text may be read in a local code page. It stands once, before the headings.
    if (csv)
        out = "\xEF\xBB\xBF";
    out += textLine(summaryColumns(), csv);
    for (const FileSummary& row : rows)
        out += textLine(textsOf(summaryCells(row)), csv);
    return out;
}

// Builds the sheet from the same cells as the text formats, with types added: dates and numbers
// become numeric cells, the rest text. The widths are matched to the columns by position only, so
// a change in summaryColumns needs the same change in their list.
workbook::Sheet summarySheet(const std::vector<FileSummary>& rows)
{
    using workbook::Cell;
    // Widths in characters, bounded so that the table prints one page wide;
    // the long texts (the file, the meters, the notes, the reasons, the
    // group) wrap within theirs.
    workbook::Sheet sheet{text::say(text::Id::sheetReport), {}, {14, 12, 8,  8,  10, 3,  6,  6,  6,  6,  16,
                                                                 16, 7,  16, 20, 28, 10, 10, 16, 10, 14, 16}};
    sheet.printedTable = true;
    const std::vector<std::string> columns = summaryColumns();
    // Finds the long columns by their heading in the current language, so moving them needs no
    // change here; only the file's column is known by its place.
    const auto wrapped = [&](std::size_t c) {
        using text::Id;
        const std::string& name = columns[c];
        return c == 0 || name == text::say(Id::columnMeters) || name == text::say(Id::columnNotes) ||
               name == text::say(Id::columnIntervals) || name == text::say(Id::columnError) ||
               name == text::say(Id::columnReasons) || name == text::say(Id::columnFromGroup);
    };
    workbook::Row heading;
    for (const std::string& column : columns) {
        // Every heading may wrap, also over a narrow column whose cells do not, since the words
        // are often longer than the values below.
        heading.push_back(Cell::ofHeading(column));
        heading.back().wrapped = true;
    }
    sheet.rows.push_back(heading);
    for (const FileSummary& summary : rows) {
        workbook::Row row;
        for (const SummaryCell& cell : summaryCells(summary)) {
            // Before the push, row.size() is the index of the cell about to be added, so it finds
            // that cell's heading. This needs summaryCells to give no more cells than there are
            // columns.
            const std::optional<HeaderDate> date =
                columns[row.size()] == text::say(text::Id::headerDate) ? readHeaderDate(cell.text).date : std::nullopt;
            // A date that can be read is stored as a day number with a date format, so it sorts
            // and filters as a date; one that cannot stays as the text typed. Cells flagged as
            // numbers are read with the decimal comma.
            row.push_back(date          ? Cell::ofNumber(spreadsheetDay(*date), "yyyy-mm-dd")
                          : cell.number ? workbook::typedNumberCell(cell.text, ',')
                                        : Cell::ofText(cell.text));
            // The cell is in the row by now, so its column is size() - 1. Numbers are left
            // unwrapped in whatever column they stand.
            row.back().wrapped = !cell.number && wrapped(row.size() - 1);
        }
        sheet.rows.push_back(row);
    }
    return sheet;
}

}  // namespace calc::teacher_report
