// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "calc/controls.h"
#include "calc/number_format.h"
#include "calc/text/text.h"

// Readings pasted from a spreadsheet: a block of lines, its cells separated
// by TAB, ";" or spaces.
namespace calc::spreadsheet_paste {

// What the paste types, in order, as a user would.
using Typing = std::vector<std::pair<ControlId, std::string>>;

struct Refusal {
    text::Message message;
};

// A block pasted into `field`:
// - two columns, U and I, into a reading field fill the rows from its row
//   down; into the count field, the count (2 to 7 rows) and then rows 1..n;
// - one column into a U or I field fills that column from its row down.
// Every cell must read as a number (its decimal point or comma becomes the
// window's separator), and the block must fit within the count.  Nothing for
// a text of one line, which is an ordinary paste.
std::optional<std::variant<Typing, Refusal>> blockPaste(const Controls& form, ControlId field, std::string_view text,
                                                        const NumberFormat& format);

}  // namespace calc::spreadsheet_paste
