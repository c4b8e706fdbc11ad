// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "calc/window_layout/window_layout.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

// The designed layout (calc/window_layout) as the Qt window builds it, and
// what only it needs of it.
namespace gui::layout {

using namespace calc::layout;  // NOLINT(google-build-using-namespace): the window's own tables

// Every static caption, message and button text with the width it must fit
// in, for the window's font.
std::vector<CaptionBox> captionBoxes();

}  // namespace gui::layout
