// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/plausibility.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace calc::analysis {

namespace {

// A laboratory source gives amperes, not tens of them; a cell's internal
// resistance is above a milliohm.  Past these the digits are most likely
// milliamperes.
constexpr double largestCurrent = 20;
const Extended smallestResistance = 0.001L;

// The range of a class meter that has one: the only kind whose range the
// readings must stay within.
std::optional<double> rangeOf(const MeterCheck& check)
{
    return std::visit(Visitor{[](const ClassMeter& m) { return m.range; },
                              [](const DigitalMeter&) { return std::optional<double>(); }},
                      check.meter.accuracy);
}

// U and I typed into each other's column: some reading is beyond the range
// of its meter as typed, and every reading is within the other's range, so
// that only the columns swapped fit both meters.  Both meters must have a
// range to tell: a meter without one (unset, digital) would take anything.
bool swappedColumns(const Analysis& analysis)
{
    const std::optional<double> voltRange = rangeOf(analysis.voltmeterCheck);
    const std::optional<double> ampRange = rangeOf(analysis.ammeterCheck);
    if (!voltRange || !ampRange || analysis.measurements.U.empty())
        return false;
    // The largest |U| and |I| read, as each meter was checked against.
    const double U = analysis.voltmeterCheck.largestReading;
    const double I = analysis.ammeterCheck.largestReading;
    return (U > *voltRange || I > *ampRange) && I <= *voltRange && U <= *ampRange;
}

}  // namespace

const char* codeOf(Implausible flag)
{
    switch (flag) {
    case Implausible::CurrentHigh: return "current-high";
    case Implausible::RTiny: return "r-tiny";
    case Implausible::Negative: return "negative";
    case Implausible::EBelowMax: return "E-below-max";
    case Implausible::RAtMostZero: return "r-at-most-0";
    case Implausible::Swapped: return "swapped";
    }
    return "";
}

std::vector<Implausible> implausibleReadings(const Analysis& analysis)
{
    std::vector<Implausible> flags;
    const Measurements& m = analysis.measurements;
    const auto any = [](const std::vector<double>& values, auto test) {
        return std::any_of(values.begin(), values.end(), test);
    };
    if (any(m.I, [](double I) { return I > largestCurrent; }))
        flags.push_back(Implausible::CurrentHigh);
    if (analysis.fit && analysis.fit->r > 0 && analysis.fit->r < smallestResistance)
        flags.push_back(Implausible::RTiny);
    const auto negative = [](double x) { return x < 0; };
    if (any(m.I, negative) || any(m.U, negative))
        flags.push_back(Implausible::Negative);
    if (analysis.fit && !m.U.empty() && analysis.fit->E < *std::max_element(m.U.begin(), m.U.end()))
        flags.push_back(Implausible::EBelowMax);
    if (analysis.fit && analysis.fit->r <= 0)
        flags.push_back(Implausible::RAtMostZero);
    if (swappedColumns(analysis))
        flags.push_back(Implausible::Swapped);
    return flags;
}

}  // namespace calc::analysis
