// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "calc/extended.h"

// The quantities a fitted line U = E − r·I gives, as one table: the GUM
// part, the Monte Carlo, the results table, the report, the JSON and the
// teacher's summary all loop over it.  A new quantity is a row here and its
// texts in the catalogue.
namespace calc::analysis {

struct ExactLine;   // exact_fit.h
struct ExactValue;  // exact_fit.h

// CALC_TEST_QUANTITY builds the program with a fifth quantity, the
// voltage at the load of the largest power: ctest's added_quantity shows
// that a row here reaches every output.
#ifdef CALC_TEST_QUANTITY
enum class Quantity : std::size_t { E, r, Isc, Pmax, UatPmax };
inline constexpr std::size_t quantityCount = 5;
inline constexpr std::array<Quantity, quantityCount> allQuantities{Quantity::E, Quantity::r, Quantity::Isc,
                                                                   Quantity::Pmax, Quantity::UatPmax};
#else
enum class Quantity : std::size_t { E, r, Isc, Pmax };
inline constexpr std::size_t quantityCount = 4;
inline constexpr std::array<Quantity, quantityCount> allQuantities{Quantity::E, Quantity::r, Quantity::Isc,
                                                                   Quantity::Pmax};
#endif

constexpr std::size_t indexOf(Quantity q)
{
    return static_cast<std::size_t>(q);
}

// A quantity's value at a fitted (E, r), and its gradient there: the
// sensitivities the GUM's law of propagation takes (GUM 5.1.3).
struct ValueAndGradient {
    Extended value = 0;
    Extended dE = 0;
    Extended dr = 0;
};

struct QuantityDefinition {
    Quantity quantity;
    // Its name in the JSON, and in the codes of its texts.
    const char* key;
    // A ratio of E and r, whose tails are too heavy for the mean and the
    // standard deviation of a Monte Carlo to settle: only the ends of its
    // interval do (JCGM 101 7.9).
    bool ratio;
    // Nothing where the line gives it no value (r ≤ 0 for Isc and Pmax).
    std::optional<ValueAndGradient> (*atFit)(Extended E, Extended r);
    // The same in a Monte Carlo trial, in doubles; +∞ where there is none.
    double (*inTrial)(double E, double r);
    // The same exactly, on the exact fit of the readings as typed; false
    // where there is none.
    bool (*exactAt)(const ExactLine& line, ExactValue& value);
};

const QuantityDefinition& definitionOf(Quantity q);

}  // namespace calc::analysis
