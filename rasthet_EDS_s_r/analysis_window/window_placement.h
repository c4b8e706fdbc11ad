// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace gui {

// Where a window of `size` (its frame included) goes beside `main`, whose
// frame is `mainFrame`, on a screen whose free area is `screen`: to its
// right where it fits, otherwise below it, otherwise cascaded from its top
// left corner and kept on the screen.  The top left corner of its frame.
QPoint placeBeside(const QRect& mainFrame, const QSize& size, const QRect& screen);

// Shows `window` where it was last time, or beside `main` the first time;
// its place and size are remembered under `key` whenever it is hidden.
void restorePlacement(QWidget* window, const QWidget* main, const QString& key);
void rememberPlacement(const QWidget* window, const QString& key);

}  // namespace gui
