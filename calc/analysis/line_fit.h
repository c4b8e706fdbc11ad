// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "calc/extended.h"

namespace calc::analysis {

// The least-squares line U = E - r·I through the points (I, U), in extended
// precision.
struct LineFit {
    int n = 0;
    Extended meanI = 0;
    Extended meanU = 0;
    Extended Sxx = 0;  // Σ(I - Ī)²
    Extended Sxy = 0;  // Σ(I - Ī)(U - Ū)
    Extended Syy = 0;  // Σ(U - Ū)²
    Extended E = 0;
    Extended r = 0;
    Extended SSE = 0;  // Σ(U - E + r·I)²

    // ν = n - 2, the degrees of freedom of the scatter about the line.
    [[nodiscard]] int dof() const { return n - 2; }
    // U on the line at current I.
    [[nodiscard]] Extended at(Extended I) const { return E - r * I; }
};

// Nothing for fewer than two points or when every current is the same.
std::optional<LineFit> fitLine(const std::vector<double>& U, const std::vector<double>& I);

}  // namespace calc::analysis
