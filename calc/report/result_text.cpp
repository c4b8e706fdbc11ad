// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/result_text.h"

#include "calc/analysis/rounded_result.h"
#include "calc/checked_math.h"

namespace calc::report {

std::optional<std::string> resultText(const analysis::Estimate& q, const NumberFormat& format)
{
    if (!q.U95)
        return std::nullopt;
    const std::optional<double> value = tryStoreDouble(q.value);
    const std::optional<double> U95 = tryStoreDouble(*q.U95);
    if (!value || !U95)
        return std::nullopt;
    return analysis::roundedResult(*value, *U95, format);
}

std::optional<std::string> resultText(const analysis::Estimate& q, const analysis::MonteCarloQuantity& mc,
                                      const NumberFormat& format)
{
    if (mc.validated)
        return resultText(q, format);
    const std::optional<double> value = tryStoreDouble(q.value);
    const std::optional<double> low = tryStoreDouble(mc.result.low);
    if (!value || !low)
        return resultText(q, format);
    std::optional<std::string> text;
    if (!mc.result.high) {
        text = analysis::lowerBoundResult(*value, *low, format);
    } else if (const std::optional<double> high = tryStoreDouble(*mc.result.high)) {
        text = analysis::asymmetricResult(*value, *high - *value, *value - *low, format);
    }
    return text ? text : resultText(q, format);
}

std::string shownValue(const analysis::Estimate& q, const NumberFormat& format)
{
    const std::optional<std::string> text = resultText(q, format);
    return text ? *text : analysis::significantDigits(q.value, 4, format.decimalSeparator);
}

}  // namespace calc::report
