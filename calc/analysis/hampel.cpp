// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/hampel.h"

#include <algorithm>
#include <cmath>

namespace calc::analysis {

namespace {

// Takes its own copy because it sorts, so the caller's order is kept. The values must not be
// empty; the early return for fewer than three sees to that.
Extended median(std::vector<Extended> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

std::vector<bool> hampelClose(const std::vector<std::optional<std::int64_t>>& values,
                              const std::vector<Extended>& reach)
{
    std::vector<Extended> present;
    for (const auto& v : values)
        if (v)
            present.push_back(static_cast<Extended>(*v));

    std::vector<bool> close(values.size(), false);
    if (present.size() < 3) {
        for (std::size_t j = 0; j < values.size(); ++j)
            close[j] = values[j].has_value();
        return close;
    }
    const Extended M = median(present);
    std::vector<Extended> deviations;
    deviations.reserve(present.size());
    for (const Extended v : present)
        deviations.push_back(magnitudeOf(v - M));
    const Extended MAD = median(deviations);
    // For 10, 11, 12, 50 the median is 11.5, the deviations 1.5, 0.5, 0.5, 38.5 and MAD 1, so the
    // bound is 4.4478 and only 50 falls outside.
    const Extended bound = 3 * 1.4826L * MAD;
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (!values[j])
            continue;
        const Extended deviation = magnitudeOf(static_cast<Extended>(*values[j]) - M);
        // An index past the end of reach adds nothing, as with the default empty one. For 5, 5, 5,
        // 6 MAD is 0, and 6 is close only if its reach is at least 1.
        close[j] = (MAD == 0 ? deviation == 0 : deviation <= bound) || (j < reach.size() && deviation <= reach[j]);
    }
    return close;
}

}  // namespace calc::analysis
