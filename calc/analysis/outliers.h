// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "calc/analysis/line_fit.h"
#include "calc/analysis/measurements.h"
#include "calc/extended.h"

namespace calc::analysis {

// How far one point lies from the line, and whether it is suspect.
struct PointCheck {
    Extended residual = 0;      // U_i − (E − r·I_i)
    std::optional<Extended> t;  // externally studentized; none below four points
    bool suspect = false;
};

// For the n points of a fit: e_i = U_i − (Ê − r̂I_i), h_ii = 1/n + d_i²/Sxx,
// the scatter without point i s₍ᵢ₎² = (SSE − e_i²/(1 − h_ii))/(n − 3), and
// t_i = e_i/(s₍ᵢ₎√(1 − h_ii)), Student-distributed with n − 3 degrees of
// freedom for a point that lies on the line as the others do.  From four
// points on, a point is suspect when |t_i| passes t at 1 − 0,025/n: with
// Bonferroni's bound, a clean set of readings has one suspect in 20 at most
// - and when it lies further from the line than one unit of its own last
// digits, δ_i = res_U,i + |r̂|·res_I,i: a reading off by less than the
// digit it was read to tells nothing about the scatter, however small the
// others make it (they may lie on the line exactly, t_i = ∞).
// suspectThreshold(n) is that t, for n ≥ 4.
std::vector<PointCheck> checkPoints(const LineFit& fit, const Measurements& points);
double suspectThreshold(int n);

}  // namespace calc::analysis
