// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/meters.h"

namespace calc::analysis {

// Each optional is tested before it is dereferenced, so a missing number gives false. Digits of 0
// count as set, a percent of 0 does not.
bool Meter::isSet() const
{
    return std::visit(
        Visitor{[](const ClassMeter& m) { return m.accuracyClass && m.range && *m.accuracyClass > 0 && *m.range > 0; },
                [](const DigitalMeter& m) { return m.percent && m.digits && *m.percent > 0 && *m.digits >= 0; }},
        accuracy);
}

Extended Meter::halfWidth() const
{
    // The case below dereferences both optionals unchecked, so this return must come first.
    if (!isSet())
        return 0;
    return std::visit(
        Visitor{[](const ClassMeter& m) { return static_cast<Extended>(*m.accuracyClass) * *m.range / 100; },
                [](const DigitalMeter&) { return Extended(0); }},
        accuracy);
}

Extended Meter::limitAt(Extended x, Extended resolution) const
{
    if (!isSet())
        return 0;
    // For a = 0.5, b = 2, x = −10 and resolution 0.01 the digital case gives 0.05 + 0.02 = 0.07.
    return std::visit(
        Visitor{[this](const ClassMeter&) { return halfWidth(); },
                [&](const DigitalMeter& m) { return *m.percent / 100 * (x < 0 ? -x : x) + *m.digits * resolution; }},
        accuracy);
}

}  // namespace calc::analysis
