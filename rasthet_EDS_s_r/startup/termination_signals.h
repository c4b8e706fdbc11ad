// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gui {

// SIGTERM, SIGHUP and SIGINT end the program through its event loop, as
// the last window closing does, so that what it still has to write (the
// last session) is on the disk first: the handler only wakes the loop,
// which then leaves every loop it runs, modal ones too.  Call once, with
// the application made.
void endOnTerminationSignals();

}  // namespace gui
