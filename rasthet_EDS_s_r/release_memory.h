#pragma once

// Gives the memory the program has freed back to the system.  A huge text
// in a field, and the error box that names it, take hundreds of megabytes
// that the C library otherwise keeps for later.
void releaseFreedMemory();
