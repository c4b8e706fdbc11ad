// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/result_numbers.h"

#include "calc/checked_math.h"

namespace calc::report {

namespace {

// Gives a quantity's result as plain doubles, starting from value ± U95 and letting a Monte Carlo
// that was not validated replace the ends. An absent number stays absent through each step.
std::optional<double> stored(const std::optional<Extended>& x)
{
    return x ? tryStoreDouble(*x) : std::nullopt;
}

}  // namespace

ResultNumbers resultNumbers(const analysis::Analysis& analysis, analysis::Quantity q,
                            const std::optional<analysis::MonteCarloQuantity>& monteCarlo)
{
    ResultNumbers numbers;
    const std::optional<analysis::Estimate>& estimate = analysis.estimate(q);
    if (!estimate)
        return numbers;
    numbers.value = tryStoreDouble(estimate->value);
    numbers.U95 = stored(estimate->U95);
    if (numbers.value && numbers.U95) {
        numbers.low = *numbers.value - *numbers.U95;
        numbers.high = *numbers.value + *numbers.U95;
    }
    // Both ends are replaced, never just one: with 7 ± 2 and a settled low of 6.3 but no high, low
    // becomes 6.3 and high none, not 9. value and U95 stay the estimate's.
    if (monteCarlo && !monteCarlo->validated) {
        const analysis::MonteCarloResult& ends = monteCarlo->result;
        numbers.low = ends.lowSettled ? tryStoreDouble(ends.low) : std::nullopt;
        numbers.high = ends.high && ends.highSettled ? tryStoreDouble(*ends.high) : std::nullopt;
    }
    return numbers;
}

}  // namespace calc::report
