// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/analysis/analysis.h"

namespace calcscript {

// The analysis as one JSON object: numbers as shortest round-trip doubles,
// null where a value is undefined (an infinite ν_eff included).
std::string analysisJson(const calc::analysis::Analysis& analysis, const calc::NumberFormat& format);

}  // namespace calcscript
