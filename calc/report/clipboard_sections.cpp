// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/clipboard_sections.h"

#include "calc/report/meters_table.h"
#include "calc/report/readings_table.h"
#include "calc/report/result_notes_text.h"
#include "calc/report/results_table.h"
#include "calc/text/text.h"

namespace calc::report {

// Collects the clipboard content as a list of titled tables, in the order they are pushed. What
// was typed comes from the form and the meter entries, what was computed from the analysis and the
// optional Monte Carlo result.
std::vector<Section> clipboardSections(const ReportHeader& header, const Controls& form,
                                       const analysis::MeterEntries& meters, const analysis::Analysis& analysis,
                                       const std::optional<analysis::LineMonteCarlo>& monteCarlo,
                                       const NumberFormat& format)
{
    using text::Id;
    std::vector<Section> sections;
    // An empty header adds no section at all; the four sections below are added in every case.
    if (const Table table = headerTable(header); !table.rows.empty())
        sections.push_back({"", table});
    sections.push_back({text::say(Id::sectionReadings), readingsTable(form, analysis.measurements)});
    sections.push_back(
        {text::say(Id::sectionMeters), metersTable(meters, analysis.voltmeterCheck, analysis.ammeterCheck, format)});
    sections.push_back({text::say(Id::sectionResults), resultsTable(analysis, monteCarlo, format), true});
    // The notes have no title of their own and come straight after the results they explain.
    sections.push_back({"", linesTable(resultNoteLines(analysis, monteCarlo, format)), true});
    return sections;
}

}  // namespace calc::report
