// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "rasthet_EDS_s_r/form/tform1.h"

namespace gui {

// The window as the program starts it, in the order that shows it soonest
// (fontconfig started before it, see startFontconfig): shown empty, so that
// the display maps it without waiting; its controls built just after,
// before its first paint (nothing typed meanwhile is lost: it waits in the
// queue behind the build), with the window's font as the application's so
// that the desktop's face is never loaded only to be thrown away; the icon
// last.
std::unique_ptr<TForm1> showFormBeforeBuilding();

}  // namespace gui
