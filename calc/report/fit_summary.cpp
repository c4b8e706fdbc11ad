// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/fit_summary.h"

#include "calc/report/no_line_reason.h"

#include "calc/report/result_text.h"

namespace calc::report {

std::string fitSummary(const analysis::Analysis& analysis, const NumberFormat& format)
{
    if (const std::optional<std::string> reason = noLineReason(analysis))
        return "нет прямой: " + *reason;
    if (analysis.status != analysis::Status::Ok)
        return "нет данных";
    return "прямая U = E − r·I по точкам: " + std::to_string(analysis.fitted.n()) +
           "; E = " + shownValue(analysis.E, format) + " В, r = " + shownValue(analysis.r, format) + " Ом";
}

}  // namespace calc::report
