// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/analysis/plausibility.h"
#include "calc/analysis/result_notes.h"
#include "calc/number_format.h"

namespace calc::report {

// A note in words; `trials` those of the Monte Carlo that did not settle.
std::string noteInWords(analysis::ResultNote note, std::size_t trials);
// A reading that looks mistyped, in words.
std::string flagInWords(analysis::Implausible flag);

// The lines under the results table: the correlation of E and r
// ("корреляция E и r: 0,44") where it has one, what U and ν_eff stand for,
// each note in words and each reading that looks mistyped.  None without a
// fit.
std::vector<std::string> resultNoteLines(const analysis::Analysis& analysis,
                                         const std::optional<analysis::LineMonteCarlo>& monteCarlo,
                                         const NumberFormat& format);

}  // namespace calc::report
