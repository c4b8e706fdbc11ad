// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/fit_summary.h"

#include "calc/analysis/rounded_result.h"

namespace calc::report {

namespace {

std::string shown(const analysis::Quantity& q, const NumberFormat& format)
{
    return q.text ? *q.text : analysis::significantDigits(q.value, 4, format.decimalSeparator);
}

}  // namespace

std::string fitSummary(const analysis::Analysis& analysis, const NumberFormat& format)
{
    if (analysis.status != analysis::Status::Ok)
        return "нет данных";
    return "прямая U = E − r·I по точкам: " + std::to_string(analysis.measurements.n()) + "; E = " +
           shown(analysis.E, format) + " В, r = " + shown(analysis.r, format) + " Ом";
}

}  // namespace calc::report
