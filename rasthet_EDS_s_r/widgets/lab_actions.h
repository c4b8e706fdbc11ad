// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;

namespace gui {

// The commands both windows share, each one QAction with its text, its
// shortcut and whether it can be used now: a window shows them as its
// buttons and menus, and takes their shortcuts.  Made by the program's
// start, which carries them out.
struct LabActions {
    QAction* saveReadings = nullptr;  // Ctrl+S
    QAction* openReadings = nullptr;  // Ctrl+O
    QAction* openLast = nullptr;      // Ctrl+Shift+O
    QAction* chooseLast = nullptr;
    QAction* copyResults = nullptr;  // Ctrl+C in the analysis window
    QAction* savePdf = nullptr;
    QAction* saveWorkbook = nullptr;
    QAction* recompute = nullptr;  // Ctrl+R
};

}  // namespace gui
