// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/printed_sections.h"

#include "calc/report/meters_table.h"
#include "calc/report/minus_signs.h"
#include "calc/report/pairs_table.h"
#include "calc/report/reading_rows.h"
#include "calc/report/report_html.h"
#include "calc/report/result_notes_text.h"
#include "calc/report/results_table.h"
#include "calc/report/shortened_cell.h"
#include "calc/text/text.h"

namespace calc::report {

namespace {

using text::Id;

std::string escapedText(Id id)
{
    return htmlEscaped(text::say(id));
}

// The rows of a table from first to last (not included), under its columns.
Table rowsOf(const Table& table, std::size_t first, std::size_t last)
{
    Table part{table.columns, {}};
    part.rows.assign(table.rows.begin() + static_cast<std::ptrdiff_t>(first),
                     table.rows.begin() + static_cast<std::ptrdiff_t>(last));
    return part;
}

// The pairs and the values the student chose of them, one table; more than
// ten pairs side by side in two halves, so that the 21 pairs of seven
// readings take half a page.
std::string pairsBody(const PrintedReportSource& source)
{
    if (source.analysis.pairs.empty())
        return {};
    const Table pairs = withMinusSigns(pairsAndChosenTable(source.analysis, source.controls, source.format), {1, 2});
    const std::size_t count = pairs.rows.size();
    if (count <= 10)
        return tableHtml(pairs);
    const std::size_t half = (count + 1) / 2;
    return R"(<table cellspacing="0" cellpadding="0"><tr><td>)" + tableHtml(rowsOf(pairs, 0, half)) +
           R"(</td><td width="12"></td><td>)" + tableHtml(rowsOf(pairs, half, count)) + "</td></tr></table>";
}

// Some of a table's columns, of the rows that have every column.
Table columnsOf(const Table& table, const std::vector<std::size_t>& columns)
{
    Table part;
    for (const std::size_t c : columns)
        part.columns.push_back(table.columns[c]);
    for (const std::vector<std::string>& row : table.rows) {
        if (row.size() < table.columns.size())
            continue;
        std::vector<std::string> cells;
        for (const std::size_t c : columns)
            if (c < row.size())
                cells.push_back(row[c]);
        part.rows.push_back(cells);
    }
    return part;
}

std::string resultsBody(const PrintedReportSource& source)
{
    if (source.analysis.status != analysis::Status::Ok)
        return "<p>" + escapedText(Id::reportNoLine) + "</p>";
    // The results, then their budget beside the names: as one table its nine
    // columns would not fit the page's width.
    const Table results = resultsTable(source.analysis, source.monteCarlo, source.format);
    std::string html = tableHtml(withMinusSigns(columnsOf(results, {0, 1, 2}))) + "<br>" +
                       tableHtml(withMinusSigns(columnsOf(results, {0, 3, 4, 5, 6, 7, 8})));
    // R² and the count of points as a line of their own under them.
    std::string fit;
    for (const std::vector<std::string>& row : results.rows)
        if (row.size() == 2)
            fit += (fit.empty() ? "" : "; ") + htmlEscaped(row[0] + ": " + withMinusSigns(row[1]));
    std::string lines = fit;
    for (const std::string& line : resultNoteLines(source.analysis, source.monteCarlo, source.format))
        lines += "<br>" + htmlEscaped(withMinusSigns(line));
    return html + "<p>" + lines + "</p>";
}

// The title, and whose report it is: the date of the measurement, today's
// where none was typed.
std::string titleBody(const PrintedReportSource& source)
{
    return "<h1>" + escapedText(Id::reportTitle) + "</h1>" + tableHtml(headerTable(dated(source.header)));
}

// What "Далее" computed from the values chosen, as the main window holds
// it: the averages and the short-circuit current a row each, the
// efficiencies of the measurements in one.
std::string averagesBody(const Controls& form)
{
    Table table{{text::say(Id::columnQuantity), text::say(Id::columnValue)}, {}};
    const struct {
        ControlId id;
        Id name;
    } singles[] = {{averageEmfField(), Id::reportAverageEmf},
                   {averageResistanceField(), Id::reportAverageResistance},
                   {shortCircuitField(), Id::reportShortCircuit}};
    for (const auto& single : singles) {
        const std::string& typed = form.text(single.id);
        if (!typed.empty())
            table.rows.push_back({text::say(single.name), shortenedCell(typed)});
    }
    std::string efficiencies;
    for (int k = 1; k <= maxRows; ++k) {
        const std::string& typed = form.text(efficiencyField(k));
        if (!typed.empty())
            efficiencies += (efficiencies.empty() ? "" : "; ") + std::to_string(k) + ": " + shortenedCell(typed);
    }
    if (!efficiencies.empty())
        table.rows.push_back({text::say(Id::reportEfficiency), efficiencies});
    return tableHtml(table, TableWidth::NamesAndValues);
}

}  // namespace

std::vector<PrintedSection> printedSections(const PrintedReportSource& source)
{
    const analysis::Analysis& analysis = source.analysis;
    std::vector<PrintedSection> sections{
        {std::string(), titleBody(source)},
        {text::say(Id::sectionReadings),
         // The residual and t are the program's numbers; U and I as typed.
         tableHtml(withMinusSigns(readingsReportTable(analysis, source.controls, source.format), {3, 4}))},
        {text::say(Id::sectionMeters),
         tableHtml(metersTable(source.meters, analysis.voltmeterCheck, analysis.ammeterCheck, source.format))},
        {text::say(Id::sectionResults), resultsBody(source)},
        {text::say(Id::sectionPlot), std::string(), true},
        {text::say(Id::sectionPairs), pairsBody(source)},
        {text::say(Id::sectionChosen), averagesBody(source.controls)},
        {text::say(Id::sectionMethod),
         // In the small print of a method: the report stays two pages.
         R"(<p style="font-size: 7.5pt">)" + subscripted(unitsJoined(escapedText(Id::reportMethod))) + "</p>"},
    };
    std::erase_if(sections, [](const PrintedSection& s) { return s.body.empty() && !s.plot; });
    return sections;
}

std::string whoseReport(const ReportHeader& header)
{
    std::string whose;
    for (const std::string* part : {&header.student, &header.group})
        if (!part->empty())
            whose += (whose.empty() ? "" : ", ") + shortenedCell(*part);
    return whose;
}

}  // namespace calc::report
