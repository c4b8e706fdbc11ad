// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/controls.h"

namespace calc::layout {

// The name a screen reader gives a field: its role and its row, in the
// language of the texts ("U, строка 3", "ЭДС пары 1–3").  Which pair a pair
// cell holds depends on the count: with a count of 2..7 the cells are named
// by their pairs, otherwise by their rows.
std::string accessibleNameOf(ControlId field, int count);

}  // namespace calc::layout
