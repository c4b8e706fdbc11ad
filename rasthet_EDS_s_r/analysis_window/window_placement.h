// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace gui {

// Where a window of `size` (its frame included) goes beside the main
// window, whose frame is `mainFrame`, on a screen whose free area is
// `screen`, never over the main window while the screen has room: to its
// right where it fits, otherwise to its left, below or above it; otherwise
// on the free side with the most room, made smaller to fit there but not
// below `minimum`; only where no side holds even that, over the main window
// at the screen's edge, as large as the screen allows.  Its frame.
QRect placeBeside(const QRect& mainFrame, const QSize& size, const QSize& minimum, const QRect& screen);

// Shows `window` where the user left it last time, or beside `main` the
// first time (placeBeside);
// its place and size are remembered under `key` whenever it is hidden.
void restorePlacement(QWidget* window, const QWidget* main, const QString& key);
void rememberPlacement(const QWidget* window, const QString& key);

}  // namespace gui
