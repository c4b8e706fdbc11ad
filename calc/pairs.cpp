// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/pairs.h"

namespace calc {

// Numbers row pairs in nested-loop order: m = 3 gives (1,2), (1,3), (2,3); m below 2 gives none.
std::vector<Pair> pairsOf(int m)
{
    std::vector<Pair> pairs;
    int p = 0;
    for (int i = 1; i < m; ++i)
        for (int k = i + 1; k <= m; ++k)
            pairs.push_back({i, k, ++p});
    return pairs;
}

}  // namespace calc
