// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

namespace calcscript {

// Replays a script of user actions over a fresh headless window and writes
// the transcript to `out`.  Returns the exit status: 0 after the whole
// script, 2 (with a message naming the line on `diagnostics`) on a malformed
// line or an unknown name.
int runScript(std::istream& script, std::ostream& out, std::ostream& diagnostics,
              char decimalSeparator);

}  // namespace calcscript
