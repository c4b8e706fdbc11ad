// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/calc-script/script_session.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <variant>

#include "calc/analysis/line_monte_carlo.h"
#include "calc/files/atomic_write.h"
#include "calc/files/whole_file.h"
#include "calc/lab_view/lab_view_json.h"
#include "calc/quoting.h"
#include "calc/readings_file/readings_file.h"
#include "calc/report/analysis_json.h"
#include "calc/report/meter_kinds.h"
#include "calc/workbook/lab_workbook.h"
#include "calc/workbook/xlsx_bytes.h"

namespace calcscript {

namespace {

using calc::ControlId;
using calc::ControlKind;
using calc::quote;

// `words` holds the arguments alone, as perform() has already cut off the command, so a command
// without arguments expects 0.
void expectCount(std::span<const Word> words, std::size_t wanted, const char* command)
{
    if (words.size() != wanted)
        throw ScriptError{std::string(command) + " takes " + std::to_string(wanted) + " argument(s)"};
}

}  // namespace

const Session::Entry Session::commands[] = {
    {"separator", &Session::separator}, {"reset", &Session::reset},       {"type", &Session::type},
    {"paste", &Session::paste},         {"click", &Session::click},       {"print", &Session::print},
    {"meters", &Session::meters},       {"meter", &Session::meter},       {"exclude", &Session::exclude},
    {"include", &Session::include},     {"analysis", &Session::analysis}, {"open", &Session::open},
    {"save", &Session::save},           {"focus", &Session::focus},       {"state", &Session::state},
    {"recompute", &Session::recompute}, {"header", &Session::header},     {"view", &Session::view},
};

// The stream is kept by reference and must outlive the session. The limits and the permission for
// files are set once and outlast a "reset", which only replaces the window and the lab work.
Session::Session(std::ostream& out, char separator, const MonteCarloLimits& limits, FileCommands files)
    : out_(out),
      limits_(limits),
      files_(files)
{
    startAfresh(calc::NumberFormat{separator});
}

// The lab work is built on the window, so it is dropped before the window is replaced and made
// anew afterwards. `format` is taken by value because reset() passes the format of the very window
// that is destroyed here. The error callback captures `this`, so the session must stay at its
// address while the window lives.
void Session::startAfresh(calc::NumberFormat format)
{
    lab_.reset();
    // An error that escapes a handler, as the error box would show it.
    window_ = std::make_unique<calc::HeadlessWindow>(format, [this](const calc::Exception& error) {
        out_ << "error " << error.className() << ' ' << quote(calc::errorBoxText(error.message())) << '\n';
    });
    lab_ = std::make_unique<calc::LabWork>(*window_);
}

// Needs at least one word, as words[0] is read unchecked; the runner skips lines that hold none.
// The handler gets a view of the words after the command, not a copy, so it must not keep it
// beyond the call.
void Session::perform(const std::vector<Word>& words)
{
    if (words[0].quoted)
        throw ScriptError{"a command is not quoted"};
    const std::string& name = words[0].text;
    // The name must match exactly, upper and lower case included.
    const auto* entry =
        std::find_if(std::begin(commands), std::end(commands), [&name](const Entry& e) { return name == e.name; });
    if (entry == std::end(commands))
        throw ScriptError{"unknown command '" + name + "'"};
    (this->*(entry->run))(Arguments(words).subspan(1));
}

void Session::separator(Arguments words)
{
    // size() counts bytes, so a character outside ASCII already fails here, being two or more
    // bytes in UTF-8.
    if (words.size() != 1 || words[0].quoted || words[0].text.size() != 1)
        throw ScriptError{"separator takes one character"};
    // A byte outside printable ASCII would put broken UTF-8 into every
    // number written.
    const char c = words[0].text[0];
    // The lower bound is '!' and not the space, so a space is refused together with the control
    // characters.
    if (c < '!' || c > '~')
        throw ScriptError{"separator must be a printable ASCII character"};
    // These belong to the numbers themselves: every reading would become
    // ambiguous.
    if (std::string_view("0123456789+-eE").find(c) != std::string_view::npos)
        throw ScriptError{"separator cannot be a digit, a sign or an exponent letter"};
    // Changes the format of the window in use, so fields and meters entered so far are not reset
    // by this command.
    window_->form().format().decimalSeparator = c;
}

void Session::reset(Arguments words)
{
    expectCount(words, 0, "reset");
    // The number format is carried over to the new window; what the old lab work held, such as the
    // meters and the header, goes with it.
    startAfresh(window_->format());
}

// Shared by type() and paste(). It returns only the field; the caller reads the text from
// words[1], which is sure to exist once this has returned, as a wrong count throws.
ControlId Session::fieldWithText(Arguments words, const char* command) const
{
    if (words.size() != 2 || !words[1].quoted)
        throw ScriptError{std::string(command) + " takes a field name and a quoted text"};
    const ControlId field = controlNamed(words[0]);
    if (!calc::isField(field))
        throw ScriptError{words[0].text + " is not a field"};
    return field;
}

void Session::type(Arguments words)
{
    const ControlId field = fieldWithText(words, "type");
    // A refusal by the window is a result and goes into the transcript, after which the script
    // runs on. ScriptError is kept for lines that are wrong in themselves, and it ends the run.
    if (!lab_->type(field, words[1].text))
        out_ << "refused " << calc::controlName(field) << '\n';
}

// A block from a spreadsheet typed cell by cell as a user would; a single
// line as an ordinary paste, which replaces the field's text here.
void Session::paste(Arguments words)
{
    const ControlId field = fieldWithText(words, "paste");
    // Asked before lab_->paste(), so that a disabled field gets the same answer for a block as for
    // a single line.
    if (!window_->form().model().isEnabled(field)) {
        out_ << "refused " << calc::controlName(field) << '\n';
        return;
    }
    const calc::LabWork::Pasted pasted = lab_->paste(field, words[1].text);
    // An ordinary paste is still to be carried out at this point: the type() call inside the
    // condition does it, and its result decides whether "refused" is written. For any remaining
    // kind there is nothing left to do.
    if (pasted.kind == calc::LabWork::Pasted::Kind::Refused)
        printError("EPasteError", pasted.refusal);
    else if (pasted.kind == calc::LabWork::Pasted::Kind::Ordinary && !lab_->type(field, words[1].text))
        out_ << "refused " << calc::controlName(field) << '\n';
}

void Session::click(Arguments words)
{
    expectCount(words, 1, "click");
    const ControlId button = controlNamed(words[0]);
    // The wrong kind of control is a mistake in the script and stops it, while a button that does
    // not accept the press is only reported as refused.
    if (button.kind != ControlKind::Button)
        throw ScriptError{words[0].text + " is not a button"};
    if (!lab_->press(button))
        out_ << "refused " << calc::controlName(button) << '\n';
}

void Session::print(Arguments words)
{
    if (words.empty())
        throw ScriptError{"print takes one or more names"};
    // All names are resolved before the first is printed, so an unknown name at the end of the
    // line leaves no half of the output in the transcript. A name given twice is printed twice.
    std::vector<ControlId> controls;
    for (const Word& word : words)
        controls.push_back(controlNamed(word));
    for (const ControlId id : controls)
        printControl(id);
}

void Session::meters(Arguments words)
{
    if (words.size() != 4 || !std::all_of(words.begin(), words.end(), [](const Word& w) { return w.quoted; }))
        throw ScriptError{"meters takes four quoted texts"};
    // Replaces both meters in one step, both by class. A digital meter, or one without an entry,
    // is set through meter().
    lab_->setMeters({calc::analysis::MeterEntry::ofClass(words[0].text, words[1].text),
                     calc::analysis::MeterEntry::ofClass(words[2].text, words[3].text)});
}

// meter V|A class "γ" "X_N", meter V|A digital "a" "b", meter V|A none:
// one meter as the user would set it, the other as it is.
void Session::meter(Arguments words)
{
    const auto fail = [] {
        throw ScriptError{"meter takes V or A, then class \"γ\" \"X_N\", digital \"a\" \"b\" or none"};
    };
    if (words.size() < 2 || words[0].quoted || (words[0].text != "V" && words[0].text != "A") || words[1].quoted)
        fail();
    calc::analysis::MeterEntry entry;
    if (const std::optional<calc::analysis::MeterKind> kind = calc::report::kindOfCode(words[1].text)) {
        if (words.size() != 4 || !words[2].quoted || !words[3].quoted)
            fail();
        entry = calc::analysis::MeterEntry::of(*kind, words[2].text, words[3].text);
    } else if (words[1].text != "none" || words.size() != 2) {
        fail();
    }
    calc::analysis::MeterEntries meters = lab_->meters();
    (words[0].text == "V" ? meters.voltmeter : meters.ammeter) = entry;
    lab_->setMeters(meters);
}

// header "СТУДЕНТ" "ГРУППА" "РАБОТА" "ДАТА": whose work it is, as the
// analysis window's fields take it.
void Session::header(Arguments words)
{
    if (words.size() != 4 || !std::all_of(words.begin(), words.end(), [](const Word& w) { return w.quoted; }))
        throw ScriptError{"header takes four quoted texts: student, group, work and date"};
    // The texts are told apart by position alone, in the order the error message gives: student,
    // group, work, date.
    lab_->setHeader({words[0].text, words[1].text, words[2].text, words[3].text});
}

// Accepts exactly one character from 1 to 7, so "0", "8", "07" and "10" are all refused and no
// number has to be parsed. For "3" the result is '3' - '0' = 3.
int Session::row(Arguments words, const char* command)
{
    expectCount(words, 1, command);
    const std::string& row = words[0].text;
    if (words[0].quoted || row.size() != 1 || row[0] < '1' || row[0] > '7')
        throw ScriptError{std::string(command) + " takes a row, 1 to 7"};
    return row[0] - '0';
}

// A reading left out of the fit, or taken back into it.
void Session::exclude(Arguments words)
{
    // row() throws before setLeftOut() is called, so a bad row changes nothing.
    lab_->setLeftOut(row(words, "exclude"), true);
}

void Session::include(Arguments words)
{
    lab_->setLeftOut(row(words, "include"), false);
}

void Session::analysis(Arguments words)
{
    expectCount(words, 0, "analysis");
    const calc::analysis::Analysis analysis = lab_->analysis();
    out_ << "analysis "
         << calc::report::analysisJson(analysis,
                                       calc::analysis::lineMonteCarlo(analysis, limits_.maxTrials, limits_.block),
                                       lab_->header(), window_->format())
         << '\n';
}

// view [ru|en]: what the analysis window and the page show of the work, its
// Monte Carlo run to its end, in the language named (the program's unless
// named).
void Session::view(Arguments words)
{
    if (words.size() > 1)
        throw ScriptError{"view takes ru, en or nothing"};
    std::optional<calc::text::Language> language = calc::text::language();
    if (!words.empty())
        language = words[0].quoted ? std::nullopt : calc::text::languageNamed(words[0].text);
    if (!language)
        throw ScriptError{"view takes ru, en or nothing"};
    const calc::analysis::Analysis analysis = lab_->analysis();
    calc::view::MonteCarloShown monteCarlo{calc::view::MonteCarloShown::State::Done,
                                           calc::analysis::lineMonteCarlo(analysis, limits_.maxTrials, limits_.block)};
    out_ << "view " << calc::view::labViewJson(calc::view::labView(*lab_, monteCarlo, *language)) << '\n';
}

// To be called before a file is touched. The count is checked before the permission, so a
// malformed command gets the same message whether or not files are allowed.
void Session::allowFiles(Arguments words, const char* command) const
{
    if (words.size() != 1)
        throw ScriptError{std::string(command) + " takes a file name"};
    if (files_ == FileCommands::Refused)
        throw ScriptError{std::string(command) + " is not allowed here"};
}

// A readings file into the window as a user would type it; what cannot be
// read changes nothing.
void Session::open(Arguments words)
{
    allowFiles(words, "open");
    // The size limit is handed to the reading itself. A file that cannot be read is reported in
    // the transcript and does not end the script.
    const auto bytes = calc::files::readWholeFile(words[0].text, calc::readings_file::maxFileBytes);
    if (const auto* error = std::get_if<calc::files::FileError>(&bytes)) {
        printError("EInOutError", calc::text::say(error->message));
        return;
    }
    // A returned value means failure. The warnings below are asked for only after success, so they
    // belong to this file and not to one opened earlier.
    if (const auto failure = lab_->open(std::get<std::string>(bytes))) {
        printError("EReadError", calc::readings_file::inWords(*failure));
        return;
    }
    // What the reading found that a user is told of.
    for (const calc::text::Message& warning : lab_->lastOpened().warnings)
        out_ << "warning " << quote(calc::text::say(warning)) << '\n';
}

// The bytes `save` writes: the readings file, or for a name ending in
// ".xlsx" the workbook of the work, its analysis and its Monte Carlo.
std::variant<std::string, calc::text::Message> Session::bytesToSave(const std::string& path) const
{
    // The comparison heeds case, so a name ending in ".XLSX" gets the readings file. The length is
    // tested first because size() is unsigned: for the name "a", 1 - 5 would wrap round to a huge
    // position.
    const std::string_view extension = ".xlsx";
    if (path.size() >= extension.size() &&
        path.compare(path.size() - extension.size(), extension.size(), extension) == 0) {
        // One analysis serves both the Monte Carlo and the workbook. The run uses the same limits
        // as the "analysis" command.
        const calc::analysis::Analysis analysis = lab_->analysis();
        const auto monteCarlo = calc::analysis::lineMonteCarlo(analysis, limits_.maxTrials, limits_.block);
        return calc::workbook::xlsxBytes(calc::workbook::labWorkbook(
            {window_->controls(), window_->format(), analysis, monteCarlo, lab_->header(), lab_->meters()}));
    }
    // Not const, so that the string can be moved out below instead of copied.
    auto bytes = lab_->bytesToSave();
    if (const auto* error = std::get_if<calc::files::FileError>(&bytes))
        return error->message;
    return std::move(std::get<std::string>(bytes));
}

void Session::save(Arguments words)
{
    allowFiles(words, "save");
    const auto bytes = bytesToSave(words[0].text);
    if (const auto* error = std::get_if<calc::text::Message>(&bytes)) {
        printError("EWriteError", calc::text::say(*error));
        return;
    }
    // No one here to ask whether a read-only file or one with other hard
    // links may be written: it is refused.
    const auto written = calc::files::writeWholeFile(words[0].text, std::get<std::string>(bytes));
    if (const auto* error = std::get_if<calc::files::FileError>(&written)) {
        const bool refused = calc::files::refusedWithoutConsent(error->problem);
        printError(refused ? "EWriteError" : "EInOutError", calc::text::say(error->message));
    }
}

// The readings computed anew after a correction; each chosen value no
// longer among the pairs is said as it is cleared.
void Session::recompute(Arguments words)
{
    expectCount(words, 0, "recompute");
    // The recomputation runs once, before the loop's first step, so each line reports a cell that
    // is already cleared, with the text it held.
    for (const auto& [cell, text] : lab_->recompute().cleared)
        out_ << "cleared " << calc::controlName(cell) << ' ' << quote(text) << '\n';
}

void Session::focus(Arguments words)
{
    expectCount(words, 0, "focus");
    printFocus();
}

void Session::state(Arguments words)
{
    expectCount(words, 0, "state");
    // Writes the same lines as "print" and "focus", in the order of allControls(), so the two
    // forms can be compared directly.
    for (const ControlId id : calc::allControls())
        printControl(id);
    printFocus();
}

void Session::printControl(ControlId id)
{
    const calc::WindowModel& model = window_->form().model();
    out_ << calc::controlName(id) << ' ';
    // Each kind shows only what matters for it: a field its text and whether it is enabled, a
    // message its visibility but not its words, a button whether it is enabled. There is no
    // default branch, so a new kind needs its own case or its line ends after the name.
    switch (id.kind) {
    case ControlKind::Input:
    case ControlKind::Output:
        out_ << quote(model.text(id)) << ' ' << (model.isEnabled(id) ? "enabled" : "disabled");
        break;
    case ControlKind::Message: out_ << (model.isVisible(id) ? "visible" : "hidden"); break;
    case ControlKind::Button: out_ << (model.isEnabled(id) ? "enabled" : "disabled"); break;
    }
    out_ << '\n';
}

void Session::printFocus()
{
    const std::optional<ControlId> focus = window_->form().model().focus();
    // With no control focused the word "none" takes the place of a name, so the line is written in
    // either case.
    out_ << "focus " << (focus ? calc::controlName(*focus) : "none") << '\n';
}

void Session::printError(const char* className, const std::string& message)
{
    // The line has the same form as the one the window's error callback writes. The class name is
    // given as text because no exception is thrown on these paths.
    out_ << "error " << className << ' ' << quote(message) << '\n';
}

}  // namespace calcscript
