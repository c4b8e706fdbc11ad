// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <set>

#include "calc/analysis/meter_check.h"
#include "calc/controls.h"
#include "calc/headless_form.h"
#include "calc/readings_file/readings_file.h"

namespace calc::readings_file {

// What a save keeps of the window: the texts of rows 1..m of a count that
// reads as 2..7, the meters as typed and the rows left out; nothing without
// such a count.
std::optional<ReadingsFile> readingsOfWindow(const Controls& form, const analysis::MeterEntries& meters,
                                             const std::set<int>& excluded);

// Opens a file into the window as a user would: "очистить", then the count
// and each reading typed through the handlers, so that every stage and
// focus rule follows.  The rows it leaves out.
std::set<int> typeReadings(HeadlessForm& form, const ReadingsFile& file);

}  // namespace calc::readings_file
