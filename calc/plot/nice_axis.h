// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace calc::plot {

// An axis from min to max in steps of 1, 2 or 5 times a power of ten, with a
// tick at every step.
struct Axis {
    double min = 0;
    double max = 1;
    double step = 1;
    int stepExponent = 0;  // step = {1, 2, 5} × 10^stepExponent
    std::vector<double> ticks;
    bool operator==(const Axis&) const = default;
};

// The smallest such axis around lo..hi with the fewest steps of at most
// maxTicks - 1 (two at the least); an empty range is widened around its
// value.  Nothing where no such axis exists in doubles: bounds that are not
// finite, a span that overflows or steps below the normal doubles.
std::optional<Axis> niceAxis(double lo, double hi, int maxTicks);

// A tick's text: as many decimals as the step needs, with the separator.
std::string tickLabel(double value, const Axis& axis, char separator);

// The linear map of an axis onto pixels from `from` (at min) to `to` (at max);
// `to` may be smaller than `from`, as for a vertical axis.
struct AxisMap {
    double min;
    double max;
    double from;
    double to;
    [[nodiscard]] double toPixel(double value) const { return from + (value - min) / (max - min) * (to - from); }
};

}  // namespace calc::plot
