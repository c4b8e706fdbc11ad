// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/lab_view/lab_view.h"

#include "calc/analysis/close_value_fill.h"
#include "calc/analysis/plausibility.h"
#include "calc/analysis/result_notes.h"
#include "calc/number_text.h"
#include "calc/report/grouped_digits.h"
#include "calc/report/meter_reason.h"
#include "calc/report/minus_signs.h"
#include "calc/report/reading_rows.h"
#include "calc/report/result_notes_text.h"
#include "calc/report/result_numbers.h"
#include "calc/report/results_table.h"

namespace calc::view {

namespace {

using text::Id;
using text::say;

// Builds the texts, numbers and command flags a front end shows from a lab work and the state of
// its Monte Carlo. labView works the analysis out once and hands the same object to the helpers,
// so that the table, the notes, the meter lines and the commands describe the same readings. The
// table and the notes take a Monte Carlo result through doneWith, which holds it back until the
// state is Done. The functions outside the unnamed namespace, other than labView, can be called
// alone with an analysis the caller already has; they open no language scope of their own.
std::optional<analysis::LineMonteCarlo> doneWith(const MonteCarloShown& monteCarlo)
{
    return monteCarlo.state == MonteCarloShown::State::Done ? monteCarlo.result : std::nullopt;
}

// The results table as the analysis window shows it, with the numbers
// behind each quantity's row.
void addResults(LabView& view, const analysis::Analysis& analysis, const MonteCarloShown& monteCarlo,
                const NumberFormat& format)
{
    view.resultColumns = report::resultColumns();
    // Until the Monte Carlo is done its interval is "…"; then it decides.
    const std::optional<analysis::LineMonteCarlo> done = doneWith(monteCarlo);
    const std::vector<report::ResultRow> rows = report::resultRows(analysis, done, format);
    for (std::size_t j = 0; j < rows.size(); ++j) {
        ResultRow row;
        // The name goes in as it is; the number cells after it pass through withMinusSigns.
        row.cells.push_back(rows[j].quantity);
        for (const std::string& cell : rows[j].cells)
            row.cells.push_back(report::withMinusSigns(cell));
        // Rows are matched to quantities by position: the first rows must follow the order of
        // allQuantities, with R2 next and n last. With four quantities, j from 0 to 3 are theirs,
        // j = 4 is R2 and j = 5 is n. A change of the row order in resultRows needs the same
        // change here, or rows get the wrong codes and numbers.
        if (j < analysis::allQuantities.size()) {
            const analysis::Quantity q = analysis::allQuantities[j];
            row.code = std::string(analysis::definitionOf(q).key);
            // The numbers get the same Monte Carlo state as the row's texts above, so that a
            // plotted interval and the printed one rest on the same input.
            const report::ResultNumbers numbers = report::resultNumbers(analysis, q, done ? done->of(q) : std::nullopt);
            row.value = numbers.value;
            row.U95 = numbers.U95;
            row.low = numbers.low;
            row.high = numbers.high;
        } else {
            row.code = j == analysis::allQuantities.size() ? "R2" : "n";
        }
        view.results.push_back(std::move(row));
    }
}

void addNotes(LabView& view, const analysis::Analysis& analysis, const MonteCarloShown& monteCarlo,
              const NumberFormat& format)
{
    const std::optional<analysis::LineMonteCarlo> done = doneWith(monteCarlo);
    // The lines under the table, in their order; a note's or a flag's code
    // where the line says one.
    std::vector<std::pair<std::string, std::string>> coded;
    // resultNoteLines returns bare texts without codes, so the notes and flags are put in words
    // here as well, to find a line's code by its words.
    for (const analysis::ResultNote note : analysis::resultNotes(analysis, done))
        coded.emplace_back(analysis::codeOf(note), report::noteInWords(note, done ? done->trials : 0));
    for (const analysis::Implausible flag : analysis::implausibleReadings(analysis))
        coded.emplace_back(analysis::codeOf(flag), report::flagInWords(flag));
    for (const std::string& line : report::resultNoteLines(analysis, done, format)) {
        // Stays empty where no note or flag has exactly these words. The comparison has to come
        // before withMinusSigns, since a changed character would break the match. Of two entries
        // with the same words the later one gives the code.
        std::string code;
        for (const auto& [c, text] : coded)
            if (text == line)
                code = c;
        view.notes.push_back({code, report::withMinusSigns(line)});
    }
}

MeterLine meterLine(const analysis::MeterCheck& check, Id meter, Id unit, const NumberFormat& format)
{
    MeterLine shown;
    // Any state other than Ok leaves the meter uncounted, but the suffix that says so is added for
    // Bad alone.
    shown.counted = check.state == analysis::MeterState::Ok;
    const bool bad = check.state == analysis::MeterState::Bad;
    // Without a reason the line stays empty, which a front end reads as nothing to say.
    if (const std::optional<std::string> reason = report::meterReason(check, say(unit).c_str(), format))
        shown.line = say(text::message(Id::meterReasonLine,
                                       {say(meter), *reason, bad ? say(Id::meterNotCountedSuffix) : std::string()}));
    return shown;
}

bool pairCellsHoldText(const Controls& form)
{
    // Text in one cell of either column is enough, whether or not it is a number.
    for (int p = 1; p <= maxPairs; ++p)
        if (!form.text(pairEmfCell(p)).empty() || !form.text(pairResistanceCell(p)).empty())
            return true;
    return false;
}

std::string monteCarloLine(const analysis::Analysis& analysis, const MonteCarloShown& monteCarlo)
{
    // The fit is asked about first: without one the line is empty even while the state is still
    // Running.
    if (analysis.status != analysis::Status::Ok)
        return {};
    if (monteCarlo.state == MonteCarloShown::State::Running)
        return say(Id::monteCarloRunning);
    // The state is Done here, so a missing result means the run ended without one, not that it is
    // still to come.
    if (!monteCarlo.result)
        return say(Id::monteCarloNone);
    return say(text::message(Id::monteCarloTrials, {report::groupedDigits(monteCarlo.result->trials)}));
}

}  // namespace

MeterLine voltmeterLine(const analysis::Analysis& analysis, const NumberFormat& format)
{
    return meterLine(analysis.voltmeterCheck, Id::voltmeter, Id::volt, format);
}

MeterLine ammeterLine(const analysis::Analysis& analysis, const NumberFormat& format)
{
    return meterLine(analysis.ammeterCheck, Id::ammeter, Id::ampere, format);
}

bool stalePairs(const Controls& form, const analysis::Analysis& analysis, const NumberFormat& format)
{
    // Both must hold: some pair cell has text, and the cells do not show the pairs of this
    // analysis. Cells that are all empty are therefore not stale, and a window before its first
    // run gets no warning.
    return pairCellsHoldText(form) && !analysis::pairCellsShow(form, analysis.pairs, format);
}

Commands commands(const LabWork& lab, const analysis::Analysis& analysis)
{
    const UserWindow& window = lab.window();
    const bool fitted = analysis.status == analysis::Status::Ok;
    const bool stale = stalePairs(window.controls(), analysis, window.format());
    Commands c;
    c.copy = fitted;
    c.print = fitted;
    // This depends on the count and not on the fit, so readings can be saved before there is
    // anything to copy or print.
    c.save = lab.file().has_value();
    c.saveWorkbook = c.save;
    c.recompute = stale;
    // Needs the button enabled, pairs to choose from, and cells that still show those pairs. As it
    // requires that they are not stale, fillClose and recompute are never both true.
    c.fillClose = window.isEnabled(bbRun2) && !analysis.pairs.empty() && !stale;
    return c;
}

LabView labView(const LabWork& lab, const MonteCarloShown& monteCarlo, text::Language language)
{
    // Has to come before the first text is made and live until the return, because the helpers
    // below call say without being told the language.
    const text::LanguageScope speaking(language);
    const UserWindow& window = lab.window();
    const Controls& form = window.controls();
    const NumberFormat format = window.format();
    const analysis::Analysis analysis = lab.analysis();
    LabView view;
    view.language = language;
    view.fitted = analysis.status == analysis::Status::Ok;
    addResults(view, analysis, monteCarlo, format);
    addNotes(view, analysis, monteCarlo, format);
    view.readingColumns = report::readingColumns();
    view.readings = report::readingRows(analysis, form, format);
    view.voltmeter = voltmeterLine(analysis, format);
    view.ammeter = ammeterLine(analysis, format);
    if (stalePairs(form, analysis, format))
        view.stalePairs = say(Id::stalePairs);
    view.monteCarlo = monteCarloLine(analysis, monteCarlo);
    view.commands = commands(lab, analysis);
    const std::optional<std::int32_t> count = TryParseCount(form.text(countField()));
    // A count that is missing or out of range leaves the defaults of LabView, so no row is hidden
    // while the field is empty or half typed.
    if (count && *count >= 2 && *count <= maxRows) {
        view.readingsInUse = *count;
        // Each reading pairs once with each other one: 3 readings give 3 * 2 / 2 = 3 pairs, 7 give
        // 21. One of two neighbouring numbers is even, so the division is exact.
        view.pairsInUse = *count * (*count - 1) / 2;
    }
    return view;
}

}  // namespace calc::view
