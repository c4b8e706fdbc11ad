// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "calc/analysis/meters.h"
#include "calc/number_format.h"

namespace calc::analysis {

// A meter's fields as the user typed them, one alternative a kind, in the
// order of the kinds of meters.h.
struct ClassEntry {
    std::string accuracyClass;  // γ, %
    std::string range;          // X_N
};
struct DigitalEntry {
    std::string percent;  // a, % of the reading
    std::string digits;   // b, units of the last digit
};
using MeterEntryTexts = std::variant<ClassEntry, DigitalEntry>;
static_assert(std::variant_size_v<MeterEntryTexts> == meterKindCount, "the texts of each kind");

// A meter as the user typed it: its kind and the two fields of that kind.
// A front end keeps the fields of the other kinds itself (the window's
// rows stay as typed when the kind is changed back).
struct MeterEntry {
    MeterEntry() = default;
    MeterEntry(ClassEntry e) : texts(std::move(e)) {}    // NOLINT(google-explicit-constructor)
    MeterEntry(DigitalEntry e) : texts(std::move(e)) {}  // NOLINT(google-explicit-constructor)
    // A class meter: γ and X_N as typed.
    MeterEntry(std::string gamma, std::string fullScale) : texts(ClassEntry{std::move(gamma), std::move(fullScale)}) {}

    MeterEntryTexts texts;

    static MeterEntry ofClass(std::string gamma, std::string fullScale)
    {
        return ClassEntry{std::move(gamma), std::move(fullScale)};
    }
    static MeterEntry digital(std::string a, std::string b) { return DigitalEntry{std::move(a), std::move(b)}; }
    // A meter of `kind` whose first and second fields hold these texts.
    static MeterEntry of(MeterKind kind, std::string first, std::string second);

    [[nodiscard]] MeterKind kind() const { return static_cast<MeterKind>(texts.index()); }
    // The kind's first and second fields, as a front end shows them.
    [[nodiscard]] std::pair<std::string, std::string> fields() const;
    // Whether the fields hold any text.
    [[nodiscard]] bool typed() const
    {
        const auto [first, second] = fields();
        return !first.empty() || !second.empty();
    }
    bool operator==(const MeterEntry& other) const { return kind() == other.kind() && fields() == other.fields(); }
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

// The accuracy classes of the pointer meters a school lab has: what the
// window offers to complete a class with, and what the warning of a class
// outside them lists.
inline constexpr std::array<double, 8> standardClasses = {0.05, 0.1, 0.2, 0.5, 1, 1.5, 2.5, 4};

// What a meter's fields give.  An Ok meter may carry a class outside the
// standard series: used, with a warning.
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
