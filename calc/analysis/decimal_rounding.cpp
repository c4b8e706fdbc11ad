// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/decimal_rounding.h"

#include <cmath>
#include <vector>

namespace calc::analysis {

namespace {

using Integer = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

// 10^k, k ≥ 0: those the texts round at are worked out once.
const Integer& tenTo(unsigned k)
{
    // Larger exponents still work; they are only computed afresh on each call.
    constexpr unsigned kept = 1100;  // down to the smallest subnormal double
    static const std::vector<Integer> powers = [] {
        std::vector<Integer> p{Integer(1)};
        for (unsigned j = 1; j < kept; ++j)
            p.push_back(p.back() * 10);
        return p;
    }();
    if (k < kept)
        return powers[k];
    // The reference returned for a large k stays good only until the next such call on the same
    // thread, so use one result before asking for another.
    thread_local Integer beyond;
    beyond = boost::multiprecision::pow(Integer(10), k);
    return beyond;
}

// Whether n ≥ d·10^place, for n, d > 0.
bool reaches(const Integer& n, const Integer& d, int place)
{
    // Multiplying across avoids a division, and tenTo takes no negative exponent, so a negative
    // place scales n instead of d.
    return place >= 0 ? n >= d * tenTo(static_cast<unsigned>(place)) : n * tenTo(static_cast<unsigned>(-place)) >= d;
}

}  // namespace

Rational powerOfTen(int place)
{
    return place >= 0 ? Rational(tenTo(static_cast<unsigned>(place)))
                      : Rational(Integer(1), tenTo(static_cast<unsigned>(-place)));
}

Rational Rounded::value() const
{
    // The string must carry no leading zero, which would make it read as octal.
    const Integer magnitude(digits);
    const Rational x = place >= 0 ? Rational(magnitude * tenTo(static_cast<unsigned>(place)))
                                  : Rational(magnitude, tenTo(static_cast<unsigned>(-place)));
    return negative ? Rational(-x) : x;
}

int leadingPlace(const Rational& x)
{
    // x must not be 0, as msb has no answer for 0 and the loop below would never end.
    const Integer n = abs(numerator(x));
    const Integer& d = denominator(x);
    // log10 of n/d from their bit lengths, to within one; then the powers
    // of ten tell.
    const double bits = static_cast<double>(msb(n)) - static_cast<double>(msb(d));
    // For x = 1000 the bit lengths give 9 · 0.30103 = 2.7, so the guess is 2, and the second loop
    // moves it up to 3.
    int place = static_cast<int>(std::floor(bits * 0.30102999566398120));
    while (!reaches(n, d, place))
        --place;
    while (reaches(n, d, place + 1))
        ++place;
    return place;
}

Rounded roundedTo(const Rational& x, int place, Rounding rounding)
{
    // |x|/10^place = q + rest/d, 0 ≤ rest < d, in integers alone.
    Integer n = abs(numerator(x));
    // For 631/400 at place -3 this gives 631000/400, so q = 1577 and rest = 200, an exact tie; q
    // is odd, so NearestEven goes up to 1578.
    Integer d = denominator(x);
    if (place >= 0)
        d *= tenTo(static_cast<unsigned>(place));
    else
        n *= tenTo(static_cast<unsigned>(-place));
    Integer q;
    Integer rest;
    boost::multiprecision::divide_qr(n, d, q, rest);
    const bool negative = x < 0;
    bool up = false;
    switch (rounding) {
    case Rounding::NearestEven: {
        const int half = (2 * rest).compare(d);
        up = half > 0 || (half == 0 && bit_test(q, 0));
        break;
    }
    case Rounding::AwayFromZero: up = rest != 0; break;
    // q is cut toward zero, so going down means a larger magnitude for negatives only: -1.2 at
    // place 0 becomes -2.
    case Rounding::Floor: up = negative && rest != 0; break;
    case Rounding::Ceiling: up = !negative && rest != 0; break;
    }
    // A carry may add a digit while place stays: 9.96 at place -1 goes from 99 to 100, and lead()
    // from 0 to 1.
    if (up)
        ++q;
    return {negative, q.str(), place};
}

}  // namespace calc::analysis
