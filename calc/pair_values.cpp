// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/pair_values.h"

#include "calc/checked_math.h"

namespace calc {

namespace {

// Solves the line through two readings for its EMF or resistance, then rounds the result to four
// decimals; unusable pairs give a default PairValue.
PairValue fromStored(double value)
{
    if (!(value > 0))
        return {};
    return {true, ScaleRound(static_cast<Extended>(value) * 10000)};
}

}  // namespace

PairValue pairEmf(const RowValues& U, const RowValues& I, int i, int k)
{
    // Equal currents would make the divisor zero.
    if (I[i] == I[k])
        return {};
    // Currents 1 and 2 with voltages 4 and 3 give (3 - 8) / (1 - 2) = 5, held as 50000.
    return fromStored(storeDouble(divide(static_cast<Extended>(I[i]) * U[k] - static_cast<Extended>(I[k]) * U[i],
                                         static_cast<Extended>(I[i]) - I[k])));
}

PairValue pairResistance(const RowValues& U, const RowValues& I, int i, int k)
{
    if (I[i] == I[k])
        return {};
    return fromStored(storeDouble(divide(static_cast<Extended>(U[k]) - U[i], static_cast<Extended>(I[i]) - I[k])));
}

}  // namespace calc
