// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iosfwd>

namespace calcscript {

// How far the Monte Carlo of each "analysis" may go: the program's own
// adaptive run by default; a fuzzer takes a small one, as it only looks at
// the form of what comes out.
struct MonteCarloLimits {
    std::size_t maxTrials = 1000000;
    std::size_t block = 10000;
};

// Whether "open" and "save" may touch files: a fuzzer's scripts may not.
enum class FileCommands { Allowed, Refused };

// Replays a script of user actions over a fresh headless window and writes
// the transcript to `out`.  Returns the exit status: 0 after the whole
// script, 2 (with a message naming the line on `diagnostics`) on a malformed
// line or an unknown name.
int runScript(std::istream& script, std::ostream& out, std::ostream& diagnostics, char decimalSeparator,
              const MonteCarloLimits& limits = {}, FileCommands files = FileCommands::Allowed);

}  // namespace calcscript
