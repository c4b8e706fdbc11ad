// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "calc/number_format.h"
#include "calc/text/text.h"

namespace calc::analysis {

// Why reading `row`'s U or I (`quantity`) is no number the analysis takes:
// empty, not a number in `format`, or beyond the doubles; nothing where it
// reads.
std::optional<text::Message> whyUnreadable(int row, const char* quantity, std::string_view value,
                                           const NumberFormat& format);

}  // namespace calc::analysis
