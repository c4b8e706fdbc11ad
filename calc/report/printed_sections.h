// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/analysis/meter_check.h"
#include "calc/controls.h"
#include "calc/number_format.h"
#include "calc/report/report_header.h"

namespace calc::report {

// What a printed report is made of: the analysis and its Monte Carlo, the
// main window's fields, the meters and whose work it is.
struct PrintedReportSource {
    const analysis::Analysis& analysis;
    const std::optional<analysis::LineMonteCarlo>& monteCarlo;
    const Controls& controls;
    const analysis::MeterEntries& meters;
    const ReportHeader& header;
    NumberFormat format;
};

// A section of the printed report: its heading (none for the title) and
// its body in HTML, or the plot, which each front end draws itself.
struct PrintedSection {
    std::string heading;
    std::string body;
    bool plot = false;
};

// The report as a lab report is laid out: title, date and whose it is, the
// readings, the meters, the results, the plot, the pairs, the chosen values
// and averages of the main window where it holds them, and a paragraph on
// the method.  A section with nothing to say is left out.
std::vector<PrintedSection> printedSections(const PrintedReportSource& source);

// "Иванов Иван, ФИ-21" for each page's foot: the student, then the group.
std::string whoseReport(const ReportHeader& header);

}  // namespace calc::report
