// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_lab.h"

#include <variant>

#include "calc/errors.h"
#include "calc/json_text.h"
#include "calc/lab_view/lab_view_json.h"
#include "calc/lab_work/kept_session_text.h"
#include "calc/lab_work/work_state.h"
#include "calc/number_text.h"
#include "calc/plot/fit_plot.h"
#include "calc/readings_file/readings_file.h"
#include "calc/report/analysis_json.h"
#include "calc/report/clipboard_sections.h"
#include "calc/report/meter_kinds.h"
#include "calc/report/printed_sections.h"
#include "calc/report/report_header.h"
#include "calc/report/result_notes_text.h"
#include "calc/shortest_text.h"
#include "calc/text/text.h"
#include "calc/window_layout/field_names.h"
#include "calc/window_layout/oem_code_page.h"
#include "calc/window_layout/window_layout.h"
#include "web/layout_json.h"

namespace web {

namespace {

// An error a handler raised, as the page shows it: its class, its message,
// and the error box's text.
std::string errorJson(const calc::Exception& error)
{
    // Each value goes through jsonString, and the result is a complete JSON object. It is kept in
    // error_ in that form, so answer can splice it into its reply without quoting it again.
    return R"({"class":)" + calc::jsonString(error.className()) + R"(,"message":)" + calc::jsonString(error.message()) +
           R"(,"box":)" + calc::jsonString(calc::errorBoxText(error.message())) + "}";
}

}  // namespace

// An empty separator means a comma; otherwise the first char of the string is taken and the rest
// ignored. The window has to exist before the lab work, which is built on a reference to it; the
// order of the members in the class gives that order, and destroys the lab work first. The
// window's error handler captures `this`, so a PageLab must stay at the address where it was
// constructed.
PageLab::PageLab(const std::string& separator)
    : window_(
          std::make_unique<calc::HeadlessWindow>(calc::NumberFormat{separator.empty() ? ',' : separator[0]},
                                                 [this](const calc::Exception& error) { error_ = errorJson(error); })),
      lab_(std::make_unique<calc::LabWork>(*window_))
{
}

std::string PageLab::layout()
{
    return layoutJson();
}

// One control as the page shows it: a message shown or hidden, a field or a
// button enabled or not, a field's text.
std::string PageLab::controlJson(calc::ControlId id) const
{
    const calc::WindowModel& model = window_->form().model();
    const bool message = id.kind == calc::ControlKind::Message;
    // Messages are judged by visibility and other controls by being enabled, which is why the key
    // of the flag differs below while "text" is present for both.
    const bool on = message ? model.isVisible(id) : model.isEnabled(id);
    // The model is asked for text just for fields; a message or a button answers "" here, its
    // caption being part of the layout.
    return R"({"text":)" + calc::jsonString(calc::isField(id) ? model.text(id) : std::string()) +
           (message ? R"(,"visible":)" : R"(,"enabled":)") + (on ? "true" : "false") + "}";
}

// The names are rebuilt when the text of the count field differs from the one they were built for.
// That stored text starts as "?" and not as "", so an empty count field still gets its names built
// on the first call. The reference returned is to the cache itself and shows new contents after a
// later rebuild, so a caller that needs to compare must keep a copy.
const std::string& PageLab::namesJson() const
{
    const std::string& count = window_->form().model().text(calc::countField());
    if (count != namesCount_) {
        namesCount_ = count;
        // A count that does not parse, such as an empty field, gives the names as they are for a
        // count of 0.
        const int n = calc::TryParseCount(count).value_or(0);
        names_ = "{";
        bool first = true;
        for (const calc::ControlId id : calc::allControls()) {
            if (!calc::isField(id))
                continue;
            names_ += std::string(first ? "" : ",") + calc::jsonString(calc::controlName(id)) + ":" +
                      calc::jsonString(calc::layout::accessibleNameOf(id, n));
            first = false;
        }
        names_ += "}";
    }
    return names_;
}

std::string PageLab::focusJson() const
{
    const std::optional<calc::ControlId> focus = window_->form().model().focus();
    return focus ? calc::jsonString(calc::controlName(*focus)) : std::string("null");
}

// Leaves shown_ and namesShown_ alone, so asking for the full state does not alter what the next
// call of changes reports.
std::string PageLab::state() const
{
    std::string out = R"({"controls":{)";
    bool first = true;
    for (const calc::ControlId id : calc::allControls()) {
        out += std::string(first ? "" : ",") + calc::jsonString(calc::controlName(id)) + ":" + controlJson(id);
        first = false;
    }
    return out + R"(},"focus":)" + focusJson() + R"(,"names":)" + namesJson() + "}";
}

// Compares each control's JSON with what was last answered for it and sends those that differ. A
// control or the names reported here count as shown from then on, so the caller has to apply each
// answer: a dropped one is not repeated.
std::string PageLab::changes()
{
    const std::vector<calc::ControlId>& controls = calc::allControls();
    // shown_ runs parallel to allControls, index by index. On the first call the resize fills it
    // with empty strings, which controlJson never returns, so that call reports every control.
    shown_.resize(controls.size());
    std::string out = R"({"controls":{)";
    bool first = true;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        std::string now = controlJson(controls[i]);
        if (now == shown_[i])
            continue;
        out += std::string(first ? "" : ",") + calc::jsonString(calc::controlName(controls[i])) + ":" + now;
        shown_[i] = std::move(now);
        first = false;
    }
    // The focus is sent each time, changed or not, and null means that no control has it.
    out += R"(},"focus":)" + focusJson();
    const std::string& names = namesJson();
    // The texts of the names are compared, not the counts: going from one unparsable count to
    // another rebuilds the same names for 0, and nothing is sent. namesShown_ starts empty, so the
    // first call includes them.
    if (names != namesShown_) {
        namesShown_ = names;
        out += R"(,"names":)" + names;
    }
    return out + "}";
}

