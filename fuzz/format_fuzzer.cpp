// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary finite extended numbers: the text FormatNumber gives reads back
// as a value within the 15-digit rounding of the number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "fuzz/fuzz_require.h"

namespace {

// The 80-bit pattern (64-bit mantissa with its explicit integer bit, then
// sign and 15-bit exponent), or false for encodings that are not finite
// numbers: infinities, NaNs, and the unnormals the x87 unit rejects.
bool extendedFrom(const std::uint8_t* data, std::size_t size, calc::Extended& x)
{
    if (size < 10)
        return false;
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&mantissa, data, 8);
    std::memcpy(&signExponent, data + 8, 2);
    const unsigned exponent = signExponent & 0x7FFFu;
    const bool integerBit = (mantissa >> 63) != 0;
    if (exponent == 0x7FFF || (exponent != 0) != integerBit)
        return false;
    unsigned char bytes[sizeof(calc::Extended)] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    std::memcpy(&x, bytes, sizeof x);
    return std::isfinite(x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    calc::Extended x = 0;
    if (!extendedFrom(data, size, x))
        return 0;
    const calc::NumberFormat format{size > 10 && (data[10] & 1) ? ',' : '.'};
    const std::string text = calc::FormatNumber(x, format);

    calc::Extended back = 0;
    try {
        back = calc::ParseValue(text, format);
    } catch (const calc::EConvertError&) {
        // Only a number that rounds up past the largest extended value.
        require(std::fabs(x) > 1.18973149535723e4932L);
        return 0;
    }
    if (x == 0) {
        require(back == 0);
        return 0;
    }
    // Half a unit in the 15th digit, plus the 18-digit step and the spacing
    // of the smallest subnormals.
    const calc::Extended decade = std::pow(10.0L, std::floor(std::log10(std::fabs(x))));
    const calc::Extended tolerance = decade * 5.1e-15L + 0x1p-16445L;
    require(std::fabs(back - x) <= tolerance);
    require(std::signbit(back) == std::signbit(x));
    return 0;
}
