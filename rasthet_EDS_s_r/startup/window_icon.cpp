// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/window_icon.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace gui {

namespace {
#include "rasthet_EDS_s_r/startup/window_icon_pixels.inc"
}  // namespace

// Wraps the built-in pixels in a QImage without copying them, then converts that to the pixmap the
// returned icon holds.
QIcon windowIcon()
{
    const QImage picture(reinterpret_cast<const uchar*>(iconPixels), iconSide, iconSide, QImage::Format_ARGB32);
    return {QPixmap::fromImage(picture)};
}

}  // namespace gui