const calc::analysis::Analysis& PageLab::current() const
{
    // Computed on first use and then kept until changed() drops it. A method that alters the
    // readings, the meters or the left-out rows must therefore call changed(), or the page goes on
    // seeing the old analysis. The reference returned holds until that drop.
    if (!analysis_)
        analysis_ = lab_->analysis();
    return *analysis_;
}

// Callers pass the action's result as the argument, so the action has run, and the window's
// handler has had its chance to fill error_, before this body starts. The cached analysis is
// dropped even when nothing was done, which costs at most one more computation.
std::string PageLab::answer(bool done)
{
    changed();
    std::string out =
        std::string("{\"done\":") + (done ? "true" : "false") + ",\"error\":" + error_.value_or("null") + "}";
    // An error is told once: without the reset, the next action's answer would carry it again.
    error_.reset();
    return out;
}

std::string PageLab::type(const std::string& name, const std::string& text)
{
    const std::optional<calc::ControlId> id = calc::controlByName(name);
    if (!id || !calc::isField(*id))
        return answer(false);
    // Text for the OEM field first goes through the OEM code page and back, so the field receives
    // what comes out of that conversion and not necessarily what was typed.
    const bool oem = *id == calc::edOutput(calc::layout::oemFieldNumber);
    try {
        return answer(lab_->type(*id, oem ? calc::oem::roundTrip(text) : text));
    } catch (const calc::Exception& error) {
        // An exception that comes straight out of type, past the window's handler, gets the same
        // JSON form. The answer still says done, since the text counts as typed although handling
        // it raised.
        error_ = errorJson(error);
        return answer(true);
    }
}

std::string PageLab::press(const std::string& name)
{
    const std::optional<calc::ControlId> id = calc::controlByName(name);
    // The reverse of the check in type: a field cannot be pressed. An unknown name is answered
    // with done false and does not reach the lab work.
    if (!id || calc::isField(*id))
        return answer(false);
    return answer(lab_->press(*id));
}

void PageLab::focus(const std::string& name)
{
    const std::optional<calc::ControlId> id = calc::controlByName(name);
    calc::WindowModel& model = window_->form().model();
    // An unknown name or a disabled control leaves the focus where it was. The cached analysis is
    // kept, as moving the focus changes no reading.
    if (id && model.isEnabled(*id))
        model.userFocus(*id);
}

