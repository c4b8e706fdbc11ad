// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/result_text.h"

#include <cmath>

#include "calc/analysis/exact_fit.h"
#include "calc/checked_math.h"

namespace calc::report {

namespace {

using analysis::Rational;

// The value to round: exactly as the readings typed give it, or the
// estimate's own where they are too long to be taken exactly.
std::optional<Rational> valueOf(const analysis::Analysis& analysis, analysis::Quantity q)
{
    const std::optional<analysis::Estimate>& estimate = analysis.estimate(q);
    if (!estimate)
        return std::nullopt;
    // Tried first, so that the rounding starts from the exact value and not from one already
    // rounded to a double, which could tip a value lying on a rounding boundary.
    if (std::optional<Rational> exact = analysis::exactFitValue(analysis.fitted, q))
        return exact;
    // The fallback is a Rational made from the double; an estimate that doesn't fit a double gives
    // no value at all.
    const std::optional<double> stored = tryStoreDouble(estimate->value);
    return stored ? std::optional<Rational>(*stored) : std::nullopt;
}

std::optional<int> unsettledAt(bool settled, Extended noise)
{
    // Written as a negation so that a NaN noise is turned away as well as zero and negative ones.
    if (settled || !(noise > 0))
        return std::nullopt;
    const std::optional<double> stored = tryStoreDouble(noise);
    return stored ? std::optional<int>(analysis::placeAtOrAbove(*stored)) : std::nullopt;
}

}  // namespace

std::optional<analysis::CoverageEnds> coverageEndsOf(const analysis::MonteCarloResult& result)
{
    const std::optional<double> low = tryStoreDouble(result.low);
    // The lower end is required. Where it has not settled, its noise must be finite, as otherwise
    // no decimal place could be named for it.
    if (!low || (!result.lowSettled && !isFinite(result.lowNoise)))
        return std::nullopt;
    analysis::CoverageEnds ends;
    ends.low = *low;
    ends.lowUnsettledAt = unsettledAt(result.lowSettled, result.lowNoise);
    // An absent upper end leaves ends.high empty, which stands for an interval open above.
    if (result.high) {
        ends.high = tryStoreDouble(*result.high);
        // An upper end that exists but doesn't fit a double makes the whole result empty. Leaving
        // just ends.high empty would present a bounded interval as an open one.
        if (!ends.high)
            return std::nullopt;
        ends.highUnsettledAt = unsettledAt(result.highSettled, result.highNoise);
    }
    return ends;
}

std::optional<std::string> resultText(const analysis::Analysis& analysis, analysis::Quantity q,
                                      const NumberFormat& format)
{
    const std::optional<Rational> value = valueOf(analysis, q);
    // The two arms differ in type, so the conditional makes a temporary optional; binding it to a
    // const reference keeps it alive to the end of the function.
    const std::optional<Extended>& U95 = analysis.estimate(q) ? analysis.estimate(q)->U95 : std::nullopt;
    const std::optional<double> storedU95 = U95 ? tryStoreDouble(*U95) : std::nullopt;
    if (!value || !storedU95)
        return std::nullopt;
    return analysis::roundedResult(*value, *storedU95, format);
}

std::optional<std::string> resultText(const analysis::Analysis& analysis, analysis::Quantity q,
                                      const analysis::MonteCarloQuantity& mc, const NumberFormat& format)
{
    // A validated interval needs nothing from the Monte Carlo, so the text is the same as without
    // one.
    if (mc.validated)
        return resultText(analysis, q, format);
    const std::optional<Rational> value = valueOf(analysis, q);
    const std::optional<analysis::CoverageEnds> ends = coverageEndsOf(mc.result);
    std::optional<std::string> text;
    if (value && ends)
        text = analysis::coverageResult(*value, *ends, format);
    // Where the value or the interval's ends are missing, the GUM text is used instead, which may
    // itself be empty.
    return text ? text : resultText(analysis, q, format);
}

std::optional<std::string> intervalText(const analysis::Analysis& analysis, analysis::Quantity q,
                                        const analysis::MonteCarloQuantity& mc, const NumberFormat& format)
{
    // Doesn't look at mc.validated, so the interval can be shown beside a "value ± U95" text too.
    // The value is needed here although the text shows only the ends, because intervalResult takes
    // it.
    const std::optional<Rational> value = valueOf(analysis, q);
    const std::optional<analysis::CoverageEnds> ends = coverageEndsOf(mc.result);
    if (!value || !ends)
        return std::nullopt;
    return analysis::intervalResult(*value, *ends, format);
}

std::string shownValue(const analysis::Analysis& analysis, analysis::Quantity q, const NumberFormat& format)
{
    // Unlike resultText this gives a text in each case: the result, then the bare value to four
    // significant digits, then "—" without an estimate.
    if (const std::optional<std::string> text = resultText(analysis, q, format))
        return *text;
    const std::optional<analysis::Estimate>& estimate = analysis.estimate(q);
    return estimate ? analysis::significantDigits(estimate->value, 4, format.decimalSeparator) : "—";
}

}  // namespace calc::report
