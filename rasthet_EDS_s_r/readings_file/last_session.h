// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace gui {

// Where the readings of the last session are kept:
// $XDG_STATE_HOME/rasthet_EDS_s_r/last.csv, ~/.local/state without it.
QString lastSessionFile();

}  // namespace gui
