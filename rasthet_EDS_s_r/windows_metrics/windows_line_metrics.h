// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFont;

namespace gui {

// The vertical metrics by which Windows lays out a line of a font: the
// font's Windows ascent and descent (OS/2 usWinAscent and usWinDescent),
// each scaled to the pixel size and rounded.  For Tahoma at 11 px that is an
// 11 px ascent in a 13 px line, where Qt, following the typographic metrics,
// gives 9 px in 11.
struct WindowsLineMetrics {
    int ascent = 0;
    int descent = 0;
    [[nodiscard]] int height() const { return ascent + descent; }
};

// Qt's own metrics where the font has no OS/2 table.
WindowsLineMetrics windowsLineMetrics(const QFont& font);

// How many pixels lower than Qt a line's text starts when its baseline
// stands at the Windows ascent; never negative.
int lowerToWindowsBaseline(const QFont& font);

}  // namespace gui
