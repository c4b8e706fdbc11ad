// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/group_sheets.h"

#include <algorithm>
#include <string>

#include "calc/analysis/quantities.h"
#include "calc/report/quantity_names.h"
#include "calc/report/result_parts.h"
#include "calc/teacher_report/marked_groups.h"
#include "calc/teacher_report/marking_words.h"
#include "calc/teacher_report/verdict.h"
#include "calc/text/text.h"
#include "calc/workbook/typed_number.h"

namespace calc::teacher_report {

namespace {

using text::Id;
using text::say;
using workbook::Cell;

// Builds a worksheet with two charts for each group of marked works. groupSheets goes through the
// groups in the order markedGroups gives them, has sheetName make a name not yet used, and passes
// it to sheetOf, which lays out the rows. The list of taken names is carried from sheet to sheet.
// The charts point at cells by index, so the row and column constants here must change together
// with the order in which sheetOf and addQuantity add cells.
constexpr std::array<analysis::Quantity, 2> charted{analysis::Quantity::E, analysis::Quantity::r};
// Counted from 0: the title is row 0, the centres row 1, an empty row 2, then the heading.
constexpr std::size_t headingRow = 3;
constexpr std::size_t columnsBefore = 3;  // студент, файл, оценка

// A sheet's name as a spreadsheet takes it: at most 31 characters, none
// of []:*?/\, and not one of the names before (whatever their case).
std::string sheetName(const std::string& group, std::vector<std::u32string>& taken)
{
    std::string name = group;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return std::string_view("[]:*?/\\").find(c) != std::string_view::npos; },
        '_');
    std::string cut;
    std::size_t characters = 0;
    for (const char c : name) {
        // In UTF-8 a byte of the form 10xxxxxx continues a character, so only the others are
        // counted and the cut never splits a letter.
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        // Stopping at 28 characters leaves three for a suffix: 28 and " 99" make 31.
        if (starts && ++characters > 28)
            break;
        cut += c;
    }
    std::string unique = cut;
    // Names are compared by their keys. If "10A" is taken the next is "10A 2", then "10A 3"; the
    // number is added to the cut name, so suffixes do not pile up.
    for (int k = 2; std::find(taken.begin(), taken.end(), groupKey(unique)) != taken.end(); ++k)
        unique = cut + " " + std::to_string(k);
    taken.push_back(groupKey(unique));
    return unique;
}

// A quantity's value and the ends of value ± U95 as numbers showing the
// value's digits; empty where it has no plain value.
void addQuantity(workbook::Row& row, const QuantityResult& result)
{
    const report::ResultParts parts = report::resultParts(result.text);
    const Cell value = workbook::typedNumberCell(parts.value, ',');
    // Both ways out add exactly three cells, or the next quantity would slide out from under its
    // heading.
    if (value.kind != Cell::Kind::Number || !result.U95) {
        row.insert(row.end(), {Cell::ofText(result.text), {}, {}});
        return;
    }
    row.push_back(value);
    // The ends are taken from the rounded value in the cell, not from result.value: 4,5 with a U95
    // of 0.3 gives 4.2 and 4.8, in the value's own format.
    row.push_back(Cell::ofNumber(value.number - *result.U95, value.format));
    row.push_back(Cell::ofNumber(value.number + *result.U95, value.format));
}

workbook::Sheet sheetOf(const std::string& name, const Works& works)
{
    // Nine widths: three columns before the quantities and three for each of the two.
    workbook::Sheet sheet{name, {}, {24, 18, 12, 9, 12, 12, 9, 12, 12}};
    sheet.printedTable = true;
    sheet.headingRow = headingRow;
    sheet.rows.push_back({Cell::ofHeading(name), Cell::ofText(groupCounts(works))});
    workbook::Row centre;
    for (std::size_t j = 0; j < charted.size(); ++j)
        if (const std::optional<Standing> standing = groupCentre(works, j))
            centre.push_back(Cell::ofText(centreInWords(*standing, j)));
    // Added even when no quantity has a centre, since the heading must stay at headingRow.
    sheet.rows.push_back(centre);
    sheet.rows.emplace_back();
    workbook::Row heading{Cell::ofHeading(say(Id::headerStudent)), Cell::ofHeading(say(Id::columnFile)),
                          Cell::ofHeading(say(Id::columnVerdict))};
    for (const analysis::Quantity q : charted) {
        const std::string name = report::quantityHeading(q);
        heading.insert(heading.end(),
                       {Cell::ofHeading(name), Cell::ofHeading(name + " − U95"), Cell::ofHeading(name + " + U95")});
    }
    sheet.rows.push_back(heading);
    for (const FileSummary* s : works) {
        // For a path without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the
        // whole name.
        const std::string file = s->file.substr(s->file.rfind('/') + 1);
        // A work without a student's name is labelled by its file. Each work must already have its
        // marking, which is read here without a test.
        workbook::Row row{Cell::ofText(s->header.student.empty() ? file : s->header.student), Cell::ofText(file),
                          Cell::ofText(verdictInWords(s->marking->verdict))};
        for (const analysis::Quantity q : charted)
            addQuantity(row, s->results[analysis::indexOf(q)]);
        sheet.rows.push_back(row);
    }
    // Both rows are inclusive: five works take rows 4 to 8.
    const std::size_t firstRow = headingRow + 1;
    const std::size_t lastRow = headingRow + works.size();
    for (std::size_t j = 0; j < charted.size(); ++j) {
        // The value is in column 3 for E and 6 for r, with the low end one column to its right and
        // the high end two.
        const std::size_t value = columnsBefore + 3 * j;
        sheet.charts.push_back({report::quantityHeading(charted[j]), firstRow, lastRow, 0, value + 1, value, value + 2,
                                lastRow + 2, 8 * j});
    }
    return sheet;
}

}  // namespace

std::vector<workbook::Sheet> groupSheets(const std::vector<FileSummary>& rows)
{
    // The report sheet's own name counts as taken from the start, so a group of that name gets a
    // number.
    std::vector<std::u32string> taken{groupKey(say(Id::sheetReport))};
    std::vector<workbook::Sheet> sheets;
    for (const Works& works : markedGroups(rows))
        sheets.push_back(sheetOf(sheetName(groupName(works), taken), works));
    return sheets;
}

}  // namespace calc::teacher_report
