// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/meter_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/number_text.h"

namespace calc::analysis {

namespace {

// Both upper bounds are inclusive: a class of exactly 6 and a range of exactly 1e6 pass.
constexpr double largestClass = 6;
constexpr double largestRange = 1e6;
constexpr std::array<double, 8> standardClasses = {0.05, 0.1, 0.2, 0.5, 1, 1.5, 2.5, 4};

constexpr double largestPercent = 10;
constexpr double largestDigits = 100;

// Keeps the numbers and the largest reading beside the fault, so a caller can still show what was
// wrong.
MeterCheck bad(MeterFault fault, const Meter& meter, double largestReading)
{
    return {MeterState::Bad, fault, false, meter, largestReading};
}

// ±(a % + b digits): 0 < a ≤ 10, b a whole number from 0 to 100.
MeterCheck checkDigital(const Meter& meter, double largestReading)
{
    // Neither number given is no fault: the default MeterCheck is Unset, and carries neither the
    // meter nor the largest reading.
    if (!meter.percent && !meter.digits)
        return {};
    if (!meter.percent)
        return bad(MeterFault::NoPercent, meter, largestReading);
    if (!meter.digits)
        return bad(MeterFault::NoDigits, meter, largestReading);
    const double a = *meter.percent;
    const double b = *meter.digits;
    // Written as a negated comparison so that a NaN is refused too; a <= 0 would let it through.
    if (!(a > 0))
        return bad(MeterFault::PercentNotPositive, meter, largestReading);
    if (a > largestPercent)
        return bad(MeterFault::PercentAboveTen, meter, largestReading);
    // A negative b gets the same fault as a fractional one: -1 fails the first test, 2.5 the
    // second, since its floor is 2.
    if (!(b >= 0) || b != std::floor(b))
        return bad(MeterFault::DigitsNotWhole, meter, largestReading);
    if (b > largestDigits)
        return bad(MeterFault::DigitsAboveHundred, meter, largestReading);
    return {MeterState::Ok, MeterFault::None, false, meter, largestReading};
}

}  // namespace

// The order matters: both numbers are known to be present before either is dereferenced, and the
// first fault found is the one reported. Only a class meter is compared with the largest reading.
MeterCheck checkMeter(const Meter& meter, double largestReading)
{
    if (meter.kind == MeterKind::Digital)
        return checkDigital(meter, largestReading);
    if (!meter.accuracyClass && !meter.range)
        return {};
    if (!meter.accuracyClass)
        return bad(MeterFault::NoClass, meter, largestReading);
    if (!meter.range)
        return bad(MeterFault::NoRange, meter, largestReading);
    const double gamma = *meter.accuracyClass;
    const double range = *meter.range;
    if (!(gamma > 0))
        return bad(MeterFault::ClassNotPositive, meter, largestReading);
    if (gamma > largestClass)
        return bad(MeterFault::ClassAboveSix, meter, largestReading);
    if (!(range > 0))
        return bad(MeterFault::RangeNotPositive, meter, largestReading);
    if (range > largestRange)
        return bad(MeterFault::RangeAboveMillion, meter, largestReading);
    // A range equal to the largest reading passes: 3 against 3 is accepted, 3 against 3.1 is not.
    if (range < largestReading)
        return bad(MeterFault::RangeBelowReading, meter, largestReading);
    // From here the meter is Ok whatever its class: 1.6 lies outside the 1.5e-6 allowed around
    // 1.5, so it only sets classOutsideSeries.
    MeterCheck ok{MeterState::Ok, MeterFault::None, false, meter, largestReading};
    // Within a part in a million of a standard class: as typed, "1,5" is 1.5.
    ok.classOutsideSeries = std::none_of(standardClasses.begin(), standardClasses.end(),
                                         [gamma](double c) { return std::fabs(gamma - c) <= 1e-6 * c; });
    return ok;
}

// Reads only the two fields of the entry's own kind; text kept for the other kind neither counts
// nor raises a fault.
MeterCheck checkMeter(const MeterEntry& entry, const NumberFormat& format, double largestReading)
{
    Meter meter;
    meter.kind = entry.kind;
    if (entry.kind == MeterKind::Digital) {
        if (!entry.percent.empty())
            meter.percent = TryParseStoredValue(entry.percent, format);
        if (!entry.digits.empty())
            meter.digits = TryParseStoredValue(entry.digits, format);
        // Has to come before the numeric check, which sees only a missing number: "abc" with empty
        // digits would otherwise come out as Unset. When neither text reads, the percent is the
        // one reported.
        if (!entry.percent.empty() && !meter.percent)
            return bad(MeterFault::PercentNotANumber, meter, largestReading);
        if (!entry.digits.empty() && !meter.digits)
            return bad(MeterFault::DigitsNotANumber, meter, largestReading);
        return checkMeter(meter, largestReading);
    }
    if (!entry.accuracyClass.empty())
        meter.accuracyClass = TryParseStoredValue(entry.accuracyClass, format);
    if (!entry.range.empty())
        meter.range = TryParseStoredValue(entry.range, format);
    // As for a digital meter, an unreadable class is reported ahead of an unreadable or empty
    // range.
    if (!entry.accuracyClass.empty() && !meter.accuracyClass)
        return bad(MeterFault::ClassNotANumber, meter, largestReading);
    if (!entry.range.empty() && !meter.range)
        return bad(MeterFault::RangeNotANumber, meter, largestReading);
    return checkMeter(meter, largestReading);
}

}  // namespace calc::analysis
