// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "calc/analysis/meters.h"
#include "calc/number_format.h"

namespace calc::analysis {

// A meter's two fields as the user typed them.
struct MeterEntry {
    std::string accuracyClass;
    std::string range;
};

struct MeterEntries {
    MeterEntry voltmeter;
    MeterEntry ammeter;
};

enum class MeterState {
    Unset,  // both fields empty
    Ok,
    Bad,  // counts as unset
};

enum class MeterFault {
    None,
    NoClass,  // a range without a class
    NoRange,  // a class without a range
    ClassNotANumber,
    RangeNotANumber,
    ClassNotPositive,
    ClassAboveSix,  // no meter is coarser than 6 %
    RangeNotPositive,
    RangeAboveMillion,
    RangeBelowReading,  // the meter could not have shown the reading
};

// What a meter's fields give.  An Ok meter may carry a class outside the
// standard series 0,05 0,1 0,2 0,5 1 1,5 2,5 4: used, with a warning.
struct MeterCheck {
    MeterState state = MeterState::Unset;
    MeterFault fault = MeterFault::None;
    bool classOutsideSeries = false;
    Meter meter;                // the numbers, also where the meter is bad
    double largestReading = 0;  // of the meter's readings, for RangeBelowReading
};

// Checks a meter of numbers against the largest |reading| it took.
MeterCheck checkMeter(const Meter& meter, double largestReading);

// The same from the texts typed: an empty field is no number, a text that
// does not read is a fault.
MeterCheck checkMeter(const MeterEntry& entry, const NumberFormat& format, double largestReading);

}  // namespace calc::analysis
