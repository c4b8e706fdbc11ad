// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/pair_results.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "calc/analysis/hampel.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/pair_values.h"
#include "calc/pairs.h"

namespace calc::analysis {

namespace {

// A pair's value as its cell shows it: nothing where the cell stays empty.
std::optional<std::int64_t> shownValue(PairValue (*value)(const RowValues&, const RowValues&, int, int),
                                       const RowValues& U, const RowValues& I, int i, int k)
{
    try {
        const PairValue v = value(U, I, i, k);
        if (v.usable && v.fourDecimal != 0)
            return v.fourDecimal;
    } catch (const Exception&) {
        // A run would stop here; the pair shows nothing.
    }
    return std::nullopt;
}

}  // namespace

namespace {

// How far the rounding of a pair's four readings to their last digits can
// move its values at most: Σ|∂v/∂x|·res_x/2, in four-decimal units.  With
// D = I_k − I_i, r = (U_i − U_k)/D and E = (U_i·I_k − U_k·I_i)/D:
// ∂r/∂U_i = 1/D, ∂r/∂U_k = −1/D, ∂r/∂I_i = r/D, ∂r/∂I_k = −r/D;
// ∂E/∂U_i = I_k/D, ∂E/∂U_k = −I_i/D, ∂E/∂I_i = (E − U_k)/D,
// ∂E/∂I_k = (U_i − E)/D.
struct Reach {
    Extended emf = 0;
    Extended resistance = 0;
};

Reach roundingReach(const Measurements& m, std::size_t i, std::size_t k)
{
    const Extended D = static_cast<Extended>(m.I[k]) - m.I[i];
    if (D == 0)
        return {};
    const Extended r = (static_cast<Extended>(m.U[i]) - m.U[k]) / D;
    const Extended E = (static_cast<Extended>(m.U[i]) * m.I[k] - static_cast<Extended>(m.U[k]) * m.I[i]) / D;
    const Extended half = 0.5L * 10000;  // half a digit, in four-decimal units
    const auto reach = [&](Extended dUi, Extended dUk, Extended dIi, Extended dIk) {
        return half * (magnitudeOf(dUi) * m.resU[i] + magnitudeOf(dUk) * m.resU[k] + magnitudeOf(dIi) * m.resI[i] +
                       magnitudeOf(dIk) * m.resI[k]);
    };
    return {reach(m.I[k] / D, -m.I[i] / D, (E - m.U[k]) / D, (m.U[i] - E) / D), reach(1 / D, -1 / D, r / D, -r / D)};
}

}  // namespace

std::string pairCellText(const std::optional<std::int64_t>& value, const NumberFormat& format)
{
    return value ? showFourDecimal(*value, format) : "";
}

std::vector<PairResult> pairResults(const Measurements& measurements, const std::set<int>& excluded)
{
    std::vector<PairResult> results;
    if (!measurements.everyRow())
        return results;
    RowValues U{};
    RowValues I{};
    for (int j = 0; j < measurements.n(); ++j) {
        U[static_cast<std::size_t>(measurements.rows[j])] = measurements.U[j];
        I[static_cast<std::size_t>(measurements.rows[j])] = measurements.I[j];
    }
    // Every row is a point here: row k is point k − 1.
    std::vector<std::optional<std::int64_t>> emf;
    std::vector<std::optional<std::int64_t>> resistance;
    std::vector<std::optional<std::int64_t>> emfCounted;  // without pairs of readings left out
    std::vector<std::optional<std::int64_t>> resistanceCounted;
    std::vector<Extended> emfReach;
    std::vector<Extended> resistanceReach;
    for (const Pair& pair : pairsOf(measurements.m)) {
        emf.push_back(shownValue(pairEmf, U, I, pair.i, pair.k));
        resistance.push_back(shownValue(pairResistance, U, I, pair.i, pair.k));
        const bool left = excluded.count(pair.i) != 0 || excluded.count(pair.k) != 0;
        emfCounted.push_back(left ? std::nullopt : emf.back());
        resistanceCounted.push_back(left ? std::nullopt : resistance.back());
        const Reach reach =
            roundingReach(measurements, static_cast<std::size_t>(pair.i - 1), static_cast<std::size_t>(pair.k - 1));
        emfReach.push_back(reach.emf);
        resistanceReach.push_back(reach.resistance);
    }
    const std::vector<bool> closeEmf = hampelClose(emfCounted, emfReach);
    const std::vector<bool> closeResistance = hampelClose(resistanceCounted, resistanceReach);
    for (const Pair& pair : pairsOf(measurements.m)) {
        const auto j = static_cast<std::size_t>(pair.p - 1);
        results.push_back({pair.p, pair.i, pair.k, emf[j], resistance[j], closeEmf[j], closeResistance[j]});
    }
    return results;
}

}  // namespace calc::analysis
