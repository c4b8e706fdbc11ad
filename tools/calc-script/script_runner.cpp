// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/calc-script/script_runner.h"

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/checked_math.h"
#include "calc/errors.h"
#include "calc/files/atomic_write.h"
#include "calc/files/whole_file.h"
#include "calc/headless_form.h"
#include "calc/number_text.h"
#include "calc/quoting.h"
#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/window_readings.h"
#include "calc/spreadsheet_paste/block_paste.h"
#include "tools/calc-script/analysis_json.h"

namespace calcscript {

namespace {

using calc::ControlId;
using calc::ControlKind;
using calc::quote;

// A line that cannot be carried out: the script stops with status 2.
struct ScriptError {
    std::string reason;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Splits a line into words separated by blanks; a word starting with a
// double quote runs to its closing quote and is unescaped.
struct Word {
    std::string text;
    bool quoted = false;
};

std::vector<Word> splitWords(std::string_view line)
{
    std::vector<Word> words;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && isSpace(line[pos]))
            ++pos;
        if (pos == line.size())
            return words;
        if (line[pos] == '"') {
            std::optional<std::string> text = calc::unquote(line, pos);
            if (!text)
                throw ScriptError{"malformed quoted text"};
            if (pos < line.size() && !isSpace(line[pos]))
                throw ScriptError{"text after a closing quote"};
            words.push_back({std::move(*text), true});
        } else {
            const std::size_t start = pos;
            while (pos < line.size() && !isSpace(line[pos]))
                ++pos;
            words.push_back({std::string(line.substr(start, pos - start)), false});
        }
    }
}

ControlId controlNamed(const Word& word)
{
    const std::optional<ControlId> id = word.quoted ? std::nullopt : calc::controlByName(word.text);
    if (!id)
        throw ScriptError{"unknown name '" + word.text + "'"};
    return *id;
}

class Session {
public:
    Session(std::ostream& out, char separator, const MonteCarloLimits& limits, FileCommands files)
        : out_(out),
          form_(std::make_unique<calc::HeadlessForm>(calc::NumberFormat{separator})),
          limits_(limits),
          files_(files)
    {
    }

