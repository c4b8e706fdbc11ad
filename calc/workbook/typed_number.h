// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/workbook/sheet.h"

namespace calc::workbook {

// A number as typed, as a number cell that shows exactly its digits: "0,20"
// is 0.2 in the format "0.00", "-3" is -3 in "0".  A text with an exponent,
// a sign "+", zeros before its first whole digit ("007"), more than 15
// significant digits (more than a spreadsheet keeps), more than 30
// decimals (more than a format shows) or anything that is
// not a plain decimal with `separator` stays a text cell, as typed; an
// empty text an empty cell.
Cell typedNumberCell(const std::string& text, char separator);

}  // namespace calc::workbook
