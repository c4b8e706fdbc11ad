// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <cstdlib>

namespace tools {

// The DAMAGE extension's first event number, its version agreed with the
// server; without the extension the tool named `tool` can measure nothing.
inline int damageEventBase(Display* display, const char* tool)
{
    int damageEvent = 0;
    int damageError = 0;
    int major = 1;
    int minor = 1;
    if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0 ||
        XDamageQueryVersion(display, &major, &minor) == 0) {
        std::fprintf(stderr, "%s: the X server has no DAMAGE extension\n", tool);
        std::exit(2);
    }
    return damageEvent;
}

}  // namespace tools
