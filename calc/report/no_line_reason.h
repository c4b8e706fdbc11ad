// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/analysis/analysis.h"

namespace calc::report {

// Why readings that are counted give no line, in words: too few of them in
// the fit, or all at one current.  Nothing with a line or without a count.
std::optional<std::string> noLineReason(const analysis::Analysis& analysis);

}  // namespace calc::report
