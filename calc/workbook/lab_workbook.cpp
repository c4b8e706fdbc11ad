// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/workbook/lab_workbook.h"

#include <algorithm>
#include <string>

#include "calc/number_text.h"
#include "calc/readings_file/recorded_resolution.h"
#include "calc/readings_file/spreadsheet_cell.h"
#include "calc/report/meter_kinds.h"
#include "calc/report/pairs_table.h"
#include "calc/report/result_parts.h"
#include "calc/report/results_table.h"
#include "calc/text/text.h"
#include "calc/workbook/typed_number.h"

namespace calc::workbook {

namespace {

using text::Id;
using text::say;

// Makes one row of heading cells, in the order of the names. The fixed column titles and those
// taken from a report table both pass through here.
Row headings(const std::vector<std::string>& names)
{
    Row row;
    for (const std::string& name : names)
        row.push_back(Cell::ofHeading(name));
    return row;
}

// One row per entry, the name as a heading and the value beside it. The values are written as
// texts, so a group made only of digits keeps its leading zeros. An empty value still gets its
// row.
void addHeader(Sheet& sheet, const report::ReportHeader& header)
{
    // The pointers refer to the caller's header, which may be a temporary: it lives until the call
    // ends, and the cells copy the strings.
    const std::pair<Id, const std::string*> whose[] = {{Id::headerStudent, &header.student},
                                                       {Id::headerGroup, &header.group},
                                                       {Id::headerWork, &header.work},
                                                       {Id::headerDate, &header.date}};
    for (const auto& [name, value] : whose)
        sheet.rows.push_back({Cell::ofHeading(say(name)), Cell::ofText(*value)});
}

// One row per meter. What the last column holds depends on the kind of meter, which is why its
// title names both a range and digits. An entry that is not a plain decimal with this separator
// stays as typed.
void addMeters(Sheet& sheet, const analysis::MeterEntries& meters, char separator)
{
    sheet.rows.push_back(
        headings({say(Id::fileMeter), say(Id::fileKind), say(Id::fileAccuracy), say(Id::fileRangeOrDigits)}));
    const std::pair<Id, const analysis::MeterEntry*> both[] = {{Id::fileVoltmeter, &meters.voltmeter},
                                                               {Id::fileAmmeter, &meters.ammeter}};
    for (const auto& [name, meter] : both) {
        const auto [first, second] = meter->fields();
        sheet.rows.push_back({Cell::ofText(say(name)), Cell::ofText(say(report::wordsOf(meter->kind()).fileWord)),
                              typedNumberCell(first, separator), typedNumberCell(second, separator)});
    }
}

// The resolution of a reading as typed, as a number cell.
Cell resolutionOf(const std::string& reading)
{
    // The reading is brought to a decimal comma first, and the result is parsed with a comma too.
    // The two must agree whatever separator the format uses, or a resolution with decimals would
    // stay a text.
    return typedNumberCell(readings_file::resolutionCell(readings_file::withDecimalSeparator(reading, ',')), ',');
}

// Each row of the count as typed; one that does not read says so where
// the others say whether they are in the fit.
void addReadings(Sheet& sheet, const LabWorkbookContent& content)
{
    const char separator = content.format.decimalSeparator;
    sheet.rows.push_back(headings({say(Id::columnNumber), say(Id::fileVoltage), say(Id::fileCurrent),
                                   say(Id::fileResolutionU), say(Id::fileResolutionI), say(Id::fileInFit)}));
    // A count that does not parse shows all maxRows rows, so no typed reading is left out. The
    // clamp keeps k within the window's rows; a count of 0 leaves the headings alone.
    const int count = std::clamp(TryParseCount(content.form.text(countField())).value_or(maxRows), 0, maxRows);
    for (int k = 1; k <= count; ++k) {
        const std::string U = content.form.text(voltageField(k));
        const std::string I = content.form.text(currentField(k));
        const auto& readings = content.analysis.readings;
        // Looked up by row number, not by position: a row that did not read has no entry, so later
        // entries stand earlier in the list than their rows.
        const auto found = std::find_if(readings.begin(), readings.end(),
                                        [k](const analysis::ReadingResult& r) { return r.row == k; });
        // The missing entry must be tested first, since only a found one can be asked whether it
        // is included.
        const Id inFit = found == readings.end() ? Id::readingUnreadable : found->included ? Id::fileYes : Id::fileNo;
        sheet.rows.push_back({Cell::ofNumber(k, "0"), typedNumberCell(U, separator), typedNumberCell(I, separator),
                              resolutionOf(U), resolutionOf(I), Cell::ofText(say(inFit))});
    }
}

// Three blocks under one another, with an empty row between them. The six widths serve the
// readings, the widest block; the blocks above share the same columns.
Sheet workSheet(const LabWorkbookContent& content)
{
    Sheet sheet{say(Id::sheetWork), {}, {14, 16, 16, 18, 12, 12}};
    addHeader(sheet, report::dated(content.header));
    sheet.rows.emplace_back();
    addMeters(sheet, content.meters, content.format.decimalSeparator);
    sheet.rows.emplace_back();
    addReadings(sheet, content);
    return sheet;
}

// The result rows: the quantity, its text, then its value and U95 as
// numbers (the halves as a text where they differ), then the rest of the
// row's cells; R² and the count of points as they are.
void addResults(Sheet& sheet, const LabWorkbookContent& content)
{
    const char separator = content.format.decimalSeparator;
    std::vector<std::string> columns = report::resultColumns();
    // The report's titles may hold line breaks; here each becomes a space, so a title stays on one
    // line.
    for (std::string& column : columns)
        std::replace(column.begin(), column.end(), '\n', ' ');
    // The report's second column becomes three here: the result's text, its value and its U95. Its
    // title columns[1] is therefore skipped, and the remaining titles continue from index 2.
    Row heading = headings({columns[0], say(Id::columnResult), say(Id::columnValue), "U95"});
    for (std::size_t c = 2; c < columns.size(); ++c)
        heading.push_back(Cell::ofHeading(columns[c]));
    sheet.rows.push_back(heading);
    for (const report::ResultRow& result : report::resultRows(content.analysis, content.monteCarlo, content.format)) {
        Row row{Cell::ofText(result.quantity)};
        // A row with a single cell has no value and uncertainty to split, so the cell goes
        // straight under the result column.
        if (result.cells.size() < 2) {
            for (const std::string& cell : result.cells)
                row.push_back(typedNumberCell(cell, separator));
            sheet.rows.push_back(row);
            continue;
        }
        // A part that comes back empty becomes an empty cell, which still takes its place and
        // keeps the cells after it under their titles.
        const report::ResultParts parts = report::resultParts(result.cells[0]);
        row.insert(row.end(), {Cell::ofText(result.cells[0]), typedNumberCell(parts.value, separator),
                               typedNumberCell(parts.uncertainty, separator)});
        // Starts at 1 because cells[0] is already written. With the two added columns, cells[1]
        // lands in the sheet's fifth column, under columns[2].
        for (std::size_t c = 1; c < result.cells.size(); ++c)
            row.push_back(typedNumberCell(result.cells[c], separator));
        sheet.rows.push_back(row);
    }
}

// What "Далее" computed, as the main window holds it.
void addAverages(Sheet& sheet, const LabWorkbookContent& content)
{
    const char separator = content.format.decimalSeparator;
    const std::pair<Id, ControlId> singles[] = {{Id::reportAverageEmf, averageEmfField()},
                                                {Id::reportAverageResistance, averageResistanceField()},
                                                {Id::reportShortCircuit, shortCircuitField()}};
    for (const auto& [name, field] : singles)
        sheet.rows.push_back({Cell::ofText(say(name)), typedNumberCell(content.form.text(field), separator)});
    Row efficiencies{Cell::ofText(say(Id::reportEfficiency))};
    // Goes through every row of the window, not just the count. Empty fields give empty cells, so
    // the efficiency of row k stays in column k + 1.
    for (int k = 1; k <= maxRows; ++k)
        efficiencies.push_back(typedNumberCell(content.form.text(efficiencyField(k)), separator));
    sheet.rows.push_back(efficiencies);
}

// Without a fitted line one sentence stands in place of the results. The averages are added in
// both cases, because they come from the window's fields and not from the analysis.
Sheet resultsSheet(const LabWorkbookContent& content)
{
    Sheet sheet{say(Id::sheetResults), {}, {26, 20, 12, 12, 22, 10, 12, 12, 10, 10, 12}};
    if (content.analysis.status == analysis::Status::Ok)
        addResults(sheet, content);
    else
        sheet.rows.push_back({Cell::ofText(say(Id::reportNoLine))});
    sheet.rows.emplace_back();
    addAverages(sheet, content);
    return sheet;
}

Sheet pairsSheet(const LabWorkbookContent& content)
{
    Sheet sheet{say(Id::sheetPairs), {}, {8, 12, 12, 16, 16}};
    const report::Table pairs = report::pairsAndChosenTable(content.analysis, content.form, content.format);
    sheet.rows.push_back(headings(pairs.columns));
    for (const std::vector<std::string>& cells : pairs.rows) {
        // The first cell names the row and stays a text even if it looks like a number. It is read
        // unchecked, so a row of the table must have at least one cell.
        Row row{Cell::ofText(cells[0])};
        for (std::size_t c = 1; c < cells.size(); ++c)
            row.push_back(typedNumberCell(cells[c], content.format.decimalSeparator));
        sheet.rows.push_back(row);
    }
    return sheet;
}

}  // namespace

// Builds the sheets in the order they appear in the workbook. The cells own their texts, so the
// result does not depend on the content, whose form, analysis and Monte Carlo are references and
// must live until this returns.
std::vector<Sheet> labWorkbook(const LabWorkbookContent& content)
{
    return {workSheet(content), resultsSheet(content), pairsSheet(content)};
}

}  // namespace calc::workbook
