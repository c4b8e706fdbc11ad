// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/checked_math.h"

#include <cmath>

#include "calc/errors.h"

namespace calc {

namespace {

// Halfway between the largest double and 2^1024: from here on rounding to a
// double under ties-to-even gives infinity.  Exact in the extended format.
constexpr Extended doubleOverflowThreshold = 0x1.fffffffffffff8p1023L;

constexpr Extended two63 = 0x1p63L;

}  // namespace

std::optional<double> tryStoreDouble(Extended x)
{
    if (std::isnan(x) || std::fabs(x) >= doubleOverflowThreshold)
        return std::nullopt;
    return static_cast<double>(x);
}

double storeDouble(Extended x)
{
    if (std::isnan(x))
        throw EInvalidOp();
    if (std::fabs(x) >= doubleOverflowThreshold)
        throw EOverflow();
    return static_cast<double>(x);
}

Extended divide(Extended a, Extended b)
{
    if (std::isnan(a) || std::isnan(b))
        throw EInvalidOp();
    if (b == 0) {
        if (a == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    const Extended q = a / b;
    if (std::isinf(q) && !std::isinf(a))
        throw EOverflow();
    return q;
}

std::int64_t ScaleRound(Extended x)
{
    if (std::isnan(x))
        throw EInvalidOp();
    // rint rounds in the current mode, which is never changed from
    // round-to-nearest-even.  Unlike nearbyint it may raise the inexact flag,
    // which nothing reads, and it costs a fraction of saving and restoring
    // the floating-point environment around each rounding.
    const Extended r = std::rint(x);
    if (r < -two63 || r >= two63)
        throw EInvalidOp();
    return static_cast<std::int64_t>(r);
}

}  // namespace calc
