// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "calc/analysis/meters.h"
#include "calc/number_format.h"

namespace calc::analysis {

// A meter as the user typed it: its kind and the two fields of each kind,
// kept both, so that a change of kind loses nothing typed.
struct MeterEntry {
    MeterEntry() = default;
    // A class meter: γ and X_N as typed.
    MeterEntry(std::string gamma, std::string fullScale) : accuracyClass(std::move(gamma)), range(std::move(fullScale))
    {
    }

    std::string accuracyClass;  // class: γ, %
    std::string range;          // class: X_N
    MeterKind kind = MeterKind::Class;
    std::string percent;  // digital: a, % of the reading
    std::string digits;   // digital: b, units of the last digit

    static MeterEntry ofClass(std::string gamma, std::string fullScale)
    {
        return {std::move(gamma), std::move(fullScale)};
    }
    static MeterEntry digital(std::string a, std::string b)
    {
        MeterEntry entry;
        entry.kind = MeterKind::Digital;
        entry.percent = std::move(a);
        entry.digits = std::move(b);
        return entry;
    }

    // Whether the fields of its kind hold any text.
    [[nodiscard]] bool typed() const
    {
        return kind == MeterKind::Digital ? !percent.empty() || !digits.empty()
                                          : !accuracyClass.empty() || !range.empty();
    }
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
    // A digital meter's.
    NoPercent,  // digits without a percent
    NoDigits,   // a percent without digits
    PercentNotANumber,
    DigitsNotANumber,
    PercentNotPositive,
    PercentAboveTen,  // no multimeter is coarser than 10 % of the reading
    DigitsNotWhole,
    DigitsAboveHundred,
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

// Checks a meter of numbers against the largest |reading| it took (a
// class meter's range must reach it).
MeterCheck checkMeter(const Meter& meter, double largestReading);

// The same from the texts typed: an empty field is no number, a text that
// does not read is a fault.
MeterCheck checkMeter(const MeterEntry& entry, const NumberFormat& format, double largestReading);

}  // namespace calc::analysis
