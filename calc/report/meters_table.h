// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/analysis/meter_check.h"
#include "calc/number_format.h"
#include "calc/report/table.h"

namespace calc::report {

// The meters as typed and what the analysis made of them: a row for each
// meter, its class and range as typed, and "учтён", "не задан", or why it
// does not count.
Table metersTable(const analysis::MeterEntries& entries, const analysis::MeterCheck& voltmeter,
                  const analysis::MeterCheck& ammeter, const NumberFormat& format);

}  // namespace calc::report
