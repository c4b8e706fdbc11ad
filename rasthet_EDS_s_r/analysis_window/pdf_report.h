// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

#include "calc/analysis/analysis.h"
#include "calc/analysis/line_monte_carlo.h"
#include "calc/analysis/meter_check.h"
#include "calc/report/report_header.h"
#include "rasthet_EDS_s_r/widgets/readings_source.h"

namespace gui {

// What a report is made of.
struct ReportContent {
    const ReadingsSource& readings;
    const calc::analysis::Analysis& analysis;
    const std::optional<calc::analysis::LineMonteCarlo>& monteCarlo;
    calc::report::ReportHeader header;
    calc::analysis::MeterEntries meters;
};

// An A4 report laid out as a lab report: title, date and whose it is, the
// readings, the meters, the results, the plot, the pairs, the chosen values
// and averages of the main window where it holds them, and a paragraph on
// the method.  A heading stays with what follows it and a table is never
// split across pages.  A text typed into a field shows in its cell as it is
// up to 60 characters, shortened beyond.  The whole file, or why it could
// not be made.
std::variant<QByteArray, QString> pdfReport(const ReportContent& content);

}  // namespace gui
