// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace calc {

// A pair of measurement rows i < k and its position p (from 1) in the order
// (1,2), (1,3), ..., (1,m), (2,3), ..., (m-1,m).
struct Pair {
    int i;
    int k;
    int p;
};

// The m(m-1)/2 pairs of m measurements, in order.
std::vector<Pair> pairsOf(int m);

}  // namespace calc
