// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

namespace calc::analysis {

// A draw uniform on [-1, 1), bit for bit what
// boost::random::uniform_real_distribution<double>(-1, 1) gives from a
// 64-bit engine over 0..2⁶⁴−1 (such as mt19937_64): x·2⁻⁶⁴·2 − 1, drawing
// again where that rounds to 1.  Boost converts x with the compiler's
// unsigned conversion, which branches on its top bit, a branch a random x
// mispredicts half the time; here its two halves convert exactly and one
// addition rounds their sum as that conversion rounds x.  The Monte Carlo
// draws some twenty of these a trial.
template <class Engine>
double symmetricUniform(Engine& engine)
{
    static_assert(std::numeric_limits<typename Engine::result_type>::digits == 64);
    for (;;) {
        const std::uint64_t x = engine();
        const auto high = static_cast<double>(static_cast<std::uint32_t>(x >> 32U));
        const auto low = static_cast<double>(static_cast<std::uint32_t>(x));
        const double numerator = high * 0x1p32 + low;
        const double result = numerator * 0x1p-64 * 2 - 1;
        if (result < 1)
            return result;
    }
}

}  // namespace calc::analysis
