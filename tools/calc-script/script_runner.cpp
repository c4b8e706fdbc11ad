// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/calc-script/script_runner.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/calc-script/script_session.h"
#include "tools/calc-script/script_words.h"

namespace calcscript {

int runScript(std::istream& script, std::ostream& out, std::ostream& diagnostics, char decimalSeparator,
              const MonteCarloLimits& limits, FileCommands files)
{
    // One session serves the whole script, so each line acts on the state the earlier ones left.
    Session session(out, decimalSeparator, limits, files);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the script's own
    // line.
    for (int number = 1; std::getline(script, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A script saved by an editor that marks UTF-8 so.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        try {
            // Tested before the split, so a comment's quotes are not parsed; the # must be the
            // first character.
            if (!line.empty() && line[0] == '#')
                continue;
            const std::vector<Word> words = splitWords(line);
            if (words.empty())
                continue;
            session.perform(words);
        } catch (const ScriptError& error) {
            // Pushes out the transcript of the earlier lines before the message about this one.
            out.flush();
            diagnostics << "calc-script: line " << number << ": " << error.reason << ": " << line << '\n';
            return 2;
        }
    }
    // getline ends the loop both at the end of input and on a read error; bad() tells the error
    // apart.
    if (script.bad()) {
        out.flush();
        diagnostics << "calc-script: cannot read the script\n";
        return 2;
    }
    return 0;
}

}  // namespace calcscript
