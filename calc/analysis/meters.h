// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace calc::analysis {

// A meter's accuracy: its class in percent of its full-scale range.  Either
// may be unknown; the meter counts only when both are known and positive.
struct Meter {
    std::optional<double> accuracyClass;  // γ, percent
    std::optional<double> range;          // X_N, in the meter's unit

    [[nodiscard]] bool isSet() const { return accuracyClass && range && *accuracyClass > 0 && *range > 0; }
    // The largest error the class allows, Δ = γ·X_N/100; 0 when not set.
    [[nodiscard]] long double halfWidth() const
    {
        return isSet() ? static_cast<long double>(*accuracyClass) * *range / 100 : 0;
    }
};

struct Meters {
    Meter voltmeter;
    Meter ammeter;

    [[nodiscard]] bool anySet() const { return voltmeter.isSet() || ammeter.isSet(); }
};

}  // namespace calc::analysis
