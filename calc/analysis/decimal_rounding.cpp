// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/decimal_rounding.h"

#include <cstdlib>

namespace calc::analysis {

namespace {

using boost::multiprecision::cpp_int;

cpp_int tenTo(int exponent)
{
    return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(exponent));
}

}  // namespace

Rational powerOfTen(int place)
{
    return place >= 0 ? Rational(tenTo(place)) : Rational(cpp_int(1), tenTo(-place));
}

Rational Rounded::value() const
{
    const Rational magnitude = Rational(cpp_int(digits)) * powerOfTen(place);
    return negative ? Rational(-magnitude) : magnitude;
}

int leadingPlace(const Rational& x)
{
    const cpp_int n = abs(numerator(x));
    const cpp_int& d = denominator(x);
    // The digits of n and d give the place or one above it.
    int place = static_cast<int>(n.str().size()) - static_cast<int>(d.str().size());
    const bool reaches = place >= 0 ? n >= d * tenTo(place) : n * tenTo(-place) >= d;
    return reaches ? place : place - 1;
}

Rounded roundedTo(const Rational& x, int place, Rounding rounding)
{
    // |x|/10^place = q + rest/d, with 0 ≤ rest < d.
    const Rational scaled = abs(x) / powerOfTen(place);
    const cpp_int& d = denominator(scaled);
    cpp_int q = numerator(scaled) / d;
    const cpp_int rest = numerator(scaled) % d;
    const bool negative = x < 0;
    bool up = false;
    switch (rounding) {
    case Rounding::NearestEven: up = 2 * rest > d || (2 * rest == d && (q & 1) != 0); break;
    case Rounding::AwayFromZero: up = rest != 0; break;
    case Rounding::Floor: up = negative && rest != 0; break;
    case Rounding::Ceiling: up = !negative && rest != 0; break;
    }
    if (up)
        ++q;
    return {negative, q.str(), place};
}

}  // namespace calc::analysis
