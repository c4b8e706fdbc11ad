// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <variant>

#include "calc/extended.h"

namespace calc::analysis {

// An accuracy class: at most γ % of the full-scale range X_N anywhere on
// the scale.
struct ClassMeter {
    std::optional<double> accuracyClass;  // γ, percent
    std::optional<double> range;          // X_N, in the meter's unit
    bool operator==(const ClassMeter&) const = default;
};

// A digital multimeter: ±(a % of the reading + b units of its last digit).
struct DigitalMeter {
    std::optional<double> percent;  // a, percent of the reading
    std::optional<double> digits;   // b, units of the last digit
    bool operator==(const DigitalMeter&) const = default;
};

// How a meter states its accuracy, one alternative a kind.  Every use
// visits them all with a case each (`Visitor`), and none asks for one kind
// (no holds_alternative, get or get_if: `make lint` refuses them), so that
// a kind added here is handled wherever a meter is, or does not compile.
using MeterAccuracy = std::variant<ClassMeter, DigitalMeter>;

// The kinds in the variant's order: the index of the tables of their words
// (report/meter_kinds.h) and of a front end's choice of kind.  A switch
// over it must name every kind (the build makes a missed one an error).
enum class MeterKind { Class, Digital };
inline constexpr std::size_t meterKindCount = std::variant_size_v<MeterAccuracy>;
static_assert(static_cast<std::size_t>(MeterKind::Digital) + 1 == meterKindCount, "a kind for each alternative");

// One case a kind for std::visit.
template <class... Cases>
struct Visitor : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Visitor(Cases...) -> Visitor<Cases...>;

// A meter's accuracy as numbers.  Either number of its kind may be
// unknown; the meter counts only when both are known and within their
// bounds (meter_check.h).
struct Meter {
    Meter() = default;
    Meter(ClassMeter m) : accuracy(m) {}    // NOLINT(google-explicit-constructor): a class meter is a meter
    Meter(DigitalMeter m) : accuracy(m) {}  // NOLINT(google-explicit-constructor)
    // A class meter: γ and X_N.
    Meter(std::optional<double> gamma, std::optional<double> fullScale) : accuracy(ClassMeter{gamma, fullScale}) {}

    MeterAccuracy accuracy;

    static Meter ofClass(std::optional<double> gamma, std::optional<double> fullScale)
    {
        return ClassMeter{gamma, fullScale};
    }
    static Meter digital(std::optional<double> a, std::optional<double> b) { return DigitalMeter{a, b}; }

    [[nodiscard]] MeterKind kind() const { return static_cast<MeterKind>(accuracy.index()); }

    [[nodiscard]] bool isSet() const;
    // The largest error a class allows anywhere on its scale, Δ = γ·X_N/100;
    // 0 for a meter unset or whose error depends on the reading.
    [[nodiscard]] Extended halfWidth() const;
    // The largest error at a reading x typed to `resolution`: Δ for a
    // class, a·|x|/100 + b·resolution for a digital meter; 0 unset.
    [[nodiscard]] Extended limitAt(Extended x, Extended resolution) const;
};

struct Meters {
    Meter voltmeter;
    Meter ammeter;

    [[nodiscard]] bool anySet() const { return voltmeter.isSet() || ammeter.isSet(); }
};

}  // namespace calc::analysis
