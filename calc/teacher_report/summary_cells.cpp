// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/summary_cells.h"
#include "calc/text/text.h"

#include <algorithm>
#include <cstdlib>

#include "calc/report/quantity_names.h"
#include "calc/report/result_parts.h"
#include "calc/teacher_report/marking_words.h"
#include "calc/utf8.h"

namespace calc::teacher_report {

namespace {

// Lays a report's files out as table rows: one function gives the headings, the other a file's
// cells. Both walk the quantities twice, first those whose uncertainty has a heading and then the
// rest, so a cell's position alone ties it to its heading. A column added to one therefore has to
// be added at the same place in the other. The small helpers turn lists and uncertainty texts into
// the text of a single cell.
std::string rowList(const std::vector<int>& rows)
{
    std::string out;
    for (std::size_t j = 0; j < rows.size(); ++j)
        out += (j > 0 ? " " : "") + std::to_string(rows[j]);
    return out;
}

std::string joined(const std::vector<std::string>& notes)
{
    std::string out;
    // The separator goes before each note but the first, so one note stands bare and no notes give
    // an empty cell.
    for (std::size_t j = 0; j < notes.size(); ++j)
        out += (j > 0 ? "; " : "") + notes[j];
    return out;
}

// The uncertainty a column of numbers can hold: U95, or the larger half of
// an interval that is not symmetric ("+0,017 −0,016" gives "0,017"), so
// that the interval it stands for holds the one shown; the text itself is
// in the notes.
std::string largerHalf(const std::string& uncertainty)
{
    // The minus here is U+2212, several bytes in UTF-8, so the text after it is reached by
    // minus.size() and not by a count of characters.
    const std::string minus = " −";
    const std::size_t at = uncertainty.find(minus);
    // A text that does not begin with "+", an empty one included, is taken as a symmetric U95 and
    // returned whole.
    if (uncertainty.rfind('+', 0) != 0 || at == std::string::npos)
        return uncertainty;
    // In "+0,017 −0,016" the minus is found at 6, so substr(1, 5) gives "0,017" and the rest after
    // the minus is "0,016".
    const std::string upper = uncertainty.substr(1, at - 1);
    const std::string lower = uncertainty.substr(at + minus.size());
    // Works on its own copy: strtod gets a decimal point, while the half returned keeps the comma
    // it was written with.
    const auto number = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', '.');
        return std::strtod(text.c_str(), nullptr);
    };
    return number(lower) > number(upper) ? lower : upper;
}

}  // namespace

std::vector<std::string> summaryColumns()
{
    using text::Id;
    using text::say;
    std::vector<std::string> columns = {say(Id::columnFile), say(Id::headerStudent), say(Id::headerGroup),
                                        say(Id::headerWork), say(Id::headerDate),    "n"};
    // Those given as two numbers first, then those given as texts.
    for (const bool asNumbers : {true, false})
        for (const analysis::Quantity q : analysis::allQuantities)
            if (const std::optional<std::string> u = report::uncertaintyHeading(q); u.has_value() == asNumbers) {
                columns.push_back(report::quantityHeading(q));
                if (u)
                    columns.push_back(*u);
            }
    columns.insert(columns.end(), {"R²", say(Id::columnIntervals), say(Id::columnMeters), say(Id::columnNotes),
                                   say(Id::columnSuspect), say(Id::columnLeftOut), say(Id::columnError),
                                   say(Id::columnVerdict), say(Id::columnReasons), say(Id::columnFromGroup)});
    return columns;
}

std::vector<SummaryCell> summaryCells(const FileSummary& s)
{
    const report::ReportHeader& h = s.header;
    // The group is shown in the spelling chosen for the whole group once the row is marked, and as
    // the header has it before that.
    std::vector<SummaryCell> cells = {{withReplacementCharacters(s.file)},
                                      {h.student},
                                      {s.marking ? s.marking->group : h.group},
                                      {h.work},
                                      {h.date},
                                      {s.failure ? std::string() : std::to_string(s.n), true}};
    std::vector<std::string> notes;
    std::vector<std::string> intervals;
    for (const analysis::Quantity q : analysis::allQuantities) {
        if (!report::uncertaintyHeading(q))
            continue;
        const std::string& text = s.results[analysis::indexOf(q)].text;
        const report::ResultParts parts = report::resultParts(text);
        cells.push_back({s.failure ? std::string() : parts.value, true});
        cells.push_back({largerHalf(parts.uncertainty), true});
        // Several quantities may share the one intervals cell, so each text is put under its
        // quantity's heading.
        if (!parts.symmetric && !parts.uncertainty.empty())
            intervals.push_back(report::quantityHeading(q) + ": " + text);
    }
    notes.insert(notes.end(), s.notes.begin(), s.notes.end());
    if (s.marking && !s.marking->earlierAttempts.empty())
        notes.push_back(
            text::say(text::message(text::Id::noteEarlierAttempts, {fileNames(s.marking->earlierAttempts)})));
    // The second walk, for quantities without an uncertainty column; it must follow the first, as
    // in summaryColumns.
    for (const analysis::Quantity q : analysis::allQuantities)
        if (!report::uncertaintyHeading(q))
            cells.push_back({s.failure ? std::string() : s.results[analysis::indexOf(q)].text});
    cells.push_back({s.failure ? std::string() : s.R2, true});
    cells.push_back({joined(intervals)});
    cells.insert(cells.end(),
                 {{s.meters}, {joined(notes)}, {rowList(s.suspect)}, {rowList(s.excluded)}, {s.failure.value_or("")}});
    // An unmarked row still gets three empty cells, which keeps it as long as the headings.
    if (s.marking)
        cells.insert(
            cells.end(),
            {{verdictInWords(s.marking->verdict)}, {reasonsInWords(*s.marking)}, {standingInWords(*s.marking)}});
    else
        cells.insert(cells.end(), {{}, {}, {}});
    return cells;
}

}  // namespace calc::teacher_report