    void perform(const std::vector<Word>& words)
    {
        const std::string& command = words[0].text;
        const std::size_t arguments = words.size() - 1;
        if (words[0].quoted)
            throw ScriptError{"a command is not quoted"};
        if (command == "separator") {
            if (arguments != 1 || words[1].quoted || words[1].text.size() != 1)
                throw ScriptError{"separator takes one character"};
            // A byte outside printable ASCII would put broken UTF-8 into
            // every number written.
            const char c = words[1].text[0];
            if (c < '!' || c > '~')
                throw ScriptError{"separator must be a printable ASCII character"};
            // These belong to the numbers themselves: every reading would
            // become ambiguous.
            if (std::string_view("0123456789+-eE").find(c) != std::string_view::npos)
                throw ScriptError{"separator cannot be a digit, a sign or an exponent letter"};
            form_->format().decimalSeparator = words[1].text[0];
        } else if (command == "reset") {
            expectArguments(arguments, 0, command);
            form_ = std::make_unique<calc::HeadlessForm>(form_->format());
            meters_ = {};
            excluded_.clear();
            countSeen_.clear();
        } else if (command == "type") {
            if (arguments != 2 || !words[2].quoted)
                throw ScriptError{"type takes a field name and a quoted text"};
            const ControlId field = controlNamed(words[1]);
            if (!calc::isField(field))
                throw ScriptError{words[1].text + " is not a field"};
            guarded(field, [&] { return form_->type(field, words[2].text); });
            includeAllOnANewCount();
        } else if (command == "paste") {
            if (arguments != 2 || !words[2].quoted)
                throw ScriptError{"paste takes a field name and a quoted text"};
            const ControlId field = controlNamed(words[1]);
            if (!calc::isField(field))
                throw ScriptError{words[1].text + " is not a field"};
            paste(field, words[2].text);
            includeAllOnANewCount();
        } else if (command == "click") {
            expectArguments(arguments, 1, command);
            const ControlId button = controlNamed(words[1]);
            if (button.kind != ControlKind::Button)
                throw ScriptError{words[1].text + " is not a button"};
            guarded(button, [&] { return form_->click(button); });
            if (button == calc::Button1)
                excluded_.clear();  // Clear includes every reading again
            includeAllOnANewCount();
        } else if (command == "print") {
            if (arguments == 0)
                throw ScriptError{"print takes one or more names"};
            std::vector<ControlId> controls;
            for (std::size_t i = 1; i < words.size(); ++i)
                controls.push_back(controlNamed(words[i]));
            for (const ControlId id : controls)
                printControl(id);
        } else if (command == "meters") {
            if (arguments != 4 || !words[1].quoted || !words[2].quoted || !words[3].quoted || !words[4].quoted)
                throw ScriptError{"meters takes four quoted texts"};
            meters_ = {{words[1].text, words[2].text}, {words[3].text, words[4].text}};
        } else if (command == "exclude" || command == "include") {
            // A reading left out of the fit, or taken back into it.
            expectArguments(arguments, 1, command);
            const std::string& row = words[1].text;
            if (words[1].quoted || row.size() != 1 || row[0] < '1' || row[0] > '7')
                throw ScriptError{command + " takes a row, 1 to 7"};
            if (command == "exclude")
                excluded_.insert(row[0] - '0');
            else
                excluded_.erase(row[0] - '0');
        } else if (command == "analysis") {
            expectArguments(arguments, 0, command);
            const calc::analysis::Analysis analysis =
                calc::analysis::analyze(form_->model(), form_->format(), meters_, excluded_);
            out_ << "analysis "
                 << analysisJson(analysis, calc::analysis::lineMonteCarlo(analysis, limits_.maxTrials, limits_.block),
                                 form_->format())
                 << '\n';
        } else if (command == "open" || command == "save") {
            if (arguments != 1)
                throw ScriptError{command + " takes a file name"};
            if (files_ == FileCommands::Refused)
                throw ScriptError{command + " is not allowed here"};
            if (command == "open")
                openFile(words[1].text);
            else
                saveFile(words[1].text);
        } else if (command == "focus") {
            expectArguments(arguments, 0, command);
            printFocus();
        } else if (command == "state") {
            expectArguments(arguments, 0, command);
            for (const ControlId id : calc::allControls())
                printControl(id);
            printFocus();
        } else {
            throw ScriptError{"unknown command '" + command + "'"};
        }
    }

private:
    static void expectArguments(std::size_t given, std::size_t wanted, const std::string& command)
    {
        if (given != wanted)
            throw ScriptError{command + " takes " + std::to_string(wanted) + " argument(s)"};
    }

    // Runs a user action; a disabled control refuses it, and an error that
    // escapes a handler is printed as the error box would show it.
    template <typename Action>
    void guarded(ControlId control, Action action)
    {
        try {
            if (!action())
                out_ << "refused " << calc::controlName(control) << '\n';
        } catch (const calc::Exception& error) {
            out_ << "error " << error.className() << ' ' << quote(calc::errorBoxText(error.message())) << '\n';
        }
    }

