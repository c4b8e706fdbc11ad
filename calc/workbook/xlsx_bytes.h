// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "calc/text/text.h"
#include "calc/workbook/sheet.h"

namespace calc::workbook {

// The bytes of an Excel workbook (.xlsx) of the sheets, written by
// libxlsxwriter into a folder of its own under the temporary folder and
// read back, so that a save can write them whole or not at all; or why not.
// A text longer than a cell holds is cut, and says so with "…".
std::variant<std::string, text::Message> xlsxBytes(const std::vector<Sheet>& sheets);

}  // namespace calc::workbook
