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
#include "calc/workbook/sheet.h"

namespace calc::workbook {

// What a lab work's workbook is made of: the window as the student left
// it, its analysis and the Monte Carlo where it has run.
struct LabWorkbookContent {
    const Controls& form;
    NumberFormat format;
    const analysis::Analysis& analysis;
    const std::optional<analysis::LineMonteCarlo>& monteCarlo;
    report::ReportHeader header;
    analysis::MeterEntries meters;
};

// Three sheets: the work (whose it is, the meters, the readings with their
// resolutions and whether each is in the fit), the results (each result's
// text beside its value and U95 as numbers, the budget, and what "Далее"
// computed) and the pairs with the close values chosen.  Every number the
// student typed or the window computed is a number cell showing exactly
// its digits.
std::vector<Sheet> labWorkbook(const LabWorkbookContent& content);

}  // namespace calc::workbook
