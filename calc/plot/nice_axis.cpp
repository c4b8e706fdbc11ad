// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/plot/nice_axis.h"

#include <cfloat>
#include <cmath>

#include "calc/analysis/rounded_result.h"

namespace calc::plot {

std::optional<Axis> niceAxis(double lo, double hi, int maxTicks)
{
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi < lo)
        return std::nullopt;
    if (!(hi > lo)) {
        const double half = lo != 0 ? std::fabs(lo) / 10 : 0.5;
        lo -= half;
        hi += half;
    }
    const int steps = maxTicks > 3 ? maxTicks - 1 : 2;
    const double rough = (hi - lo) / steps;
    // A span that overflows, or steps too fine for a normal double, have no
    // ticks to place.
    if (!std::isfinite(rough) || !(rough >= DBL_MIN))
        return std::nullopt;
    // The first of 1, 2, 5, 10 times 10^exponent that covers the range in
    // the steps allowed.  From at least two steps on, one of them does
    // within two powers of ten of the rough step; rounding of enormous
    // ratios may defeat even that, and then there is no axis.
    const int first = static_cast<int>(std::floor(std::log10(rough)));
    for (int exponent = first; exponent < first + 4; ++exponent) {
        for (const int mantissa : {1, 2, 5}) {
            const double step = mantissa * std::pow(10.0, exponent);
            const double min = std::floor(lo / step) * step;
            const double max = std::ceil(hi / step) * step;
            if (!std::isfinite(min) || !std::isfinite(max) || !(max > min) || (max - min) / step > steps + 1e-9)
                continue;
            Axis axis{min, max, step, exponent, {}};
            const long count = std::lround((max - min) / step);
            for (long j = 0; j <= count; ++j)
                axis.ticks.push_back(min + static_cast<double>(j) * step);
            return axis;
        }
    }
    return std::nullopt;
}

std::string tickLabel(double value, const Axis& axis, char separator)
{
    return analysis::roundedAtPlace(value, axis.stepExponent, separator);
}

}  // namespace calc::plot
