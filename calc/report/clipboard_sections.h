// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/analysis/meter_check.h"
#include "calc/controls.h"
#include "calc/number_format.h"
#include "calc/report/report_header.h"
#include "calc/report/sections.h"

namespace calc::report {

// What "копировать" puts on the clipboard of a fitted analysis: whose work
// it is, the readings, the meters, the results and their notes.
std::vector<Section> clipboardSections(const ReportHeader& header, const Controls& form,
                                       const analysis::MeterEntries& meters, const analysis::Analysis& analysis,
                                       const std::optional<analysis::LineMonteCarlo>& monteCarlo,
                                       const NumberFormat& format);

}  // namespace calc::report
