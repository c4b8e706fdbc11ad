// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/meter_reason.h"
#include "calc/text/text.h"

#include "calc/number_text.h"
#include "calc/report/meter_kinds.h"

namespace calc::report {

// Turns the outcome of a meter check into a sentence, or into nothing when there is nothing to
// say. It first formats the numbers of whichever kind the meter is, then lets the fault choose a
// text and the numbers that go with it. The fault arrives already decided in the check, so no
// limit is tested again here. metersTable joins the result to the meter's state.
std::optional<std::string> meterReason(const analysis::MeterCheck& check, const char* unit, const NumberFormat& format)
{
    using analysis::MeterFault;
    using text::Id;
    const auto say = [](Id id, std::vector<std::string> args = {}) {
        return text::say(text::message(id, std::move(args)));
    };
    // A field without a number becomes an empty string, so formatting ahead of the switch works
    // for unset fields too.
    const auto number = [&](const std::optional<double>& x) { return x ? FormatNumber(*x, format) : std::string(); };
    // The numbers of the meter's kind; the others' stay empty, as no fault
    // of this kind names them.
    std::string gamma, range, a, b;
    std::visit(analysis::Visitor{[&](const analysis::ClassMeter& m) {
                                     gamma = number(m.accuracyClass);
                                     range = number(m.range);
                                 },
                                 [&](const analysis::DigitalMeter& m) {
                                     a = number(m.percent);
                                     b = number(m.digits);
                                 }},
               check.meter.accuracy);
    const std::string u = unit;
    // Without a default label, a compiler can warn when a fault has no case.
    switch (check.fault) {
    case MeterFault::None:
        // A meter can count and still earn a text: a class outside the standard series is only a
        // warning, given together with the list of standard classes.
        if (check.state == analysis::MeterState::Ok && check.classOutsideSeries)
            return say(Id::classOutsideSeries, {gamma, standardClassesText(format.decimalSeparator)});
        return std::nullopt;
    case MeterFault::NoClass: return say(Id::noClass);
    case MeterFault::NoRange: return say(Id::noRange);
    case MeterFault::ClassNotANumber: return say(Id::classNotNumber);
    case MeterFault::RangeNotANumber: return say(Id::rangeNotNumber);
    case MeterFault::ClassNotPositive: return say(Id::classNotPositive, {gamma});
    case MeterFault::ClassAboveSix: return say(Id::classAboveSix, {gamma});
    case MeterFault::RangeNotPositive: return say(Id::rangeNotPositive, {range, u});
    case MeterFault::RangeAboveMillion: return say(Id::rangeAboveMillion, {range, u});
    case MeterFault::NoPercent: return say(Id::noPercent);
    case MeterFault::NoDigits: return say(Id::noDigits);
    case MeterFault::PercentNotANumber: return say(Id::percentNotNumber);
    case MeterFault::DigitsNotANumber: return say(Id::digitsNotNumber);
    case MeterFault::PercentNotPositive: return say(Id::percentNotPositive, {a});
    case MeterFault::PercentAboveTen: return say(Id::percentAboveTen, {a});
    case MeterFault::DigitsNotWhole: return say(Id::digitsNotWhole, {b});
    case MeterFault::DigitsAboveHundred: return say(Id::digitsAboveHundred, {b});
    // The range comes from the meter and the reading from the check; both go through the same
    // format, so they compare at sight.
    case MeterFault::RangeBelowReading:
        return say(Id::rangeBelowReading, {range, u, FormatNumber(check.largestReading, format)});
    }
    return std::nullopt;
}

}  // namespace calc::report
