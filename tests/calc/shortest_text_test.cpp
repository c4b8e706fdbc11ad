// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of doubles against the C++ library's own to_chars, where it has
// one: random bit patterns, and the values where plain and scientific
// notation are as long as each other.
#include "calc/shortest_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Holds calc::shortestText and calc::fixedText to the exact characters std::to_chars writes for
// the same double, first over seeded random values and then over a short list of awkward ones. The
// random loops stop at the first difference; the lists go on and show each one.
std::string toChars(double x)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, x).ptr;
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return {text, end};
}

std::string toCharsFixed(double x, int decimals)
{
    // The largest double has 309 digits before the point, and the tests ask for at most 30 after
    // it.
    char text[512];
    const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals).ptr;
    return {text, end};
}

TEST(ShortestText, IsWhatToCharsWrites)
{
    std::mt19937_64 random(5);
    for (int i = 0; i < 1000000; ++i) {
        std::uint64_t bits = random();
        // The mask keeps the sign and the 52 fraction bits; the new exponent runs from −100 to 99.
        // Odd rounds keep the raw pattern, so infinities and subnormals can come up there.
        if (i % 2 == 0)  // exponents around 10^±30, where the notations trade places
            bits = (bits & 0x800FFFFFFFFFFFFFu) | (static_cast<std::uint64_t>(1023 - 100 + random() % 200) << 52);
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isnan(x))
            continue;
        ASSERT_EQ(toChars(x), calc::shortestText(x)) << bits;
    }
    // 0.001 and 1e-03 are equally long and the plain form wins; 0.0001 is longer than 1e-04 and
    // loses.
    for (const double x : {0.0,
                           -0.0,
                           1.0,
                           0.1,
                           1e-5,
                           1e-4,
                           0.001,
                           1e15,
                           1e16,
                           1e20,
                           1e21,
                           1e22,
                           1.5e300,
                           123456.0,
                           1e-7,
                           1.25e-7,
                           100.0,
                           1000000.0,
                           1e7,
                           12345678.0,
                           5e-324,
                           2.2250738585072014e-308,
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::infinity(),
                           9007199254740993.0,
                           0.30000000000000004}) {
        EXPECT_EQ(toChars(x), calc::shortestText(x)) << x;
    }
}

TEST(FixedText, IsWhatToCharsWritesWithDecimals)
{
    std::mt19937_64 random(6);
    std::uniform_real_distribution<double> magnitude(-12, 12);
    for (int i = 0; i < 200000; ++i) {
        const double x = std::pow(10.0, magnitude(random)) * (random() % 2 == 0 ? 1 : -1);
        const int decimals = static_cast<int>(random() % 31);
        ASSERT_EQ(toCharsFixed(x, decimals), calc::fixedText(x, decimals)) << x << " " << decimals;
    }
    // The halves are exact in binary and go to the even digit: 0.5 gives 0, 1.5 and 2.5 both give
    // 2, and 0.125 to two decimals gives 0.12.
    for (const double x : {0.5, 1.5, 2.5, 0.125, 0.375, -0.0, 1e-30})
        for (int decimals = 0; decimals <= 30; ++decimals)
            EXPECT_EQ(toCharsFixed(x, decimals), calc::fixedText(x, decimals)) << x << " " << decimals;
}

}  // namespace
