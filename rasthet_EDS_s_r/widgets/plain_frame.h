// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFrame;

namespace gui {

// A plain grey box round the frame, filled as rectangles: the style's lines
// of a panel fall between device pixels at scales such as 1,5, and its top
// edge vanishes.
void usePlainFrame(QFrame* frame);

}  // namespace gui
