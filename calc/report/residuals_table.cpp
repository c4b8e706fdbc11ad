// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/residuals_table.h"

#include <optional>

#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"

namespace calc::report {

Table residualsTable(const analysis::Analysis& analysis, const NumberFormat& format)
{
    Table table{{"строка", "U − (E − r·I), В"}, {}};
    if (!analysis.fit)
        return table;
    const analysis::Measurements& m = analysis.measurements;
    for (int j = 0; j < m.n(); ++j) {
        const auto index = static_cast<std::size_t>(j);
        const std::optional<double> residual = tryStoreDouble(m.U[index] - analysis.fit->at(m.I[index]));
        table.rows.push_back({std::to_string(m.rows[index]),
                              residual ? analysis::readableAtPlace(*residual, -4, format.decimalSeparator) : "—"});
    }
    return table;
}

}  // namespace calc::report
