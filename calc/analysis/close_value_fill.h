// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calc/analysis/pair_results.h"
#include "calc/controls.h"
#include "calc/number_format.h"

namespace calc::analysis {

// What filling in the close values writes: the text of each close per-pair
// value into the chosen cell of the same pair, and the empty text into the
// chosen cells of the other pairs; every chosen EMF cell, then every chosen
// resistance cell.  Nothing when there are no pairs.
std::vector<std::pair<ControlId, std::string>> closeValueFill(const std::vector<PairResult>& pairs,
                                                              const NumberFormat& format);

// Whether the pair cells of the window show what `pairs` gives for them,
// every pair cell beyond them empty: false once a reading was changed after
// the run that filled them, since the fill would then write values of other
// readings.
bool pairCellsShow(const Controls& form, const std::vector<PairResult>& pairs, const NumberFormat& format);

// Whether the user has typed anything into a chosen cell, which the fill
// would overwrite.
bool chosenCellsHoldText(const Controls& form);

}  // namespace calc::analysis
