// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <string>

// Rounding an exact number to a decimal place.  Every double is a rational,
// and so is the fit of readings typed as decimals: rounding them as
// rationals decides a tie by a rule, never by the last bit of a double.
namespace calc::analysis {

// Without expression templates: every sum is a Rational, as `auto` and
// std::min take it.
using Rational =
    boost::multiprecision::number<boost::multiprecision::cpp_rational_backend, boost::multiprecision::et_off>;

enum class Rounding {
    NearestEven,
    AwayFromZero,  // an uncertainty that is never less than it is
    Floor,         // toward −∞: a lower end that is never above it
    Ceiling,       // toward +∞: an upper end that is never below it
};

// ±digits·10^place, rounded.
struct Rounded {
    bool negative = false;
    std::string digits = "0";  // no leading zeros
    int place = 0;

    [[nodiscard]] bool zero() const { return digits == "0"; }
    // The place of its first digit.
    [[nodiscard]] int lead() const { return place + static_cast<int>(digits.size()) - 1; }
    [[nodiscard]] Rational value() const;
};

// The place of the first significant digit of x ≠ 0: 10^p ≤ |x| < 10^(p+1).
int leadingPlace(const Rational& x);

// x rounded to a multiple of 10^place.
Rounded roundedTo(const Rational& x, int place, Rounding rounding);

// 10^place, exactly.
Rational powerOfTen(int place);

}  // namespace calc::analysis
