// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/meter_check.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "calc/number_text.h"

namespace calc::analysis {

namespace {

// The limits are inclusive: the checks below refuse only what is above them, so a class of exactly
// 6 or a range of exactly 1e6 passes.
constexpr double largestClass = 6;
constexpr double largestRange = 1e6;

constexpr double largestPercent = 10;
constexpr double largestDigits = 100;

// Keeps the meter's numbers beside the fault, so the result still shows what was entered. The
// false is classOutsideSeries, which is worked out only for a meter that passes every check.
MeterCheck bad(MeterFault fault, const Meter& meter, double largestReading)
{
    return {MeterState::Bad, fault, false, meter, largestReading};
}

// ±(a % + b digits): 0 < a ≤ 10, b a whole number from 0 to 100.
MeterCheck checkDigital(const DigitalMeter& digital, double largestReading)
{
    const Meter meter = digital;
    // With both numbers absent the result is a default MeterCheck, with neither the meter nor the
    // reading in it; one number without the other is a fault.
    if (!digital.percent && !digital.digits)
        return {};
    // The first fault found is the one reported. These two tests must also come before the
    // dereferences below.
    if (!digital.percent)
        return bad(MeterFault::NoPercent, meter, largestReading);
    if (!digital.digits)
        return bad(MeterFault::NoDigits, meter, largestReading);
    const double a = *digital.percent;
    const double b = *digital.digits;
    // Negated so that a NaN, which fails every comparison, is refused as well.
    if (!(a > 0))
        return bad(MeterFault::PercentNotPositive, meter, largestReading);
    if (a > largestPercent)
        return bad(MeterFault::PercentAboveTen, meter, largestReading);
    // 2.5 is refused because its floor is 2, and −1 by the first half. An infinity equals its own
    // floor and falls to the next test.
    if (!(b >= 0) || b != std::floor(b))
        return bad(MeterFault::DigitsNotWhole, meter, largestReading);
    if (b > largestDigits)
        return bad(MeterFault::DigitsAboveHundred, meter, largestReading);
    return {MeterState::Ok, MeterFault::None, false, meter, largestReading};
}

// γ·X_N: 0 < γ ≤ 6, 0 < X_N ≤ 10⁶, and X_N reaches every reading.
MeterCheck checkClass(const ClassMeter& ofClass, double largestReading)
{
    const Meter meter = ofClass;
    if (!ofClass.accuracyClass && !ofClass.range)
        return {};
    if (!ofClass.accuracyClass)
        return bad(MeterFault::NoClass, meter, largestReading);
    if (!ofClass.range)
        return bad(MeterFault::NoRange, meter, largestReading);
    const double gamma = *ofClass.accuracyClass;
    const double range = *ofClass.range;
    if (!(gamma > 0))
        return bad(MeterFault::ClassNotPositive, meter, largestReading);
    if (gamma > largestClass)
        return bad(MeterFault::ClassAboveSix, meter, largestReading);
    if (!(range > 0))
        return bad(MeterFault::RangeNotPositive, meter, largestReading);
    if (range > largestRange)
        return bad(MeterFault::RangeAboveMillion, meter, largestReading);
    // A range equal to the largest reading passes: 3 against 3 is accepted, 3 against 3.2 is not.
    // The reading is compared as given, so a negative one would never trip this.
    if (range < largestReading)
        return bad(MeterFault::RangeBelowReading, meter, largestReading);
    // A class outside the series is only flagged; the state stays Ok. Around a standard class of
    // 1.5 the tolerance is 1.5e-6, so 1.51 does not match it.
    MeterCheck ok{MeterState::Ok, MeterFault::None, false, meter, largestReading};
    // Within a part in a million of a standard class: as typed, "1,5" is 1.5.
    ok.classOutsideSeries = std::none_of(standardClasses.begin(), standardClasses.end(),
                                         [gamma](double c) { return std::fabs(gamma - c) <= 1e-6 * c; });
    return ok;
}

// A field's number; nothing for an empty field, and `unread` where the
// text does not read.
std::optional<double> numberOf(const std::string& text, const NumberFormat& format, bool& unread)
{
    // `unread` is left untouched here, so the caller must set it to false beforehand.
    if (text.empty())
        return std::nullopt;
    const std::optional<double> x = TryParseStoredValue(text, format);
    // Both an empty field and an unreadable one give nothing; only this flag tells them apart.
    unread = !x;
    return x;
}

}  // namespace

MeterCheck checkMeter(const Meter& meter, double largestReading)
{
    return std::visit(Visitor{[&](const ClassMeter& m) { return checkClass(m, largestReading); },
                              [&](const DigitalMeter& m) { return checkDigital(m, largestReading); }},
                      meter.accuracy);
}

// Turns the texts into numbers and hands them to the same checks as the overload above. Unreadable
// texts must be caught first: as absent numbers they would be reported as missing, or, with the
// other field empty, as no fault at all.
MeterCheck checkMeter(const MeterEntry& entry, const NumberFormat& format, double largestReading)
{
    return std::visit(Visitor{[&](const ClassEntry& e) {
                                  bool gammaUnread = false;
                                  bool rangeUnread = false;
                                  // Both fields are read before either flag is tested, so a fault
                                  // in one still carries the other's number: an unreadable class
                                  // with range "3" returns a meter whose range is 3.
                                  const ClassMeter m{numberOf(e.accuracyClass, format, gammaUnread),
                                                     numberOf(e.range, format, rangeUnread)};
                                  if (gammaUnread)
                                      return bad(MeterFault::ClassNotANumber, m, largestReading);
                                  if (rangeUnread)
                                      return bad(MeterFault::RangeNotANumber, m, largestReading);
                                  return checkClass(m, largestReading);
                              },
                              [&](const DigitalEntry& e) {
                                  bool percentUnread = false;
                                  bool digitsUnread = false;
                                  const DigitalMeter m{numberOf(e.percent, format, percentUnread),
                                                       numberOf(e.digits, format, digitsUnread)};
                                  if (percentUnread)
                                      return bad(MeterFault::PercentNotANumber, m, largestReading);
                                  if (digitsUnread)
                                      return bad(MeterFault::DigitsNotANumber, m, largestReading);
                                  return checkDigital(m, largestReading);
                              }},
                      entry.texts);
}

// What `first` and `second` mean depends on the kind: class and range, or percent and digits.
// fields() gives them back in the same order.
MeterEntry MeterEntry::of(MeterKind kind, std::string first, std::string second)
{
    switch (kind) {
    case MeterKind::Class: return ClassEntry{std::move(first), std::move(second)};
    case MeterKind::Digital: return DigitalEntry{std::move(first), std::move(second)};
    }
    // Reached only by a value that is none of the cases above.
    return {};
}

std::pair<std::string, std::string> MeterEntry::fields() const
{
    // std::visit needs the same return type from both lambdas, here a pair of string copies that
    // does not depend on the entry's lifetime.
    return std::visit(Visitor{[](const ClassEntry& e) {
                                  return std::pair{e.accuracyClass, e.range};
                              },
                              [](const DigitalEntry& e) {
                                  return std::pair{e.percent, e.digits};
                              }},
                      texts);
}

}  // namespace calc::analysis
