// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/plain_frame.h"

#include <QFrame>
#include <QPalette>

namespace gui {

// Sets a one-pixel box in a colour derived once from the frame's current palette.
void usePlainFrame(QFrame* frame)
{
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    // Plain frames are drawn in WindowText; a brightness of 240 becomes 240 / 1.6 = 150.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Window).darker(160));
    frame->setPalette(palette);
}

}  // namespace gui
