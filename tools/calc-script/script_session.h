// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <variant>

#include "calc/lab_work/headless_window.h"
#include "calc/lab_work/lab_work.h"
#include "tools/calc-script/script_runner.h"
#include "tools/calc-script/script_words.h"

namespace calcscript {

// A script's lab work over a fresh headless window, and what each command
// does to it and prints of it.
class Session {
public:
    Session(std::ostream& out, char separator, const MonteCarloLimits& limits, FileCommands files);

    // One line's words, the command first; ScriptError for a line that
    // cannot be carried out.
    void perform(const std::vector<Word>& words);

private:
    using Arguments = std::span<const Word>;
    using Command = void (Session::*)(Arguments);
    struct Entry {
        const char* name;
        Command run;
    };
    static const Entry commands[];

    void separator(Arguments words);
    void reset(Arguments words);
    void type(Arguments words);
    void paste(Arguments words);
    void click(Arguments words);
    void print(Arguments words);
    void meters(Arguments words);
    void meter(Arguments words);
    void exclude(Arguments words);
    void include(Arguments words);
    void analysis(Arguments words);
    void view(Arguments words);
    void open(Arguments words);
    void save(Arguments words);
    [[nodiscard]] std::variant<std::string, calc::text::Message> bytesToSave(const std::string& path) const;
    void focus(Arguments words);
    void state(Arguments words);
    void recompute(Arguments words);
    void header(Arguments words);

    void startAfresh(calc::NumberFormat format);
    // A field named by the first word, for a command with a quoted text.
    calc::ControlId fieldWithText(Arguments words, const char* command) const;
    // A row 1 to 7, the only word.
    static int row(Arguments words, const char* command);
    void allowFiles(Arguments words, const char* command) const;
    void printControl(calc::ControlId id);
    void printFocus();
    void printError(const char* className, const std::string& message);

    std::ostream& out_;
    MonteCarloLimits limits_;
    FileCommands files_;
    std::unique_ptr<calc::HeadlessWindow> window_;
    std::unique_ptr<calc::LabWork> lab_;
};

}  // namespace calcscript
