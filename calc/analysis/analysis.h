// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "calc/analysis/estimate.h"
#include "calc/analysis/line_fit.h"
#include "calc/analysis/measurements.h"
#include "calc/analysis/meter_check.h"
#include "calc/analysis/meters.h"
#include "calc/analysis/pair_results.h"
#include "calc/analysis/quantities.h"
#include "calc/analysis/uncertainty.h"
#include "calc/controls.h"
#include "calc/extended.h"
#include "calc/number_format.h"

// The readings of the window fitted by least squares, with uncertainties as
// the GUM (JCGM 100) gives them, and the close values among the pairs.
namespace calc::analysis {

enum class Status {
    NoCount,  // the count does not read as 2..7
    NoFit,    // fewer than two points, or all currents equal
    Ok,
};

// A reading that reads, as the analysis takes it.
struct ReadingResult {
    int row = 0;
    bool included = true;              // in the fit; the user may leave it out
    std::optional<Extended> residual;  // from the line, also for one left out
    std::optional<Extended> t;         // studentized, for one in the fit
    bool suspect = false;
};

struct Analysis {
    Status status = Status::NoCount;
    Measurements measurements;  // every row that reads
    Measurements fitted;        // those of them in the fit
    // What the meters' fields give, and the meters that count: the Ok ones.
    MeterCheck voltmeterCheck;
    MeterCheck ammeterCheck;
    Meters meters;
    // With Ok:
    std::optional<LineFit> fit;
    std::optional<Covariance> typeA;
    std::optional<Covariance> resolution;
    std::optional<Covariance> meterErrors;  // none when no meter is set
    Covariance combined;                    // the sum of the parts
    // Each quantity's estimate (quantities.h), where the line gives it one:
    // E and r always, Isc and Pmax when r > 0.
    std::array<std::optional<Estimate>, quantityCount> estimates;
    std::optional<Extended> R2;  // none when every voltage is the same
    std::vector<PairResult> pairs;
    std::vector<ReadingResult> readings;  // with Ok or NoFit, a row that reads each

    [[nodiscard]] const std::optional<Estimate>& estimate(Quantity q) const { return estimates[indexOf(q)]; }
    // E and r, with Ok.
    [[nodiscard]] const Estimate& E() const { return *estimate(Quantity::E); }
    [[nodiscard]] const Estimate& r() const { return *estimate(Quantity::r); }

    // The variances of gE·E + gr·r from each part: for any function of E
    // and r with that gradient, the line at current I included (1, −I).
    [[nodiscard]] Variances variancesOf(Extended gE, Extended gr) const;
};

// Never raises and writes nothing.  A meter whose fields are bad counts as
// unset.
// `excluded` are the rows the user left out of the fit: they stay in the
// window and in the pairs.
Analysis analyze(const Controls& form, const NumberFormat& format, const Meters& meters,
                 const std::set<int>& excluded = {});
Analysis analyze(const Controls& form, const NumberFormat& format, const MeterEntries& meters,
                 const std::set<int>& excluded = {});

}  // namespace calc::analysis
