// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/result_text.h"

#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"

namespace calc::report {

std::optional<std::string> resultText(const analysis::Quantity& q, const NumberFormat& format)
{
    if (!q.U95)
        return std::nullopt;
    const std::optional<double> value = tryStoreDouble(q.value);
    const std::optional<double> U95 = tryStoreDouble(*q.U95);
    if (!value || !U95)
        return std::nullopt;
    return analysis::roundedResult(*value, *U95, format);
}

std::string shownValue(const analysis::Quantity& q, const NumberFormat& format)
{
    const std::optional<std::string> text = resultText(q, format);
    return text ? *text : analysis::significantDigits(q.value, 4, format.decimalSeparator);
}

}  // namespace calc::report
