// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include "calc/files/session_slot.h"

class QWidget;

namespace gui {

// "открыть последние…": the last sessions every window kept in `folder`,
// the newest first, each with its time, its report header, its count of
// readings and the first of them; the one this window keeps (slot
// `ownSlot`, 0 for none) and those other open windows hold are marked.
// The session chosen, or nothing.
std::optional<calc::files::KeptSession> chooseKeptSession(QWidget* parent, const QString& folder, int ownSlot);

}  // namespace gui
