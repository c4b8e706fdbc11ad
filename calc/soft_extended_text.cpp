// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal texts to and from the software extended format, exactly: the
// value is a ratio of integers, and Boost's cpp_int does the arithmetic.
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>

#include "calc/soft_extended.h"

namespace calc {

namespace {

using boost::multiprecision::cpp_int;
using Wide = Unsigned128;

// Beyond these a decimal text overflows, or rounds to zero: 10^4933 exceeds
// the largest extended value, 10^−4952 is below half the least subnormal.
constexpr long long overflowingPlaces = 4934;
constexpr long long vanishingPlaces = -4952;

unsigned bitLength(const cpp_int& x)
{
    return x == 0 ? 0 : static_cast<unsigned>(boost::multiprecision::msb(x)) + 1;
}

// A positive x × 2^exponent, with a fraction below x where `sticky`,
// rounded once: its top 128 bits, the rest as sticky.
SoftExtended roundedInteger(bool negative, const cpp_int& x, long long exponent, bool sticky)
{
    const unsigned length = bitLength(x);
    if (length <= 128)
        return SoftExtended::rounded(negative, static_cast<Wide>(x), static_cast<int>(exponent), sticky);
    const unsigned shift = length - 128;
    const bool lowBits = boost::multiprecision::lsb(x) < shift;
    return SoftExtended::rounded(negative, static_cast<Wide>(x >> shift), static_cast<int>(exponent + shift),
                                 sticky || lowBits);
}

cpp_int powerOf(unsigned base, long long exponent)
{
    return boost::multiprecision::pow(cpp_int(base), static_cast<unsigned>(exponent));
}

}  // namespace

SoftExtended softExtendedFromDecimal(bool negative, std::string_view digits, long long exponent10)
{
    const auto length = static_cast<long long>(digits.size());
    if (length + exponent10 > overflowingPlaces)
        return SoftExtended::fromBits(negative ? 0xFFFF : 0x7FFF, SoftExtended::infinityMantissa);
    if (length + exponent10 < vanishingPlaces)
        return SoftExtended::fromBits(negative ? 0x8000 : 0, 0);
    const cpp_int value{std::string(digits)};
    if (exponent10 >= 0)
        return roundedInteger(negative, value * powerOf(10, exponent10), 0, false);
    // value / 10^k with at least 130 bits of quotient; the remainder is the
    // sticky fraction.
    const cpp_int divisor = powerOf(10, -exponent10);
    const long long extra = std::max<long long>(
        0, 130 + static_cast<long long>(bitLength(divisor)) - static_cast<long long>(bitLength(value)));
    cpp_int quotient;
    cpp_int remainder;
    boost::multiprecision::divide_qr(cpp_int(value << static_cast<unsigned>(extra)), divisor, quotient, remainder);
    return roundedInteger(negative, quotient, -extra, remainder != 0);
}

LeadingDigits leadingDigitsOf(SoftExtended x, int count)
{
    // |x| = m·2^q exactly; for q < 0 that is m·5^−q / 10^−q, whose digits
    // are those of an integer.
    const SoftExtended magnitude = fabs(x);
    const int biased = magnitude.biasedExponent();
    const int q = (biased == 0 ? 1 : biased) - 16383 - 63;
    const cpp_int m(magnitude.mantissa());
    const std::string all = q >= 0 ? cpp_int(m << static_cast<unsigned>(q)).str() : cpp_int(m * powerOf(5, -q)).str();
    LeadingDigits result;
    result.exponent10 = static_cast<int>(all.size()) - 1 + (q < 0 ? q : 0);
    const auto kept = static_cast<std::size_t>(count);
    if (all.size() <= kept) {
        result.digits = all + std::string(kept - all.size(), '0');
        return result;
    }
    result.digits = all.substr(0, kept);
    const char next = all[kept];
    const bool beyondHalf = next > '5' || (next == '5' && all.find_first_not_of('0', kept + 1) != std::string::npos);
    const bool tie = next == '5' && !beyondHalf;
    const bool up = beyondHalf || (tie && (result.digits.back() - '0') % 2 == 1);
    if (up) {
        std::size_t i = kept;
        while (i > 0 && result.digits[i - 1] == '9')
            result.digits[--i] = '0';
        if (i == 0) {
            result.digits.insert(result.digits.begin(), '1');
            result.digits.pop_back();
            ++result.exponent10;
        } else {
            ++result.digits[i - 1];
        }
    }
    return result;
}

}  // namespace calc
