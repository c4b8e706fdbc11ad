// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/no_line_reason.h"

namespace calc::report {

std::optional<std::string> noLineReason(const analysis::Analysis& analysis)
{
    if (analysis.status != analysis::Status::NoFit)
        return std::nullopt;
    if (analysis.fitted.n() < 2)
        return std::string(analysis.measurements.n() < 2 ? "меньше двух показаний — прямую провести нельзя"
                                                         : "в расчёте меньше двух показаний — прямую провести нельзя");
    return std::string("все токи одинаковы — прямую провести нельзя");
}

}  // namespace calc::report
