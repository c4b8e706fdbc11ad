// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/controls.h"

// Windows filled the way a student leaves them, for the benchmarks.
namespace bench {

// Count 7 and the readings of seven loads, with the rows enabled.
void typeSevenReadings(calc::Controls& form);

// 21 values in each chosen column, the cells enabled.
void typeChosenValues(calc::Controls& form);

void emptyPairCells(calc::Controls& form);
void emptyFinalResults(calc::Controls& form);

// A text in every field, input and result.
void fillEveryField(calc::Controls& form);

}  // namespace bench