    void printControl(ControlId id)
    {
        const calc::WindowModel& model = form_->model();
        out_ << calc::controlName(id) << ' ';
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

    void printFocus()
    {
        const std::optional<ControlId> focus = form_->model().focus();
        out_ << "focus " << (focus ? calc::controlName(*focus) : "none") << '\n';
    }

    // A readings file into the window as a user would type it; what cannot
    // be read changes nothing.
    void openFile(const std::string& path)
    {
        namespace file = calc::readings_file;
        const auto bytes = calc::files::readWholeFile(path, file::maxFileBytes);
        if (const auto* error = std::get_if<calc::files::FileError>(&bytes)) {
            printError("EInOutError", error->message);
            return;
        }
        const auto read = file::readReadingsFile(std::get<std::string>(bytes), form_->format().decimalSeparator);
        if (const auto* failure = std::get_if<file::ReadFailure>(&read)) {
            printError("EReadError", file::inWords(*failure));
            return;
        }
        const file::ReadingsFile& opened = std::get<file::ReadingsFile>(read);
        try {
            const std::set<int> leftOut = file::typeReadings(*form_, opened);
            countSeen_ = form_->model().text(calc::countField());
            excluded_ = leftOut;
            meters_ = opened.meters;
        } catch (const calc::Exception& error) {
            out_ << "error " << error.className() << ' ' << quote(calc::errorBoxText(error.message())) << '\n';
        }
    }

    void saveFile(const std::string& path)
    {
        namespace file = calc::readings_file;
        const std::optional<file::ReadingsFile> saved = file::readingsOfWindow(form_->model(), meters_, excluded_);
        if (!saved) {
            printError("EWriteError", "нечего сохранять: число измерений не от 2 до 7");
            return;
        }
        const auto bytes = file::bytesForSaving(*saved);
        if (const auto* error = std::get_if<calc::files::FileError>(&bytes)) {
            printError("EWriteError", error->message);
            return;
        }
        // No one here to ask whether a read-only file or one with other
        // hard links may be written: it is refused.
        const auto written = calc::files::writeWholeFile(path, std::get<std::string>(bytes));
        if (const auto* error = std::get_if<calc::files::FileError>(&written)) {
            using calc::files::FileProblem;
            const bool refused = error->problem == FileProblem::ReadOnly || error->problem == FileProblem::HardLinked;
            printError(refused ? "EWriteError" : "EInOutError", error->message);
        }
    }

    // A block from a spreadsheet typed cell by cell as a user would; a
    // single line as an ordinary paste, which replaces the field's text here.
    void paste(ControlId field, const std::string& text)
    {
        if (!form_->model().isEnabled(field)) {
            out_ << "refused " << calc::controlName(field) << '\n';
            return;
        }
        const auto block = calc::spreadsheet_paste::blockPaste(form_->model(), field, text, form_->format());
        if (!block) {
            guarded(field, [&] { return form_->type(field, text); });
            return;
        }
        if (const auto* refusal = std::get_if<calc::spreadsheet_paste::Refusal>(block.operator->())) {
            printError("EPasteError", refusal->message);
            return;
        }
        for (const auto& [id, cell] : std::get<calc::spreadsheet_paste::Typing>(*block))
            guarded(id, [&, id = id, cell = cell] { return form_->type(id, cell); });
    }

    void printError(const char* className, const std::string& message)
    {
        out_ << "error " << className << ' ' << quote(message) << '\n';
    }

    // A new count includes every reading again.
    void includeAllOnANewCount()
    {
        const std::string count = form_->model().text(calc::countField());
        if (count != countSeen_)
            excluded_.clear();
        countSeen_ = count;
    }

    std::ostream& out_;
    std::unique_ptr<calc::HeadlessForm> form_;
    MonteCarloLimits limits_;
    FileCommands files_;
    std::set<int> excluded_;  // rows left out of the fit
    std::string countSeen_;
    calc::analysis::MeterEntries meters_;  // as typed
};

}  // namespace

int runScript(std::istream& script, std::ostream& out, std::ostream& diagnostics, char decimalSeparator,
              const MonteCarloLimits& limits, FileCommands files)
{
    Session session(out, decimalSeparator, limits, files);
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            if (!line.empty() && line[0] == '#')
                continue;
            const std::vector<Word> words = splitWords(line);
            if (words.empty())
                continue;
            session.perform(words);
        } catch (const ScriptError& error) {
            out.flush();
            diagnostics << "calc-script: line " << number << ": " << error.reason << ": " << line << '\n';
            return 2;
        }
    }
    if (script.bad()) {
        out.flush();
        diagnostics << "calc-script: cannot read the script\n";
        return 2;
    }
    return 0;
}

}  // namespace calcscript
