// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gui {

// One heap for every thread: a heap of its own for each (fontconfig's at
// start, the Monte Carlo's) would hold pages of its own for the little each
// allocates, about 0,1 MiB at start.  Called first, before any thread.
void useOneHeapForEveryThread();

// Gives the memory the program has freed back to the system.  A huge text
// in a field, and the error box that names it, take hundreds of megabytes
// that the C library otherwise keeps for later.
void releaseFreedMemory();

// The same a little later, once what an event is doing with a huge text
// (laying out and painting the fields again, the clipboard's copy of it) is
// over.  Calls while one is pending make no second one.
void releaseFreedMemorySoon();

}  // namespace gui
