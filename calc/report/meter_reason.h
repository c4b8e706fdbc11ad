// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/analysis/meter_check.h"
#include "calc/number_format.h"

namespace calc::report {

// Why a meter's fields do not count, in words, with the meter's unit ("В",
// "А"): "предел 0,5 В меньше показания 1,47 В".  For a meter that counts,
// the warning about a class outside the standard series; nothing else.
std::optional<std::string> meterReason(const analysis::MeterCheck& check, const char* unit, const NumberFormat& format);

}  // namespace calc::report
