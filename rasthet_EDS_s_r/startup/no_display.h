// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gui {

// Whether the program can open a window: a display to connect to, or a Qt
// platform chosen by hand (offscreen, vnc, ...).  Without one Qt would abort
// with advice about reinstalling.
bool haveDisplay();

// What to tell the user instead, on standard error.
void reportNoDisplay(const char* program);

}  // namespace gui
