// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/html_summary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>

#include "calc/analysis/quantities.h"
#include "calc/plot/nice_axis.h"
#include "calc/report/quantity_names.h"
#include "calc/report/report_html.h"
#include "calc/teacher_report/marked_groups.h"
#include "calc/teacher_report/summary_cells.h"
#include "calc/text/text.h"

namespace calc::teacher_report {

namespace {

using report::htmlEscaped;
using text::Id;
using text::say;

// Builds the whole page as one string, with no file access of its own. htmlSummary splits the rows
// with markedGroups, sectionOf writes one group, and chartOf draws one SVG for each quantity
// charted here. A quantity's position in this array is also the index j given to groupCentre and
// centreInWords, so it must keep the order of Marking::standing: E, then r. Headings, cells and
// group names pass through htmlEscaped before they are joined to the markup.
constexpr std::array<analysis::Quantity, 2> charted{analysis::Quantity::E, analysis::Quantity::r};
constexpr double chartWidth = 480;
constexpr double chartHeight = 220;
// The margins hold the writing: tick labels end 4 units left of the plot area, and the title's
// baseline at y=14 lies above the top edge at 22.
constexpr double left = 52;
constexpr double right = 8;
constexpr double top = 22;
constexpr double bottom = 14;

// The page break is asked for only between two neighbouring sections, so the first group does not
// leave a blank page before it. Making thead a header group lets a browser repeat the column
// headings on each printed page of a long table.
const char* const style = R"(@page { size: A4 landscape; margin: 10mm; }
body { font: 10pt sans-serif; margin: 0; }
section.group + section.group { break-before: page; }
h2 { margin: 0 0 2mm; }
p { margin: 0 0 1mm; }
.charts { display: flex; gap: 4mm; margin: 2mm 0; }
.charts svg { width: 50%; height: auto; border: 1px solid #ccc; }
table { border-collapse: collapse; width: 100%; font-size: 7pt; }
thead { display: table-header-group; }
th, td { border: 1px solid #999; padding: 1px 2px; vertical-align: top; text-align: left; }
tr { break-inside: avoid; }
)";

// An SVG coordinate: a point whatever the locale, as SVG reads it (printf
// writes the locale's; the WebAssembly build has no std::to_chars of a
// double with a precision).
std::string number(double x)
{
    std::array<char, 64> text{};
    const int written = std::snprintf(text.data(), text.size(), "%.2f", x);
    std::string out(text.data(), static_cast<std::size_t>(std::max(written, 0)));
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

// The parts one after another: an SVG is many small texts.
void append(std::string& out, std::initializer_list<std::string> parts)
{
    for (const std::string& part : parts)
        out += part;
}

struct Mark {
    double value;
    double low;
    double high;
};

// The chart of one quantity over the works: a mark at each value, a line
// from low to high, the median dashed, ticks by calc/plot's nice axis.
std::string chartOf(analysis::Quantity q, const Works& works, const std::optional<Standing>& centre)
{
    // One entry for each work, empty where the value or its U95 is absent, so a mark's place along
    // the chart still matches the work's row in the table.
    std::vector<std::optional<Mark>> marks;
    // The range starts at the median so that the dashed line falls inside the axis. Without a
    // centre the 0 is only a placeholder: while `any` is false, the first mark replaces it.
    double lo = centre ? centre->median : 0;
    double hi = lo;
    bool any = static_cast<bool>(centre);
    for (const FileSummary* s : works) {
        const QuantityResult& r = s->results[analysis::indexOf(q)];
        if (!r.value || !r.U95) {
            marks.emplace_back();
            continue;
        }
        const Mark m{*r.value, *r.value - *r.U95, *r.value + *r.U95};
        // With a median of 1.50 and a work of 1.47 ± 0.02, the mark runs from 1.45 to 1.49 and the
        // range becomes 1.45 to 1.50.
        lo = any ? std::min(lo, m.low) : m.low;
        hi = any ? std::max(hi, m.high) : m.high;
        any = true;
        marks.emplace_back(m);
    }
    const std::string title = htmlEscaped(report::quantityHeading(q));
    std::string svg = "<svg viewBox='0 0 " + number(chartWidth) + " " + number(chartHeight) +
                      "' role='img' aria-label='" + title + "'><text x='" + number(left) +
                      "' y='14' font-size='12' font-weight='bold'>" + title + "</text>";
    // With neither a median nor a complete mark there is no range to scale, and the chart is left
    // as its title alone.
    const std::optional<plot::Axis> axis = any ? plot::niceAxis(lo, hi, 6) : std::nullopt;
    if (!axis)
        return svg + "</svg>";
    // The axis minimum is paired with the lower edge, 220 - 14 = 206, and the maximum with 22,
    // because y grows downwards in SVG.
    const plot::AxisMap y{axis->min, axis->max, chartHeight - bottom, top};
    for (const double tick : axis->ticks)
        svg += "<line x1='" + number(left) + "' x2='" + number(chartWidth - right) + "' y1='" +
               number(y.toPixel(tick)) + "' y2='" + number(y.toPixel(tick)) + "' stroke='#ddd'/><text x='" +
               number(left - 4) + "' y='" + number(y.toPixel(tick) + 3) + "' font-size='9' text-anchor='end'>" +
               htmlEscaped(plot::tickLabel(tick, *axis, ',')) + "</text>";
    if (centre)
        svg += "<line x1='" + number(left) + "' x2='" + number(chartWidth - right) + "' y1='" +
               number(y.toPixel(centre->median)) + "' y2='" + number(y.toPixel(centre->median)) +
               "' stroke='#c00' stroke-dasharray='4 3'/>";
    // Each work gets an equal slot of the width between the margins: 480 - 52 - 8 = 420, so seven
    // works have slots of 60. The max keeps the divisor above zero.
    const double step = (chartWidth - left - right) / static_cast<double>(std::max<std::size_t>(marks.size(), 1));
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (!marks[k])
            continue;
        // The half puts the mark in the middle of its slot: with seven works the first stands at
        // 52 + 30 = 82, the second at 142.
        const std::string x = number(left + step * (static_cast<double>(k) + 0.5));
        append(svg, {"<line x1='", x, "' x2='", x, "' y1='", number(y.toPixel(marks[k]->low)), "' y2='",
                     number(y.toPixel(marks[k]->high)), "' stroke='#246'/><circle cx='", x, "' cy='",
                     number(y.toPixel(marks[k]->value)), "' r='2.5' fill='#246'/>"});
    }
    return svg + "</svg>";
}

// Needs at least one work, since groupName reads the first. The charts are gathered in a string of
// their own while the sentences on the medians go straight into the section, so both sentences
// come before the pair of charts.
std::string sectionOf(const Works& works)
{
    std::string html = "<section class='group'><h2>" + htmlEscaped(groupName(works)) + "</h2><p>" +
                       htmlEscaped(groupCounts(works)) + "</p>";
    std::string charts = "<div class='charts'>";
    for (std::size_t j = 0; j < charted.size(); ++j) {
        const std::optional<Standing> centre = groupCentre(works, j);
        if (centre)
            html += "<p>" + htmlEscaped(centreInWords(*centre, j)) + "</p>";
        charts += chartOf(charted[j], works, centre);
    }
    html += charts + "</div><table><thead><tr>";
    for (const std::string& column : summaryColumns())
        html += "<th>" + htmlEscaped(column) + "</th>";
    html += "</tr></thead><tbody>";
    // Cells meet their headings by position alone, so summaryCells has to give them in the order
    // of summaryColumns.
    for (const FileSummary* s : works) {
        html += "<tr>";
        for (const SummaryCell& cell : summaryCells(*s))
            html += "<td>" + htmlEscaped(cell.text) + "</td>";
        html += "</tr>";
    }
    return html + "</tbody></table></section>\n";
}

}  // namespace

// Rows without a marking appear nowhere on the page; if no row is marked, the body has no
// sections.
std::string htmlSummary(const std::vector<FileSummary>& rows)
{
    // Every language but English is declared as Russian here.
    const std::string language = text::language() == text::Language::English ? "en" : "ru";
    std::string html = "<!doctype html>\n<html lang='" + language + "'><head><meta charset='utf-8'><title>" +
                       htmlEscaped(say(Id::sheetReport)) + "</title><style>" + style + "</style></head><body>\n";
    for (const Works& works : markedGroups(rows))
        html += sectionOf(works);
    return html + "</body></html>\n";
}

}  // namespace calc::teacher_report
