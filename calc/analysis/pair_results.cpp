// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/pair_results.h"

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

std::vector<PairResult> pairResults(const Measurements& measurements, const NumberFormat& format)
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
    std::vector<std::optional<std::int64_t>> emf;
    std::vector<std::optional<std::int64_t>> resistance;
    for (const Pair& pair : pairsOf(measurements.m)) {
        emf.push_back(shownValue(pairEmf, U, I, pair.i, pair.k));
        resistance.push_back(shownValue(pairResistance, U, I, pair.i, pair.k));
    }
    const std::vector<bool> closeEmf = hampelClose(emf);
    const std::vector<bool> closeResistance = hampelClose(resistance);
    for (const Pair& pair : pairsOf(measurements.m)) {
        const auto j = static_cast<std::size_t>(pair.p - 1);
        results.push_back({pair.p, pair.i, pair.k, emf[j] ? showFourDecimal(*emf[j], format) : "",
                           resistance[j] ? showFourDecimal(*resistance[j], format) : "", closeEmf[j],
                           closeResistance[j]});
    }
    return results;
}

}  // namespace calc::analysis
