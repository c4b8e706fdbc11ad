// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/result_notes_text.h"
#include "calc/text/text.h"

#include "calc/analysis/rounded_result.h"
#include "calc/report/grouped_digits.h"

namespace calc::report {

// Turns the outcome of a fit into the text lines shown under its results. resultNoteLines fixes
// their order: correlation, legend, notes, then suspect readings. It passes each note and flag to
// the two switches here, which pick a message by Id and let text::say word it, so no wording is
// kept in this code.
std::string flagInWords(analysis::Implausible flag)
{
    using analysis::Implausible;
    using text::Id;
    switch (flag) {
    case Implausible::CurrentHigh: return text::say(Id::flagCurrentHigh);
    case Implausible::RTiny: return text::say(Id::flagResistanceTiny);
    case Implausible::Negative: return text::say(Id::flagNegative);
    case Implausible::EBelowMax: return text::say(Id::flagEmfBelowLargest);
    case Implausible::RAtMostZero: return text::say(Id::flagResistanceAtMostZero);
    case Implausible::Swapped: return text::say(Id::flagSwapped);
    }
    // Reached only by a value that is none of the enumerators above; the caller then gets an empty
    // string.
    return {};
}

std::string noteInWords(analysis::ResultNote note, std::size_t trials)
{
    using analysis::ResultNote;
    using text::Id;
    switch (note) {
    case ResultNote::TwoReadings: return text::say(Id::noteTwoReadings);
    case ResultNote::OneDegree: return text::say(Id::noteOneDegree);
    // The one note that uses `trials`; the others ignore it.
    case ResultNote::MonteCarloUnsettled:
        return text::say(text::message(Id::noteMonteCarloUnsettled, {groupedDigits(trials)}));
    case ResultNote::ResistanceNotPositive: return text::say(Id::noteResistanceNotPositive);
    }
    return {};
}

std::vector<std::string> resultNoteLines(const analysis::Analysis& analysis,
                                         const std::optional<analysis::LineMonteCarlo>& monteCarlo,
                                         const NumberFormat& format)
{
    std::vector<std::string> lines;
    if (analysis.status != analysis::Status::Ok)
        return lines;
    // Without a correlation the line is left out and the legend comes first. Place -2 keeps
    // hundredths, so 0.4378 is shown as 0,44 with a decimal comma.
    if (const std::optional<Extended> rho = analysis::correlationOfEr(analysis))
        lines.push_back(text::say(
            text::message(text::Id::correlationEr,
                          {analysis::roundedAtPlace(static_cast<double>(*rho), -2, format.decimalSeparator)})));
    lines.push_back(text::say(text::Id::resultsLegend));
    for (const analysis::ResultNote note : analysis::resultNotes(analysis, monteCarlo))
        lines.push_back(noteInWords(note, monteCarlo ? monteCarlo->trials : 0));
    for (const analysis::Implausible flag : analysis::implausibleReadings(analysis))
        lines.push_back(flagInWords(flag));
    return lines;
}

}  // namespace calc::report
