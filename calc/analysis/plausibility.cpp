// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/plausibility.h"

#include <algorithm>

namespace calc::analysis {

namespace {

// A laboratory source gives amperes, not tens of them; a cell's internal
// resistance is above a milliohm.  Past these the digits are most likely
// milliamperes.
constexpr double largestCurrent = 20;
const Extended smallestResistance = 0.001L;

}  // namespace

const char* codeOf(Implausible flag)
{
    switch (flag) {
    case Implausible::CurrentHigh: return "current-high";
    case Implausible::RTiny: return "r-tiny";
    case Implausible::Negative: return "negative";
    case Implausible::EBelowMax: return "E-below-max";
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
    return flags;
}

}  // namespace calc::analysis
