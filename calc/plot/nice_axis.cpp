#include "nice_axis.h"

#include <cmath>

#include "rounded_result.h"

namespace calc::plot {

Axis niceAxis(double lo, double hi, int maxTicks)
{
    if (!(hi > lo)) {
        const double half = lo != 0 ? std::fabs(lo) / 10 : 0.5;
        lo -= half;
        hi += half;
    }
    const int steps = maxTicks > 2 ? maxTicks - 1 : 1;
    const double rough = (hi - lo) / steps;
    int exponent = static_cast<int>(std::floor(std::log10(rough)));
    Axis axis;
    // The first of 1, 2, 5, 10 times 10^exponent that covers the range in
    // the steps allowed.
    for (;; ++exponent) {
        bool found = false;
        for (const int mantissa : {1, 2, 5}) {
            const double step = mantissa * std::pow(10.0, exponent);
            const double min = std::floor(lo / step) * step;
            const double max = std::ceil(hi / step) * step;
            if ((max - min) / step <= steps + 1e-9) {
                axis = {min, max, step, exponent, {}};
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    const long count = std::lround((axis.max - axis.min) / axis.step);
    for (long j = 0; j <= count; ++j)
        axis.ticks.push_back(axis.min + static_cast<double>(j) * axis.step);
    return axis;
}

std::string tickLabel(double value, const Axis& axis, char separator)
{
    return analysis::roundedAtPlace(value, axis.stepExponent, separator);
}

}  // namespace calc::plot
