// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/checked_math.h"

#include "calc/errors.h"

namespace calc {

namespace {

// Halfway between the largest double and 2^1024: from here on rounding to a
// double under ties-to-even gives infinity.  Exact in the extended format.
const Extended doubleOverflowThreshold = Extended(0x1.fffffffffffffp1023) + Extended(0x1p970);

const Extended two63 = Extended(0x1p63);

}  // namespace

std::optional<double> tryStoreDouble(Extended x)
{
    if (isNaN(x) || magnitudeOf(x) >= doubleOverflowThreshold)
        return std::nullopt;
    return static_cast<double>(x);
}

double storeDouble(Extended x)
{
    if (isNaN(x))
        throw EInvalidOp();
    if (magnitudeOf(x) >= doubleOverflowThreshold)
        throw EOverflow();
    return static_cast<double>(x);
}

Extended divide(Extended a, Extended b)
{
    if (isNaN(a) || isNaN(b))
        throw EInvalidOp();
    if (b == 0) {
        if (a == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const Extended q = a / b;
    if (isInfinite(q) && !isInfinite(a))
        throw EOverflow();
    return q;
}

std::int64_t ScaleRound(Extended x)
{
    if (isNaN(x))
        throw EInvalidOp();
    const Extended r = nearestInteger(x);
    if (r < -two63 || r >= two63)
        throw EInvalidOp();
    return static_cast<std::int64_t>(r);
}

}  // namespace calc
