// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

namespace gui {

// Where the program keeps what must outlive a window: $XDG_STATE_HOME/
// rasthet_EDS_s_r, ~/.local/state/rasthet_EDS_s_r without it.
QString stateFolder();

// The journal of writes in place there (calc/files/in_place_journal.h), as
// the system names it.
std::string inPlaceJournalFolder();

}  // namespace gui
