// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "calc/lab_work/lab_work.h"

namespace calc {

// What an analysis of the lab work takes, exactly as typed: the count and
// the readings, the meters and the readings left out, as a text another
// instance of the core (the page's worker) takes up, so that it computes
// what this one shows.  Not a readings file: a file writes numbers in the
// decimal comma, and "4.06" typed where the comma is the separator would
// come back a reading.
std::string workStateText(const LabWork& lab);

// Types the state into `lab` as a user would (its count first), its meters
// and the readings left out; false, changing nothing, for a text that is
// not one.
bool takeWorkState(LabWork& lab, std::string_view state);

}  // namespace calc
