// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended format against the x87 unit on arbitrary bits: two
// operands of ten bytes each through every operation, then the rest of the
// input as a decimal text both read, and the leading digits both write.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "calc/extended.h"
#include "calc/soft_extended.h"
#include "fuzz/fuzz_require.h"
#include "tests/support/masked_quotient.h"

namespace {

// The 80-bit pattern, or false for those the x87 unit does not take as
// numbers of the format: unnormals, pseudo-infinities and pseudo-NaNs.
bool operandFrom(const std::uint8_t* data, long double& hardware, calc::SoftExtended& software)
{
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&mantissa, data, 8);
    std::memcpy(&signExponent, data + 8, 2);
    const unsigned exponent = signExponent & 0x7FFFu;
    if ((exponent != 0) != ((mantissa >> 63) != 0))
        return false;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    std::memcpy(&hardware, bytes, sizeof hardware);
    software = calc::SoftExtended::fromBits(signExponent, mantissa);
    return true;
}

bool same(long double expected, calc::SoftExtended actual)
{
    if (std::isnan(expected))
        return actual.isNaN();
    unsigned char bytes[sizeof expected] = {};
    std::memcpy(bytes, &expected, sizeof expected);
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    return mantissa == actual.mantissa() && signExponent == actual.signAndExponent();
}

bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

void compareOperations(long double a, calc::SoftExtended x, long double b, calc::SoftExtended y)
{
    require(same(a + b, x + y));
    require(same(a - b, x - y));
    require(same(a * b, x * y));
    require(same(testing_support::maskedQuotient(a, b), x / y));
    require((a < b) == (x < y) && (a == b) == (x == y));
    require(same(std::sqrt(a), sqrt(x)));
    require(same(std::rint(a), rint(x)));
    require(same(std::floor(a), floor(x)));
    require(sameDouble(static_cast<double>(a), static_cast<double>(x)));
    if (std::isfinite(a) && a != 0) {
        const calc::LeadingDigits expected = calc::leadingDigitsOf(a, 18);
        const calc::LeadingDigits actual = calc::leadingDigitsOf(x, 18);
        require(expected.digits == actual.digits && expected.exponent10 == actual.exponent10);
    }
}

// Digits from the bytes, at most 60, and a decimal exponent from two more.
void compareDecimal(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return;
    const auto exponent = static_cast<long long>(static_cast<std::int16_t>(data[0] | (data[1] << 8))) % 5200;
    std::string digits;
    for (std::size_t i = 2; i < size && digits.size() < 60; ++i) {
        const char digit = static_cast<char>('0' + data[i] % 10);
        if (!(digits.empty() && digit == '0'))
            digits.push_back(digit);
    }
    if (digits.empty())
        return;
    const bool negative = (data[0] & 1) != 0;
    require(same(calc::extendedFromDecimal<long double>(negative, digits, exponent),
                 calc::softExtendedFromDecimal(negative, digits, exponent)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 20)
        return 0;
    long double a = 0;
    long double b = 0;
    calc::SoftExtended x;
    calc::SoftExtended y;
    if (operandFrom(data, a, x) && operandFrom(data + 10, b, y))
        compareOperations(a, x, b, y);
    compareDecimal(data + 20, size - 20);
    return 0;
}
