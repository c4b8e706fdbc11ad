// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include "calc/analysis/analysis.h"
#include "calc/analysis/meters.h"
#include "rasthet_EDS_s_r/analysis_window/readings_source.h"

namespace gui {


// An A4 report of the measurement: title and date, the readings, the pairs,
// the chosen values and averages of the main window where it holds them,
// the fit results, the plot and a paragraph on the method.  A text typed
// into a field shows in its cell as it is up to 60 characters, shortened
// beyond, so that the report stays within three pages.  Nothing on
// success, otherwise why the file could not be written; a file that cannot
// be written whole is not written at all.
std::optional<QString> writePdfReport(const QString& path, const ReadingsSource& readings,
                                      const calc::analysis::Analysis& analysis);

}  // namespace gui