std::string PageLab::paste(const std::string& name, const std::string& text)
{
    changed();
    const std::optional<calc::ControlId> id = calc::controlByName(name);
    // A name that is not a field's is refused with an empty reason, so the page has to be ready
    // for a refusal without words.
    if (!id || !calc::isField(*id))
        return R"({"kind":"refused","refusal":""})";
    const calc::LabWork::Pasted pasted = lab_->paste(*id, text);
    const char* kind = pasted.kind == calc::LabWork::Pasted::Kind::Ordinary ? "ordinary"
                       : pasted.kind == calc::LabWork::Pasted::Kind::Typed  ? "typed"
                                                                            : "refused";
    return std::string(R"({"kind":")") + kind + R"(","refusal":)" + calc::jsonString(pasted.refusal) + "}";
}

std::string PageLab::analysis() const
{
    return calc::report::analysisJson(current(), std::nullopt, lab_->header(), window_->format());
}

std::string PageLab::notes() const
{
    std::string out = "[";
    bool first = true;
    // The notes are made without Monte Carlo results even when a finished run stands for the
    // analysis.
    for (const calc::analysis::ResultNote note : calc::analysis::resultNotes(current(), std::nullopt)) {
        out += std::string(first ? "" : ",") + "{\"code\":" + calc::jsonString(calc::analysis::codeOf(note)) +
               ",\"text\":" + calc::jsonString(calc::report::noteInWords(note, 0)) + "}";
        first = false;
    }
    return out + "]";
}

// Puts the large-detail plot into JSON by hand. Numbers for drawing go through shortestText, which
// is not given the window's decimal separator; the tick labels are text for the reader and do get
// it.
std::string PageLab::plot() const
{
    const calc::plot::FitPlot p = calc::plot::fitPlot(current(), calc::plot::PlotDetail::Large);
    const auto number = [](double x) { return calc::shortestText(x); };
    // A tick becomes a pair of its value and its label, so the page can place the mark without
    // parsing the label.
    const auto axis = [&](const calc::plot::Axis& a) {
        std::string ticks = "[";
        for (std::size_t i = 0; i < a.ticks.size(); ++i)
            ticks += (i > 0 ? "," : "") + std::string("[") + number(a.ticks[i]) + "," +
                     calc::jsonString(calc::plot::tickLabel(a.ticks[i], a, window_->format().decimalSeparator)) + "]";
        return "{\"min\":" + number(a.min) + ",\"max\":" + number(a.max) + ",\"ticks\":" + ticks + "]}";
    };
    // This array and `band` below are left open here; their closing brackets stand in the literals
    // of the return statement, right after each is inserted.
    std::string points = "[";
    for (std::size_t i = 0; i < p.points.size(); ++i) {
        const calc::plot::FitPlot::Point& q = p.points[i];
        points += std::string(i > 0 ? "," : "") + "{\"I\":" + number(q.I) + ",\"U\":" + number(q.U) +
                  ",\"included\":" + (q.included ? "true" : "false") +
                  ",\"suspect\":" + (q.suspect ? "true" : "false") + ",\"dU\":" + number(q.deltaU) +
                  ",\"dI\":" + number(q.deltaI) + "}";
    }
    // Each band entry is a triple in the order I, lower, upper.
    std::string band = "[";
    for (std::size_t i = 0; i < p.band.size(); ++i)
        band += std::string(i > 0 ? "," : "") + "[" + number(p.band[i].I) + "," + number(p.band[i].lower) + "," +
                number(p.band[i].upper) + "]";
    // Values that may be absent, noLine, notPlaced and Isc, are written as null and not left out,
    // so the keys stay the same for each plot.
    return "{\"hasFit\":" + std::string(p.hasFit ? "true" : "false") +
           ",\"noLine\":" + (p.noLine ? calc::jsonString(*p.noLine) : "null") +
           ",\"notPlaced\":" + (p.notPlaced ? calc::jsonString(*p.notPlaced) : "null") +
           ",\"I\":" + axis(p.currentAxis) + ",\"U\":" + axis(p.voltageAxis) + ",\"points\":" + points +
           "],\"lineToI\":" + number(p.lineToI) + ",\"E\":" + number(p.E) + ",\"r\":" + number(p.r) +
           ",\"Isc\":" + (p.Isc ? number(*p.Isc) : "null") + ",\"band\":" + band + R"(],"titles":{"U":)" +
           calc::jsonString(calc::text::say(calc::text::Id::plotVoltage)) +
           ",\"I\":" + calc::jsonString(calc::text::say(calc::text::Id::plotCurrent)) +
           ",\"Isc\":" + calc::jsonString(calc::text::say(calc::text::Id::plotShortCircuit)) + "}}";
}

std::string PageLab::meterKinds()
{
    std::string out = "[";
    // The length tells whether a comma is due: past the opening bracket, anything longer than one
    // character means an entry came before.
    for (const calc::report::MeterKindWords& words : calc::report::meterKinds)
        out += std::string(out.size() > 1 ? "," : "") + R"({"code":)" + calc::jsonString(words.code) + R"(,"name":)" +
               calc::jsonString(calc::text::say(words.name)) + "}";
    return out + "]";
}

namespace {

// The page's choice of kind by its code; none chosen is a meter unset.
calc::analysis::MeterEntry meterEntry(const std::string& kind, const std::string& a, const std::string& b)
{
    // With a code that names no kind, a and b are dropped as well, so a meter without a kind keeps
    // no numbers.
    if (const std::optional<calc::analysis::MeterKind> chosen = calc::report::kindOfCode(kind))
        return calc::analysis::MeterEntry::of(*chosen, a, b);
    return {};
}

}  // namespace

void PageLab::setMeters(const std::string& voltmeterKind, const std::string& voltmeterA, const std::string& voltmeterB,
                        const std::string& ammeterKind, const std::string& ammeterA, const std::string& ammeterB)
{
    // Both meters are replaced together, the voltmeter first, so a caller changing one has to pass
    // the other's present values too.
    lab_->setMeters({meterEntry(voltmeterKind, voltmeterA, voltmeterB), meterEntry(ammeterKind, ammeterA, ammeterB)});
    changed();
}

void PageLab::setIncluded(int row, bool included)
{
    // The lab work keeps the opposite flag, rows left out, hence the negation.
    lab_->setLeftOut(row, !included);
    changed();
}

std::string PageLab::meters() const
{
    const auto entry = [](const calc::analysis::MeterEntry& m) {
        const auto [a, b] = m.fields();
        // The kind is asked for just when the meter has one; an unset meter answers "", the code
        // the page sends back for none.
        const char* kind = m.typed() ? calc::report::wordsOf(m.kind()).code : "";
        return R"({"kind":")" + std::string(kind) + R"(","a":)" + calc::jsonString(a) + R"(,"b":)" +
               calc::jsonString(b) + "}";
    };
    return R"({"V":)" + entry(lab_->meters().voltmeter) + R"(,"A":)" + entry(lab_->meters().ammeter) + "}";
}

std::string PageLab::header() const
{
    const calc::report::ReportHeader& h = lab_->header();
    return R"({"student":)" + calc::jsonString(h.student) + R"(,"group":)" + calc::jsonString(h.group) + R"(,"work":)" +
           calc::jsonString(h.work) + R"(,"date":)" + calc::jsonString(h.date) + "}";
}

void PageLab::setHeader(const std::string& student, const std::string& group, const std::string& work,
                        const std::string& date)
{
    // The four strings are passed by position, so a swapped pair would compile without complaint.
    // The cached analysis is kept, because the reports read the header from the lab work whenever
    // they are made.
    lab_->setHeader({student, group, work, date});
}

void PageLab::startMonteCarlo()
{
    // A copy is kept, so later edits do not alter what the run is said to be about, and
    // monteCarloCurrent can compare it with the analysis of the moment. Starting again replaces an
    // earlier run, finished or not.
    monteCarloOf_ = current();
    monteCarlo_ = std::make_unique<calc::analysis::LineMonteCarloRun>(monteCarloOf_);
    monteCarloFinished_ = false;
}

// False has two meanings, told apart by monteCarloFinished_: with no run started both are false,
// while after the last block the answer is false and the flag becomes true.
bool PageLab::stepMonteCarlo()
{
    const bool goesOn = monteCarlo_ && monteCarlo_->nextBlock();
    monteCarloFinished_ = monteCarlo_ && !goesOn;
    return goesOn;
}

namespace {

// The foot's "стр. {1} из {2}" as the texts before, between and after its
// numbers, for a page counter of the print stylesheet.
std::string pageOfParts()
{
    const std::string pageOf = calc::text::say(calc::text::Id::reportPageOf);
    const std::size_t first = pageOf.find("{1}");
    const std::size_t second = pageOf.find("{2}");
    // If a placeholder is absent or the two are in reverse order, the whole text becomes the first
    // part and the others are empty, so the page gets three parts either way.
    if (first == std::string::npos || second == std::string::npos || second < first)
        return "[" + calc::jsonString(pageOf) + R"(,"",""])";
    // The 3 is the length of a placeholder. In UTF-8, "стр. {1} из {2}" has {1} at byte 8 and {2}
    // at byte 17, so the middle part starts at 11 and is 17 - 8 - 3 = 6 bytes long, " из ", and
    // the last part is empty.
    return "[" + calc::jsonString(pageOf.substr(0, first)) + "," +
           calc::jsonString(pageOf.substr(first + 3, second - first - 3)) + "," +
           calc::jsonString(pageOf.substr(second + 3)) + "]";
}

}  // namespace

bool PageLab::fitted() const
{
    return current().status == calc::analysis::Status::Ok;
}

bool PageLab::monteCarloCurrent() const
{
    // The inputs are compared, not whether something was edited since. A finished run thus stops
    // counting when a change alters them, and counts again if the change is undone.
    return monteCarloFinished_ && calc::analysis::sameMonteCarloInputs(monteCarloOf_, current());
}

std::string PageLab::printed() const
{
    const std::optional<calc::analysis::LineMonteCarlo> monteCarlo =
        monteCarloCurrent() ? monteCarlo_->result() : std::nullopt;
    std::string sections = "[";
    // There is no check for a fit here, unlike in the clipboard methods, so the sections are asked
    // for whatever the status of the analysis.
    for (const calc::report::PrintedSection& section : calc::report::printedSections(
             {current(), monteCarlo, window_->controls(), lab_->meters(), lab_->header(), window_->format()})) {
        sections += std::string(sections.size() > 1 ? "," : "") + "{\"heading\":" + calc::jsonString(section.heading) +
                    ",\"body\":" + calc::jsonString(section.body) + ",\"plot\":" + (section.plot ? "true" : "false") +
                    "}";
    }
    return "{\"sections\":" + sections + "],\"whose\":" + calc::jsonString(calc::report::whoseReport(lab_->header())) +
           ",\"pageOf\":" + pageOfParts() + "}";
}

std::string PageLab::monteCarloAnalysis() const
{
    // Pairs the results with the analysis the run was started on and not with current(), so
    // numbers from a run are not shown beside readings typed after it began. The header and the
    // number format are those of the moment.
    return calc::report::analysisJson(monteCarloOf_, monteCarlo_ ? monteCarlo_->result() : std::nullopt, lab_->header(),
                                      window_->format());
}

std::optional<calc::analysis::LineMonteCarlo> PageLab::currentMonteCarlo() const
{
    // monteCarloCurrent can hold only after a run has been stepped to its end, so the pointer is
    // set whenever it is followed here.
    return monteCarloCurrent() ? monteCarlo_->result() : std::nullopt;
}

void PageLab::finishMonteCarlo()
{
    // Nothing is run when a finished run already stands or when there is no line to simulate.
    if (monteCarloCurrent() || current().status != calc::analysis::Status::Ok)
        return;
    // Starts from the first block, discarding a run that was partly stepped, and does not return
    // until the last. The empty loop is enough because stepMonteCarlo itself marks the run
    // finished.
    startMonteCarlo();
    while (stepMonteCarlo()) {
    }
}

std::string PageLab::resultsTsv() const
{
    const calc::analysis::Analysis analysis = current();
    if (analysis.status != calc::analysis::Status::Ok)
        return {};
    // resultsHtml builds its sections from the same arguments, so a change here is needed there
    // too if both forms of the copy are to agree.
    return calc::report::tabSeparated(calc::report::clipboardSections(
        lab_->header(), window_->controls(), lab_->meters(), analysis, currentMonteCarlo(), window_->format()));
}

std::string PageLab::resultsHtml() const
{
    const calc::analysis::Analysis analysis = current();
    if (analysis.status != calc::analysis::Status::Ok)
        return {};
    return calc::report::html(calc::report::clipboardSections(lab_->header(), window_->controls(), lab_->meters(),
                                                              analysis, currentMonteCarlo(), window_->format()));
}

std::string PageLab::recompute()
{
    changed();
    std::string values;
    // The cleared texts are joined for one message: "0,5" and "1,2" become "0,5; 1,2". The cell of
    // each is not used, and with nothing cleared the answer is empty.
    for (const auto& [cell, text] : lab_->recompute().cleared)
        values += (values.empty() ? "" : "; ") + text;
    return values.empty() ? std::string()
                          : calc::text::say(calc::text::message(calc::text::Id::recomputedCleared, {values}));
}

std::string PageLab::view(const std::string& language) const
{
    // A run that is still going, was never started or belongs to other inputs is shown in the same
    // way, by the default value.
    const calc::view::MonteCarloShown monteCarlo =
        monteCarloCurrent()
            ? calc::view::MonteCarloShown{calc::view::MonteCarloShown::State::Done, monteCarlo_->result()}
            : calc::view::MonteCarloShown{};
    // A language name that is not recognised falls back to Russian.
    return calc::view::labViewJson(calc::view::labView(
        *lab_, monteCarlo, calc::text::languageNamed(language).value_or(calc::text::Language::Russian)));
}

std::string PageLab::workState() const
{
    return calc::workStateText(*lab_);
}

bool PageLab::takeWorkState(const std::string& state)
{
    // Dropped before the attempt, so the old analysis is gone even if taking the state raises
    // partway.
    changed();
    try {
        return calc::takeWorkState(*lab_, state);
    } catch (const calc::Exception&) {
        return true;  // a count that raises is typed all the same, as the window has it
    }
}

bool PageLab::holdsText() const
{
    return lab_->holdsText();
}

std::string PageLab::saveName() const
{
    return calc::report::fileNameFor(lab_->header(), ".csv", calc::text::say(calc::text::Id::defaultReadingsName));
}

std::string PageLab::save() const
{
    auto bytes = lab_->bytesToSave();
    // The answer has either "error" or "bytes", never both, whereas open and resume answer "error"
    // as null on success.
    if (const auto* error = std::get_if<calc::files::FileError>(&bytes))
        return "{\"error\":" + calc::jsonString(calc::text::say(error->message)) + "}";
    return "{\"bytes\":" + calc::jsonString(std::get<std::string>(bytes)) + "}";
}

std::string PageLab::open(const std::string& bytes)
{
    return opened(bytes, false);
}

std::string PageLab::resume(const std::string& bytes)
{
    return opened(bytes, true);
}

// The bytes are read in full before the lab work is touched, so a file that cannot be read leaves
// the present work as it was. A Monte Carlo run is not reset either: monteCarloCurrent decides
// whether it fits the readings now loaded.
std::string PageLab::opened(const std::string& bytes, bool resuming)
{
    changed();
    const auto read = calc::readings_file::readReadingsFile(bytes, window_->format().decimalSeparator);
    if (const auto* failure = std::get_if<calc::readings_file::ReadFailure>(&read))
        return "{\"error\":" + calc::jsonString(calc::readings_file::inWords(*failure)) + "}";
    const auto& file = std::get<calc::readings_file::ReadingsFile>(read);
    if (resuming)
        lab_->resume(file);
    else
        lab_->open(file);
    std::string warnings = "[";
    // These are the warnings of the open or resume just made, so they have to be read after it.
    const auto& said = lab_->lastOpened().warnings;
    for (std::size_t i = 0; i < said.size(); ++i)
        warnings += (i > 0 ? "," : "") + calc::jsonString(calc::text::say(said[i]));
    return R"({"error":null,"warnings":)" + warnings + "]}";
}

std::string PageLab::sessionToKeep() const
{
    const std::optional<calc::readings_file::ReadingsFile> kept = lab_->sessionToKeep();
    if (!kept)
        return {};
    auto bytes = calc::readings_file::bytesForSaving(*kept);
    // A session whose bytes could not be made answers "", the same as nothing to keep.
    return std::holds_alternative<std::string>(bytes) ? std::get<std::string>(bytes) : std::string();
}

std::string PageLab::keptSessionText(const std::string& bytes, double keptAtMs) const
{
    const auto read = calc::readings_file::readReadingsFile(bytes, window_->format().decimalSeparator);
    // The range is written as a negated "inside" test so that NaN, which fails both comparisons,
    // is refused along with negative times. The upper bound keeps the seconds below 1e12 before
    // they are cast.
    if (!std::holds_alternative<calc::readings_file::ReadingsFile>(read) || !(keptAtMs >= 0 && keptAtMs < 1e15))
        return {};
    // Milliseconds become whole seconds with the fraction cut off: 1999 gives 1.
    return calc::keptSessionText(calc::keptTimeText(static_cast<std::time_t>(keptAtMs / 1000)),
                                 std::get<calc::readings_file::ReadingsFile>(read));
}

}  // namespace web
