// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace calc::report {

// 1048576 as "1 048 576": digits in groups of three, as Russian writes
// them, joined by no-break spaces so that a line never breaks inside.
std::string groupedDigits(std::size_t n);

}  // namespace calc::report
