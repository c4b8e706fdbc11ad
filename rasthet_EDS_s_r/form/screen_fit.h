// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace gui {

// The window's size on a screen whose free area is `available` (in the
// program's pixels, the scale applied): the designed client size where it
// fits with its frame, otherwise as much of it as fits, with room for a
// scroll bar of `scrollBar` pixels beside the side that is cut where the
// screen has it.
QSize fittedClientSize(const QSize& designed, const QMargins& frame, const QRect& available, int scrollBar);

// Where the window goes: where it is where the screen holds it, otherwise
// moved onto it.
QPoint keptOnScreen(const QRect& frame, const QRect& available);

// Everything of `window` moved, in its place and tab order, onto a canvas of
// the designed size in a scroll area that fills the window: a window
// smaller than designed scrolls instead of cutting its controls off.  The
// scroll area, which the window keeps filled as it is resized.
QScrollArea* scrolledContents(QWidget* window, const QSize& designed);

}  // namespace gui
