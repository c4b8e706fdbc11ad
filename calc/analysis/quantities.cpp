// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/quantities.h"

#include <cmath>
#include <limits>

#include "calc/analysis/exact_fit.h"

namespace calc::analysis {

namespace {

// Marks a trial that has no value. The trial functions that divide by r return it in place of a
// non-finite result, so callers meet one marker, not −∞ or NaN.
constexpr double none = std::numeric_limits<double>::infinity();

std::optional<ValueAndGradient> emfAt(Extended E, Extended /*r*/)
{
    // The order is the value, then ∂/∂E, then ∂/∂r.
    return ValueAndGradient{E, 1, 0};
}

std::optional<ValueAndGradient> resistanceAt(Extended /*E*/, Extended r)
{
    return ValueAndGradient{r, 0, 1};
}

// Isc = E/r: ∂/∂E = 1/r, ∂/∂r = −E/r².
std::optional<ValueAndGradient> shortCircuitAt(Extended E, Extended r)
{
    // Written as a negation so that a NaN r is refused along with zero and negative ones.
    if (!(r > 0))
        return std::nullopt;
    // E = 4.5 and r = 0.5 give 9, with the derivatives 2 and −18.
    return ValueAndGradient{E / r, 1 / r, -E / (r * r)};
}

// Pmax = E²/(4r): ∂/∂E = E/(2r), ∂/∂r = −E²/(4r²).
std::optional<ValueAndGradient> largestPowerAt(Extended E, Extended r)
{
    if (!(r > 0))
        return std::nullopt;
    // E = 4.5 and r = 0.5 give 10.125, with the derivatives 4.5 and −20.25.
    return ValueAndGradient{E * E / (4 * r), E / (2 * r), -E * E / (4 * r * r)};
}

double emfInTrial(double E, double /*r*/)
{
    return E;
}

double resistanceInTrial(double /*E*/, double r)
{
    return r;
}

double shortCircuitInTrial(double E, double r)
{
    if (!(r > 0))
        return none;
    const double Isc = E / r;
    // A positive r can still be so small that the quotient overflows, to −∞ where E is negative.
    if (!std::isfinite(Isc))
        return none;
    return Isc;
}

double largestPowerInTrial(double E, double r)
{
    if (!(r > 0))
        return none;
    const double Pmax = E * E / (4 * r);
    // E * E may overflow before the division, even where the quotient itself would fit a double.
    if (!std::isfinite(Pmax))
        return none;
    return Pmax;
}

bool exactEmf(const ExactLine& line, ExactValue& value)
{
    value.value = line.E;
    return true;
}

bool exactResistance(const ExactLine& line, ExactValue& value)
{
    value.value = line.r;
    return true;
}

bool exactShortCircuit(const ExactLine& line, ExactValue& value)
{
    // Returns before writing, so `value` keeps what it held when the result is false.
    if (!(line.r > 0))
        return false;
    value.value = line.E / line.r;
    return true;
}

bool exactLargestPower(const ExactLine& line, ExactValue& value)
{
    if (!(line.r > 0))
        return false;
    value.value = line.E * line.E / (4 * line.r);
    return true;
}

#ifdef CALC_TEST_QUANTITY
// At the load R = r of the largest power the terminal voltage is E/2.
std::optional<ValueAndGradient> voltageAtLargestPowerAt(Extended E, Extended /*r*/)
{
    return ValueAndGradient{E / 2, Extended(0.5), 0};
}

double voltageAtLargestPowerInTrial(double E, double /*r*/)
{
    return E / 2;
}

bool exactVoltageAtLargestPower(const ExactLine& line, ExactValue& value)
{
    value.value = line.E / 2;
    return true;
}
#endif

// Looked up by position: the rows must stand in the order indexOf gives, and quantityCount must
// count the conditional row too. The flag is true on the rows whose functions refuse r ≤ 0.
constexpr std::array<QuantityDefinition, quantityCount> definitions{{
    {Quantity::E, "E", false, emfAt, emfInTrial, exactEmf},
    {Quantity::r, "r", false, resistanceAt, resistanceInTrial, exactResistance},
    {Quantity::Isc, "Isc", true, shortCircuitAt, shortCircuitInTrial, exactShortCircuit},
    {Quantity::Pmax, "Pmax", true, largestPowerAt, largestPowerInTrial, exactLargestPower},
#ifdef CALC_TEST_QUANTITY
    {Quantity::UatPmax, "UatPmax", false, voltageAtLargestPowerAt, voltageAtLargestPowerInTrial,
     exactVoltageAtLargestPower},
#endif
}};

}  // namespace

const QuantityDefinition& definitionOf(Quantity q)
{
    // The table has static storage, so the reference stays valid; the index is not range-checked.
    return definitions[indexOf(q)];
}

}  // namespace calc::analysis
