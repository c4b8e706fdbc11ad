// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace calc {

// 128-bit integers, which GCC and Clang have on every target the program
// builds for; __extension__ says so to -Wpedantic.
__extension__ typedef unsigned __int128 Unsigned128;  // NOLINT(modernize-use-using)

// The x87 extended format in software, for machines whose long double is
// something else (WebAssembly's is binary128): a sign, a 15-bit exponent and
// a 64-bit mantissa with its integer bit, subnormals, ±0, ±∞ and NaN.  Every
// operation rounds to nearest with ties to even, as the x87 unit does with
// its exceptions masked: an overflow gives ∞, an invalid operation NaN; the
// calculation raises its faults from those (checked_math.h).
class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0
    // Exact: every double and every 64-bit integer is an extended value.
    SoftExtended(double x);  // NOLINT(google-explicit-constructor): as long double converts
    SoftExtended(int x) : SoftExtended(static_cast<long long>(x)) {}   // NOLINT(google-explicit-constructor)
    SoftExtended(long x) : SoftExtended(static_cast<long long>(x)) {}  // NOLINT(google-explicit-constructor)
    SoftExtended(long long x);                                         // NOLINT(google-explicit-constructor)
    SoftExtended(unsigned x)
        : SoftExtended(static_cast<unsigned long long>(x)) {}  // NOLINT(google-explicit-constructor)
    SoftExtended(unsigned long x)
        : SoftExtended(static_cast<unsigned long long>(x)) {}  // NOLINT(google-explicit-constructor)
    SoftExtended(unsigned long long x);                        // NOLINT(google-explicit-constructor)
    // The machine's long double rounded to the format: exact where it is
    // the x87 format itself, rounded once from binary128.  Constants
    // written as long double literals come through here.
    SoftExtended(long double x);  // NOLINT(google-explicit-constructor)

    // The nearest double, ties to even; ∞ beyond the doubles.
    explicit operator double() const;
    // The integer part (toward zero) of a value whose magnitude is below
    // 2^63, or is −2^63.
    explicit operator long long() const;
    explicit operator long() const { return static_cast<long>(static_cast<long long>(*this)); }
    explicit operator int() const { return static_cast<int>(static_cast<long long>(*this)); }
    // Exact: binary128 holds every extended value, as the x87 format does.
    explicit operator long double() const;

    static constexpr SoftExtended fromBits(std::uint16_t signAndExponent, std::uint64_t mantissa)
    {
        SoftExtended x;
        x.signAndExponent_ = signAndExponent;
        x.mantissa_ = mantissa;
        return x;
    }
    [[nodiscard]] std::uint16_t signAndExponent() const { return signAndExponent_; }
    [[nodiscard]] std::uint64_t mantissa() const { return mantissa_; }

    [[nodiscard]] bool negative() const { return (signAndExponent_ & 0x8000u) != 0; }
    [[nodiscard]] int biasedExponent() const { return signAndExponent_ & 0x7FFF; }
    [[nodiscard]] bool isNaN() const { return biasedExponent() == 0x7FFF && mantissa_ != infinityMantissa; }
    [[nodiscard]] bool isInfinite() const { return biasedExponent() == 0x7FFF && mantissa_ == infinityMantissa; }
    [[nodiscard]] bool isZero() const { return biasedExponent() == 0 && mantissa_ == 0; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a)
    {
        a.signAndExponent_ ^= 0x8000u;
        return a;
    }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // As IEEE compares: NaN is unordered, −0 equals +0.
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend bool operator<(SoftExtended a, SoftExtended b);
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

    static constexpr std::uint64_t infinityMantissa = 0x8000000000000000u;

    // (significand + f) × 2^lsbExponent rounded once, f a fraction in
    // (0, 1) where `sticky` and 0 otherwise: what every operation ends
    // with, and the decimal conversions too.  The significand is not zero.
    static SoftExtended rounded(bool negative, Unsigned128 significand, int lsbExponent, bool sticky);

private:
    std::uint16_t signAndExponent_ = 0;
    std::uint64_t mantissa_ = 0;
};

SoftExtended sqrt(SoftExtended x);
SoftExtended fabs(SoftExtended x);
// The nearest integer, ties to even, keeping the sign of a zero.
SoftExtended rint(SoftExtended x);
// The integers at or below, and at or above.
SoftExtended floor(SoftExtended x);
SoftExtended ceil(SoftExtended x);
inline bool isfinite(SoftExtended x)
{
    return !x.isNaN() && !x.isInfinite();
}
inline bool isnan(SoftExtended x)
{
    return x.isNaN();
}
inline bool isinf(SoftExtended x)
{
    return x.isInfinite();
}
inline bool signbit(SoftExtended x)
{
    return x.negative();
}
inline SoftExtended copysign(SoftExtended magnitude, SoftExtended sign)
{
    return SoftExtended::fromBits(
        static_cast<std::uint16_t>((magnitude.signAndExponent() & 0x7FFF) | (sign.signAndExponent() & 0x8000)),
        magnitude.mantissa());
}

// The decimal digits × 10^exponent10 correctly rounded; the digits have no
// leading zero, and there is at least one.
SoftExtended softExtendedFromDecimal(bool negative, std::string_view digits, long long exponent10);

// The first `count` significant digits of |x|, correctly rounded (ties to
// even), and the decimal exponent of the first: |x| ≈ d.ddd × 10^exponent10.
// x is finite and not zero.
struct LeadingDigits {
    std::string digits;
    int exponent10 = 0;
};
LeadingDigits leadingDigitsOf(SoftExtended x, int count);

}  // namespace calc

template <>
class std::numeric_limits<calc::SoftExtended> {
public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool is_iec559 = true;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr calc::SoftExtended infinity() { return calc::SoftExtended::fromBits(0x7FFF, 0x8000000000000000u); }
    static constexpr calc::SoftExtended quiet_NaN()
    {
        return calc::SoftExtended::fromBits(0x7FFF, 0xC000000000000000u);
    }
    static constexpr calc::SoftExtended max() { return calc::SoftExtended::fromBits(0x7FFE, ~std::uint64_t{0}); }
    static constexpr calc::SoftExtended lowest() { return calc::SoftExtended::fromBits(0xFFFE, ~std::uint64_t{0}); }
    static constexpr calc::SoftExtended min() { return calc::SoftExtended::fromBits(1, 0x8000000000000000u); }
    static constexpr calc::SoftExtended denorm_min() { return calc::SoftExtended::fromBits(0, 1); }
    static constexpr calc::SoftExtended epsilon()
    {
        return calc::SoftExtended::fromBits(0x3FFF - 63, 0x8000000000000000u);
    }
};
