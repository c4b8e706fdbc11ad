// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace gui {

// The window's icon.  Its pixels are built into the program, so that showing
// it loads no image decoder, no image-format plugins and no icon theme.
QIcon windowIcon();

}  // namespace gui
