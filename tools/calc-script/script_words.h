// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/controls.h"

namespace calcscript {

// A line that cannot be carried out: the script stops with status 2.
struct ScriptError {
    std::string reason;
};

// A word of a script line: a run of non-blanks, or a double-quoted text,
// unescaped.
struct Word {
    std::string text;
    bool quoted = false;
};

// The words of a line separated by blanks; ScriptError for a quoted text
// that is malformed or followed by anything but a blank.
std::vector<Word> splitWords(std::string_view line);

// The control a word names; ScriptError where it names none.
calc::ControlId controlNamed(const Word& word);

}  // namespace calcscript
