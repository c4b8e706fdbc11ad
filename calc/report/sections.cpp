// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/sections.h"

#include <algorithm>

#include "calc/report/minus_signs.h"
#include "calc/report/report_html.h"

namespace calc::report {

namespace {

// Writes a list of titled tables in two clipboard forms, tab-separated text and HTML. Both take
// the sections in order and leave out a title that is empty and a heading row without any text.
// They differ in how they protect a cell: the text form replaces tabs and line breaks by spaces,
// while the HTML form escapes markup. Only the HTML form changes the minus signs of computed
// tables; the text form keeps their characters as given.
bool hasHeading(const Table& table)
{
    return std::any_of(table.columns.begin(), table.columns.end(), [](const std::string& c) { return !c.empty(); });
}

// Tabs and line breaks inside a cell would break its row apart.
std::string oneCell(const std::string& text)
{
    std::string out = text;
    // Replaces one character by one, so the length stays the same and "\r\n" becomes two spaces.
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

std::string tabbed(const std::vector<std::string>& cells)
{
    std::string line;
    // The tab goes before each cell but the first, so a line has no tab at its end. An empty cell
    // still gets its tab, which keeps the later ones in their columns.
    for (std::size_t c = 0; c < cells.size(); ++c)
        line += (c > 0 ? "\t" : "") + oneCell(cells[c]);
    return line + '\n';
}

}  // namespace

std::string tabSeparated(const std::vector<Section>& sections)
{
    std::string out;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        // Written before each section but the first, so the text doesn't end in a blank line.
        if (s > 0)
            out += '\n';
        if (!sections[s].title.empty())
            out += oneCell(sections[s].title) + '\n';
        if (hasHeading(sections[s].table))
            out += tabbed(sections[s].table.columns);
        for (const auto& row : sections[s].table.rows)
            out += tabbed(row);
    }
    return out;
}

std::string html(const std::vector<Section>& given)
{
    std::string out;
    // Taken by copy, since the table may be replaced below and the caller's sections must stay as
    // they are.
    for (Section section : given) {
        // Comes before the cells are escaped and written. Texts as typed are passed over, so a
        // hyphen in them stays a hyphen.
        if (section.computed)
            section.table = withMinusSigns(section.table);
        if (!section.title.empty())
            out += "<h3>" + htmlEscaped(section.title) + "</h3>\n";
        // The table is written even where it has neither headings nor rows, unlike tableHtml,
        // which returns an empty text for a table without rows.
        out += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n";
        if (hasHeading(section.table)) {
            out += "<tr>";
            for (const std::string& column : section.table.columns)
                out += "<th>" + htmlEscaped(column) + "</th>";
            out += "</tr>\n";
        }
        for (const auto& row : section.table.rows) {
            out += "<tr>";
            for (const std::string& cell : row)
                out += "<td>" + htmlEscaped(cell) + "</td>";
            out += "</tr>\n";
        }
        out += "</table>\n";
    }
    return out;
}

}  // namespace calc::report
