// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/no_display.h"

#include <cstdio>
#include <cstdlib>

namespace gui {

namespace {

// Judges from environment variables whether a window could open, and words the message for when it
// could not. A variable set to nothing counts as unset.
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool haveDisplay()
{
    // No connection is tried: a DISPLAY naming a dead server still passes.
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

void reportNoDisplay(const char* program)
{
    std::fprintf(stderr,
                 "%s: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it on a desktop, or under a virtual one: xvfb-run %s\n",
                 program, program);
}

}  // namespace gui
