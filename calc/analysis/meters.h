// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "calc/extended.h"

namespace calc::analysis {

// How a meter states its accuracy.
enum class MeterKind {
    // An accuracy class: at most γ % of the full-scale range X_N anywhere on
    // the scale.
    Class,
    // A digital multimeter: ±(a % of the reading + b units of its last
    // digit).
    Digital,
};

// A meter's accuracy as numbers.  Either number of its kind may be
// unknown; the meter counts only when both are known and within their
// bounds (meter_check.h).
struct Meter {
    Meter() = default;
    // A class meter: γ and X_N.
    Meter(std::optional<double> gamma, std::optional<double> fullScale) : accuracyClass(gamma), range(fullScale) {}

    std::optional<double> accuracyClass;  // class: γ, percent
    std::optional<double> range;          // class: X_N, in the meter's unit
    MeterKind kind = MeterKind::Class;
    std::optional<double> percent;  // digital: a, percent of the reading
    std::optional<double> digits;   // digital: b, units of the last digit

    static Meter ofClass(std::optional<double> gamma, std::optional<double> fullScale) { return {gamma, fullScale}; }
    static Meter digital(std::optional<double> a, std::optional<double> b)
    {
        Meter meter;
        meter.kind = MeterKind::Digital;
        meter.percent = a;
        meter.digits = b;
        return meter;
    }

    [[nodiscard]] bool isSet() const
    {
        if (kind == MeterKind::Digital)
            return percent && digits && *percent > 0 && *digits >= 0;
        return accuracyClass && range && *accuracyClass > 0 && *range > 0;
    }
    // The largest error a class allows, Δ = γ·X_N/100; 0 for no class.
    [[nodiscard]] Extended halfWidth() const
    {
        return isSet() && kind == MeterKind::Class ? static_cast<Extended>(*accuracyClass) * *range / 100 : 0;
    }
    // The largest error at a reading x typed to `resolution`: Δ for a
    // class, a·|x|/100 + b·resolution for a digital meter; 0 unset.
    [[nodiscard]] Extended limitAt(Extended x, Extended resolution) const
    {
        if (!isSet())
            return 0;
        if (kind == MeterKind::Class)
            return halfWidth();
        return *percent / 100 * (x < 0 ? -x : x) + *digits * resolution;
    }
};

struct Meters {
    Meter voltmeter;
    Meter ammeter;

    [[nodiscard]] bool anySet() const { return voltmeter.isSet() || ammeter.isSet(); }
};

}  // namespace calc::analysis
