// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/residuals_table.h"

#include <optional>

#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"

namespace calc::report {

// Lists the readings of a finished analysis with their residuals, one table row for each reading
// in the order given. Without a fit the result still has its headings, but no rows.
Table residualsTable(const analysis::Analysis& analysis, const NumberFormat& format)
{
    Table table{{"строка", "U − (E − r·I), В"}, {}};
    if (!analysis.fit)
        return table;
    for (const analysis::ReadingResult& reading : analysis.readings) {
        // A reading without a residual and one whose residual tryStoreDouble can't give both end
        // up empty here, and so both show "—".
        const std::optional<double> residual = reading.residual ? tryStoreDouble(*reading.residual) : std::nullopt;
        table.rows.push_back({std::to_string(reading.row),
                              residual ? analysis::readableAtPlace(*residual, -4, format.decimalSeparator) : "—"});
    }
    return table;
}

}  // namespace calc::report
