// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/file_summary.h"
#include "calc/text/text.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <variant>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/analysis/plausibility.h"
#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"
#include "calc/files/whole_file.h"
#include "calc/lab_work/headless_window.h"
#include "calc/lab_work/lab_work.h"
#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/unreadable_reading.h"
#include "calc/report/meter_reason.h"
#include "calc/report/no_line_reason.h"
#include "calc/report/result_notes_text.h"
#include "calc/report/result_numbers.h"
#include "calc/report/result_text.h"
#include "calc/teacher_report/header_date.h"
#include "calc/teacher_report/look_alike_letters.h"
#include "calc/teacher_report/merged_warnings.h"

namespace calc::teacher_report {

namespace {

namespace file = readings_file;
// Turns one readings file into a row of the teacher's report, with numbers written with a decimal
// comma. summarizeFile reads the bytes, parses them, checks that each reading can be read, and
// only then lets a LabWork analyse them. The summary is filled step by step, and a step that fails
// sets `failure` and returns at once, so what was gathered before stays in the row. The results
// themselves come last, through addResults, and only when the analysis found a line.
constexpr NumberFormat comma{','};

QuantityResult resultOf(const analysis::Analysis& a, analysis::Quantity q,
                        const std::optional<analysis::MonteCarloQuantity>& mc)
{
    QuantityResult result;
    // With no estimate the text stays "—" and the numbers stay unset.
    if (!a.estimate(q))
        return result;
    const report::ResultNumbers numbers = report::resultNumbers(a, q, mc);
    result.value = numbers.value;
    result.U95 = numbers.U95;
    result.low = numbers.low;
    result.high = numbers.high;
    result.text = report::shownValue(a, q, comma);
    // The Monte Carlo text replaces the plain one only where resultText gives one; otherwise the
    // shown value stands.
    if (mc)
        if (const std::optional<std::string> text = report::resultText(a, q, *mc, comma))
            result.text = *text;
    return result;
}

// "вольтметр: учтён; амперметр: не задан", with why a meter did not count.
std::string metersInWords(const analysis::Analysis& a)
{
    using text::Id;
    using text::say;
    const auto one = [](Id name, const analysis::MeterCheck& check, Id unit) {
        std::string state = say(check.state == analysis::MeterState::Ok    ? Id::meterCounted
                                : check.state == analysis::MeterState::Bad ? Id::meterNotCounted
                                                                           : Id::meterUnset);
        // The reason is wrapped around the state's own words, so the state must be chosen first.
        if (const std::optional<std::string> why = report::meterReason(check, say(unit).c_str(), comma))
            state = say(text::message(Id::meterStateWhy, {state, *why}));
        return say(name) + ": " + state;
    };
    return one(Id::voltmeter, a.voltmeterCheck, Id::volt) + "; " + one(Id::ammeter, a.ammeterCheck, Id::ampere);
}

void addResults(FileSummary& summary, const analysis::Analysis& a, const MonteCarloLimits& limits)
{
    // One simulation serves all the quantities and the notes, so they agree with each other. It
    // may be absent: each quantity then gets no Monte Carlo part, and the notes get 0 trials.
    const std::optional<analysis::LineMonteCarlo> mc = analysis::lineMonteCarlo(a, limits.maxTrials, limits.block);
    summary.n = a.fitted.n();
    for (const analysis::Quantity q : analysis::allQuantities)
        summary.results[analysis::indexOf(q)] = resultOf(a, q, mc ? mc->of(q) : std::nullopt);
    // R² may be missing or may not fit a double; either way a dash is shown.
    const std::optional<double> R2 = a.R2 ? tryStoreDouble(*a.R2) : std::nullopt;
    summary.R2 = R2 ? analysis::roundedAtPlace(*R2, -5, ',') : "—";
    // The notes under the results, but for what U and ν_eff stand for.
    for (const analysis::ResultNote note : analysis::resultNotes(a, mc))
        summary.notes.push_back(report::noteInWords(note, mc ? mc->trials : 0));
}

void addResolutions(FileSummary& summary, const analysis::Measurements& m)
{
    // With no readings max_element would return the end iterator, which must not be dereferenced.
    if (m.U.empty())
        return;
    // The coarsest step among the voltages counts. With steps of 0.01 and 0.001 and currents from
    // 0.1 to 0.5, E gets 0.01 and r gets 0.01 / 0.4 = 0.025.
    const std::optional<double> step = tryStoreDouble(*std::max_element(m.resU.begin(), m.resU.end()));
    const auto [low, high] = std::minmax_element(m.I.begin(), m.I.end());
    summary.resolutionE = step;
    // A single reading or equal currents have no span to divide by, so only the resolution of E is
    // set.
    if (step && *high > *low)
        summary.resolutionR = *step / (*high - *low);
}

}  // namespace

FileSummary summarizeFile(const std::string& path, const MonteCarloLimits& limits)
{
    FileSummary summary;
    summary.file = path;
    const auto bytes = files::readWholeFile(path, file::maxFileBytes);
    if (const auto* error = std::get_if<files::FileError>(&bytes)) {
        summary.failure = text::say(error->message);
        return summary;
    }
    summary.size = std::get<std::string>(bytes).size();
    // std::hash promises equal results only within one run of the program, so this value is for
    // comparing rows of the same report, not for storing.
    summary.bytesHash = std::hash<std::string>{}(std::get<std::string>(bytes));
    // A failed stat only leaves the time unset; the file is still analysed.
    if (struct stat status{}; ::stat(path.c_str(), &status) == 0)
        summary.modified = static_cast<long long>(status.st_mtime);
    const auto read = file::readReadingsFile(std::get<std::string>(bytes), comma.decimalSeparator);
    if (const auto* failure = std::get_if<file::ReadFailure>(&read)) {
        summary.failure = file::inWords(*failure);
        return summary;
    }
    const auto& readings = std::get<file::ReadingsFile>(read);
    summary.header = readings.header;
    if (readHeaderDate(summary.header.date).ambiguous)
        summary.notes.push_back(text::say(text::message(text::Id::noteAmbiguousDate, {summary.header.date})));
    if (const std::string latin = latinLookAlikes(summary.header.student); !latin.empty())
        summary.notes.push_back(text::say(text::message(text::Id::noteLatinLetters, {summary.header.student, latin})));
    // The separators keep different readings apart: "1" with "23" and "12" with "3" would
    // otherwise both join into "123".
    for (const file::Reading& reading : readings.readings)
        summary.readingsTyped += reading.U + ";" + reading.I + "\n";
    for (const std::string& note : mergedWarnings(readings.warnings))
        summary.notes.push_back(note);
    // Looked up in the original warnings, because the merged ones are plain strings without an id.
    summary.zerosRestored = std::any_of(readings.warnings.begin(), readings.warnings.end(),
                                        [](const text::Message& w) { return w.id == text::Id::zerosRestored; });
    // A reading the analysis would pass over makes the file's results wrong.
    if (const std::optional<file::ReadFailure> unreadable = file::unreadableReading(readings, comma)) {
        // The header, the notes and the typed readings are already in the summary and remain
        // beside the failure.
        summary.failure = file::inWords(*unreadable);
        return summary;
    }
    // Declared before the lab that is built on it, so it is destroyed after the lab.
    HeadlessWindow window(comma);
    LabWork lab(window);
    lab.open(readings);
    summary.excluded.assign(lab.leftOut().begin(), lab.leftOut().end());
    const analysis::Analysis a = lab.analysis();
    summary.meters = metersInWords(a);
    summary.meterUnset =
        a.voltmeterCheck.state == analysis::MeterState::Unset || a.ammeterCheck.state == analysis::MeterState::Unset;
    // Done before the status is checked, so the resolutions, like the meters and the flags, are
    // also there for a file that gives no line.
    addResolutions(summary, a.fitted);
    for (const analysis::ReadingResult& reading : a.readings)
        if (reading.suspect)
            summary.suspect.push_back(reading.row);
    for (const analysis::Implausible flag : analysis::implausibleReadings(a)) {
        summary.flags.emplace_back(analysis::codeOf(flag));
        summary.notes.push_back(report::flagInWords(flag));
    }
    // On this path n stays 0, the results keep their dashes and R2 stays an empty string. The
    // general wording is used when the report has no particular reason.
    if (a.status != analysis::Status::Ok) {
        summary.failure = report::noLineReason(a).value_or(text::say(text::Id::noLineAtAll));
        return summary;
    }
    addResults(summary, a, limits);
    return summary;
}

}  // namespace calc::teacher_report
