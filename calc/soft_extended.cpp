// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/soft_extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace calc {

namespace {

using Wide = Unsigned128;

// 1.0 is stored with the exponent field 16383 and the mantissa 2^63.
constexpr int exponentBias = 16383;
constexpr int minExponent = -16382;  // of the normal values, and of the subnormals' scale
constexpr int maxExponent = 16383;
// Unlike a double, the format stores this bit, so a normal value has it set and a subnormal has
// not. As a number it is 2^63, half of a 64-bit word, and the rounding code compares against it in
// that sense too.
constexpr std::uint64_t integerBit = 0x8000000000000000u;
constexpr std::uint16_t signBit = 0x8000u;

std::uint16_t signOf(bool negative)
{
    return negative ? signBit : 0;
}

SoftExtended infinity(bool negative)
{
    return SoftExtended::fromBits(signOf(negative) | 0x7FFF, SoftExtended::infinityMantissa);
}

SoftExtended zero(bool negative)
{
    return SoftExtended::fromBits(signOf(negative), 0);
}

// What the x87 unit gives for an invalid operation with the exception
// masked: the negative quiet NaN it calls indefinite.
SoftExtended defaultNaN()
{
    return SoftExtended::fromBits(0xFFFF, 0xC000000000000000u);
}

// A NaN operand comes back quieted.
SoftExtended quieted(SoftExtended nan)
{
    // Bit 62 is the quiet bit; the sign and the rest of the payload pass through unchanged.
    return SoftExtended::fromBits(nan.signAndExponent(), nan.mantissa() | 0x4000000000000000u);
}

// A finite non-zero value as significand × 2^(exponent − 63), the
// significand's top bit set: subnormals are normalized here.
struct Finite {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

// Callers sort out NaN, ∞ and zero first: a zero mantissa would ask for a shift by 64, which is
// undefined.
Finite unpack(SoftExtended x)
{
    std::uint64_t m = x.mantissa();
    // Field 0 has the same scale as field 1, hence minExponent for it. The least subnormal,
    // mantissa 1, is shifted by 63 and comes out as 2^63 with exponent −16445.
    int e = x.biasedExponent() == 0 ? minExponent : x.biasedExponent() - exponentBias;
    const int shift = std::countl_zero(m);
    m <<= shift;
    e -= shift;
    return {x.negative(), e, m};
}

int leadingZeros(Wide x)
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace

// To nearest, ties to even; subnormal below the normal range, ∞ above it.
SoftExtended SoftExtended::rounded(bool negative, Wide significand, int lsbExponent, bool sticky)
{
    // A zero significand would make this shift 128, which is undefined; that is why callers must
    // return their zeros beforehand.
    const int shift = leadingZeros(significand);
    significand <<= shift;
    // The exponent of the top bit, now bit 127. For significand 1 and lsbExponent 0 the shift is
    // 127 and e is 0, which is 1.0.
    int e = lsbExponent - shift + 127;
    // A value below the normal range is moved down to the subnormal scale before rounding, so that
    // it is still rounded only once. The bits that fall out live on in `sticky`.
    if (e < minExponent) {
        const int down = minExponent - e;
        // Shifting by the full width is undefined, so here the whole significand goes into
        // `sticky`, and the result is a zero with its sign.
        if (down >= 128) {
            sticky = sticky || significand != 0;
            significand = 0;
        } else {
            sticky = sticky || (significand & ((Wide{1} << down) - 1)) != 0;
            significand >>= down;
        }
        e = minExponent;
    }
    auto high = static_cast<std::uint64_t>(significand >> 64);
    const auto low = static_cast<std::uint64_t>(significand);
    // `high` is the mantissa to be, `low` the part after it, with 2^63 as its half. At exactly
    // half, `sticky` means truly above half; without it only an odd `high` goes up: 5 becomes 6, 4
    // stays 4.
    if (low > integerBit || (low == integerBit && (sticky || (high & 1) != 0))) {
        // A mantissa of all ones carries out to 2^64, which is 2^63 one exponent higher.
        if (++high == 0) {
            high = integerBit;
            ++e;
        }
    }
    // Tested after rounding, since the carry above can itself take e from 16383 to 16384.
    if (e > maxExponent)
        return infinity(negative);
    // The integer bit is absent only from subnormals and zero, which take field 0. A subnormal
    // rounded up to 2^63 has it again and gets field 1, the least normal value.
    const int biased = (high & integerBit) != 0 ? e + exponentBias : 0;
    return SoftExtended::fromBits(signOf(negative) | static_cast<std::uint16_t>(biased), high);
}

namespace {

// A magnitude that fits in 64 bits, exactly.
SoftExtended exactly(bool negative, std::uint64_t magnitude)
{
    if (magnitude == 0)
        return zero(negative);
    // The top bit stands at 63 − shift, which is the exponent: 5 has 61 leading zeros, so exponent
    // 2 and mantissa 5·2^61.
    const int shift = std::countl_zero(magnitude);
    return SoftExtended::fromBits(signOf(negative) | static_cast<std::uint16_t>(63 - shift + exponentBias),
                                  magnitude << shift);
}

// x / 2^shift rounded to an integer, ties to even.
std::uint64_t shiftedRounded(std::uint64_t x, int shift)
{
    if (shift == 0)
        return x;
    // x is below 2^64, so from a shift of 65 on the quotient is under ½.
    if (shift > 64)
        return 0;
    // The general case below would shift by the full width here. A tie, x = 2^63, goes to the even
    // 0.
    if (shift == 64)
        return x > integerBit ? 1 : 0;
    const std::uint64_t kept = x >> shift;
    const std::uint64_t rest = x & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // 6 / 4 keeps 1 with a rest of exactly half and goes up to 2; 10 / 4 keeps 2 and stays.
    return kept + (rest > half || (rest == half && (kept & 1) != 0) ? 1 : 0);
}

}  // namespace

SoftExtended::SoftExtended(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negativeValue = (bits >> 63) != 0;
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // The 52 fraction bits move up by 11 to end just below the integer bit, so a NaN keeps its
    // payload, but is quieted.
    if (exponent == 0x7FF) {
        *this = fraction == 0 ? infinity(negativeValue)
                              : fromBits(signOf(negativeValue) | 0x7FFF, 0xC000000000000000u | (fraction << 11));
        return;
    }
    if (exponent == 0) {
        if (fraction == 0) {
            *this = zero(negativeValue);
            return;
        }
        // The value is fraction·2^−1074 and its top bit stands at 63 − shift, hence the exponent
        // −1011 − shift. The least double has shift 63 and gives −1074, a normal value in this
        // format.
        const int shift = std::countl_zero(fraction);
        *this = fromBits(signOf(negativeValue) | static_cast<std::uint16_t>(-1011 - shift + exponentBias),
                         fraction << shift);
        return;
    }
    *this = fromBits(signOf(negativeValue) | static_cast<std::uint16_t>(exponent - 1023 + exponentBias),
                     ((std::uint64_t{1} << 52) | fraction) << 11);
}

SoftExtended::SoftExtended(long long x)
{
    // Negated as unsigned, because −2^63 has no positive counterpart in long long.
    const auto bits = static_cast<std::uint64_t>(x);
    *this = exactly(x < 0, x < 0 ? 0 - bits : bits);
}

SoftExtended::SoftExtended(long double x)
{
    // Only the sign of a NaN is carried over, not its payload.
    if (std::isnan(x)) {
        *this = fromBits(std::signbit(x) ? 0xFFFF : 0x7FFF, 0xC000000000000000u);
    } else if (std::isinf(x)) {
        *this = infinity(x < 0);
    } else if (x == 0) {
        *this = zero(std::signbit(x));
    } else {
        // |x| = m·2^e, m in [½, 1): m·2^113 is an integer for binary128 and
        // for the x87 format alike.
        int e = 0;
        const long double m = std::frexp(std::fabs(x), &e);
        *this = rounded(x < 0, static_cast<Wide>(std::ldexp(m, 113)), e - 113, false);
    }
}

SoftExtended::operator long double() const
{
    if (isNaN())
        return std::numeric_limits<long double>::quiet_NaN();
    if (isInfinite())
        return negative() ? -std::numeric_limits<long double>::infinity()
                          : std::numeric_limits<long double>::infinity();
    // Leading zeros of a subnormal need no normalizing here, as ldexp scales the mantissa as it
    // stands. Zero passes through too, and the negation below gives −0.
    const int e = biasedExponent() == 0 ? minExponent : biasedExponent() - exponentBias;
    const long double magnitude = std::ldexp(static_cast<long double>(mantissa_), e - 63);
    return negative() ? -magnitude : magnitude;
}

SoftExtended::SoftExtended(unsigned long long x)
{
    *this = exactly(false, x);
}

SoftExtended::operator double() const
{
    std::uint64_t bits = 0;
    if (isNaN()) {
        // Bit 62 is masked off because the constant already sets the double's quiet bit; the
        // payload loses its low 11 bits.
        bits = 0x7FF8000000000000u | ((mantissa_ & 0x3FFFFFFFFFFFFFFFu) >> 11);
    } else if (isInfinite()) {
        bits = 0x7FF0000000000000u;
    } else if (!isZero()) {
        const Finite f = unpack(*this);
        int e = f.exponent;
        if (e >= -1022) {
            // 64 bits become 53. Rounding up may reach 2^53, which is halved with the exponent
            // raised; only then is the exponent tested, so a value that rounds to 2^1024 becomes
            // ∞.
            std::uint64_t kept = shiftedRounded(f.significand, 11);
            if (kept == std::uint64_t{1} << 53) {
                kept >>= 1;
                ++e;
            }
            bits = e > 1023 ? 0x7FF0000000000000u
                            : (static_cast<std::uint64_t>(e + 1023) << 52) | (kept & ((std::uint64_t{1} << 52) - 1));
        } else {
            // A subnormal double counts units of 2^−1074; reaching 2^52 of
            // them is the least normal one, which the same bits encode.
            bits = shiftedRounded(f.significand, -1011 - e);
        }
    }
    // Set last, so that zeros, infinities and NaNs keep their sign as well.
    if (negative())
        bits |= std::uint64_t{1} << 63;
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

SoftExtended::operator long long() const
{
    if (isZero() || isNaN() || isInfinite())
        return 0;
    const Finite f = unpack(*this);
    if (f.exponent < 0)
        return 0;
    // The top bit is worth 2^exponent, so the shift drops just the fraction: 2.5 has exponent 1,
    // and its significand shifted by 62 is 2.
    const std::uint64_t magnitude = f.exponent >= 63 ? f.significand : f.significand >> (63 - f.exponent);
    return static_cast<long long>(f.negative ? 0 - magnitude : magnitude);
}

SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    if (a.isNaN())
        return quieted(a);
    if (b.isNaN())
        return quieted(b);
    if (a.isInfinite())
        return b.isInfinite() && a.negative() != b.negative() ? defaultNaN() : a;
    if (b.isInfinite())
        return b;
    // Two zeros add up to −0 only when both are negative.
    if (a.isZero() && b.isZero())
        return zero(a.negative() && b.negative());
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;

    Finite x = unpack(a);
    Finite y = unpack(b);
    // With the larger magnitude in x the subtraction below cannot go under zero, and the result
    // takes x's sign.
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
        std::swap(x, y);
    // Both with 63 bits below them; y's bits shifted out are kept as a
    // sticky fraction, which a subtraction borrows from.
    const Wide larger = Wide{x.significand} << 63;
    // Both stay below 2^127, so their sum fits in 128 bits.
    Wide smaller = Wide{y.significand} << 63;
    const int apart = x.exponent - y.exponent;
    bool sticky = false;
    // Everything of y is shifted out, yet y is not zero, so it still counts as sticky.
    if (apart >= 127) {
        sticky = true;
        smaller = 0;
    } else if (apart > 0) {
        sticky = (smaller & ((Wide{1} << apart) - 1)) != 0;
        smaller >>= apart;
    }
    Wide sum = 0;
    if (x.negative == y.negative) {
        sum = larger + smaller;
    } else {
        // With f the fraction lost from y, larger − smaller − f equals (larger − smaller − 1) + (1
        // − f), and 1 − f is again between 0 and 1, so `sticky` stays true.
        sum = larger - smaller - (sticky ? 1 : 0);
        // Exact cancellation gives +0 whichever operand was negative.
        if (sum == 0 && !sticky)
            return zero(false);
    }
    return SoftExtended::rounded(x.negative, sum, x.exponent - 126, sticky);
}

SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    if (a.isNaN())
        return quieted(a);
    if (b.isNaN())
        return quieted(b);
    const bool negative = a.negative() != b.negative();
    if (a.isInfinite() || b.isInfinite())
        return a.isZero() || b.isZero() ? defaultNaN() : infinity(negative);
    if (a.isZero() || b.isZero())
        return zero(negative);
    const Finite x = unpack(a);
    const Finite y = unpack(b);
    // The product of two 64-bit significands fits in 128 bits exactly, so nothing is sticky; each
    // factor contributes −63 to the exponent.
    return SoftExtended::rounded(negative, Wide{x.significand} * y.significand, x.exponent + y.exponent - 126, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    if (a.isNaN())
        return quieted(a);
    if (b.isNaN())
        return quieted(b);
    const bool negative = a.negative() != b.negative();
    if (a.isInfinite())
        return b.isInfinite() ? defaultNaN() : infinity(negative);
    if (b.isInfinite())
        return zero(negative);
    if (b.isZero())
        return a.isZero() ? defaultNaN() : infinity(negative);
    if (a.isZero())
        return zero(negative);
    const Finite x = unpack(a);
    const Finite y = unpack(b);
    // 128 bits of the quotient x·2^127 / y in two steps of 64, the rest sticky.
    const Wide first = (Wide{x.significand} << 63);
    // The significands' ratio is below 2, so this quotient is below 2^64 and the cast loses
    // nothing. The remainder is below the divisor, which bounds the second step likewise.
    const auto high = static_cast<std::uint64_t>(first / y.significand);
    const Wide rest = first % y.significand;
    const Wide second = rest << 64;
    const auto low = static_cast<std::uint64_t>(second / y.significand);
    const bool sticky = second % y.significand != 0;
    return SoftExtended::rounded(negative, (Wide{high} << 64) | low, x.exponent - y.exponent - 127, sticky);
}

bool operator==(SoftExtended a, SoftExtended b)
{
    if (a.isNaN() || b.isNaN())
        return false;
    if (a.isZero() && b.isZero())
        return true;
    return a.signAndExponent() == b.signAndExponent() && a.mantissa() == b.mantissa();
}

bool operator<(SoftExtended a, SoftExtended b)
{
    if (a.isNaN() || b.isNaN() || (a.isZero() && b.isZero()))
        return false;
    if (a.negative() != b.negative())
        return a.negative();
    // With the exponent field above the mantissa, magnitudes compare as integers: a subnormal is
    // below each normal value, and ∞ above the finite ones. For two negative values the order is
    // reversed.
    const auto magnitude = [](SoftExtended x) {
        return (Wide{static_cast<std::uint64_t>(x.biasedExponent())} << 64) | x.mantissa();
    };
    return a.negative() ? magnitude(b) < magnitude(a) : magnitude(a) < magnitude(b);
}

SoftExtended fabs(SoftExtended x)
{
    return SoftExtended::fromBits(x.signAndExponent() & 0x7FFF, x.mantissa());
}

SoftExtended rint(SoftExtended x)
{
    if (x.isNaN() || x.isInfinite() || x.isZero())
        return x;
    const Finite f = unpack(x);
    // The lowest bit is already worth at least 1, so x is an integer.
    if (f.exponent >= 63)
        return x;
    // Below ½ in magnitude. Values from ½ up to 1 have exponent −1 and go on with a shift of 64:
    // 0.5 gives 0, 0.75 gives 1.
    if (f.exponent < -1)
        return zero(f.negative);
    return exactly(f.negative, shiftedRounded(f.significand, 63 - f.exponent));
}

SoftExtended floor(SoftExtended x)
{
    if (x.isNaN() || x.isInfinite() || x.isZero())
        return x;
    const SoftExtended nearest = rint(x);
    // rint may have gone up, and then the floor is one less: 2.7 gives 3, then 2; −2.5 gives −2,
    // then −3.
    return nearest > x ? nearest - 1 : nearest;
}

SoftExtended ceil(SoftExtended x)
{
    return -floor(-x);
}

SoftExtended sqrt(SoftExtended x)
{
    if (x.isNaN())
        return quieted(x);
    // Stands before the sign test, so that the root of −0 is −0 and not NaN.
    if (x.isZero())
        return x;
    if (x.negative())
        return defaultNaN();
    if (x.isInfinite())
        return x;
    const Finite f = unpack(x);
    // x = m·2^(e−63−k) with an even power: m = significand·2^k in [2^126, 2^128).
    const int k = ((f.exponent - 63) % 2 == 0) ? 64 : 63;
    const Wide m = Wide{f.significand} << k;
    // ⌊√m⌋, 64 bits: the double's root is within 2^12 of it, one Newton
    // step brings it within one, and the exact squares settle the last.
    constexpr Wide largest = ~std::uint64_t{0};
    Wide root = static_cast<Wide>(std::sqrt(static_cast<double>(m)));
    // The conversion to double can round m up to 2^128 and the root to 2^64, whose square would
    // overflow 128 bits.
    root = std::min(root, largest);
    root = std::min((root + m / root) >> 1, largest);
    while (root * root > m)
        --root;
    // `root < largest` is tested first, because (root + 1)² would overflow at the largest root.
    while (root < largest && (root + 1) * (root + 1) <= m)
        ++root;
    const Wide remainder = m - root * root;
    // Two bits more: the root's fraction is above ½ exactly when the
    // remainder exceeds the root (a tie cannot happen), and is zero only
    // when the remainder is.
    const Wide fraction = remainder > root ? 3 : (remainder != 0 ? 1 : 0);
    // The two extra bits are worth a quarter each, hence the −2. For x = 1, k is 63 and the root
    // 2^63; 2^65 at exponent −65 is 1 again.
    return SoftExtended::rounded(false, (root << 2) | fraction, (f.exponent - 63 - k) / 2 - 2, false);
}

}  // namespace calc
