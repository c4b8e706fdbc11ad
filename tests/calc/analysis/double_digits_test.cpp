// SPDX-License-Identifier: GPL-3.0-or-later
// A double's digits by printf are the digits of the double rounded
// as a rational, ties to even: over every size of double, the exact ties
// and the edges of the plain range.

#include "calc/analysis/double_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc/analysis/rounded_result.h"

namespace {

using namespace calc::analysis;

Rounded bySignificant(double x, int digits)
{
    const Rational exact(x);
    Rounded r = roundedTo(exact, leadingPlace(exact) - (digits - 1), Rounding::NearestEven);
    if (static_cast<int>(r.digits.size()) > digits) {
        r.digits.pop_back();
        ++r.place;
    }
    return r;
}

void expectSame(const Rounded& fast, const Rounded& exact, double x, int n)
{
    EXPECT_EQ(fast.digits, exact.digits) << x << " " << n;
    EXPECT_EQ(fast.place, exact.place) << x << " " << n;
    EXPECT_EQ(fast.negative, exact.negative) << x << " " << n;
}

std::vector<double> samples()
{
    // Exact ties of every kind, the carries, the plain range's edges.
    std::vector<double> xs{0.125,
                           0.375,
                           -0.125,
                           2.5,
                           3.5,
                           -2.5,
                           0.0625,
                           1.25,
                           9.96,
                           9.5,
                           99.95,
                           0.99995,
                           1e-4,
                           std::nextafter(1e-4, 0.0),
                           1e6,
                           std::nextafter(1e6, 0.0),
                           999999.5,
                           5e-324,
                           1.7976931348623157e308,
                           0.1,
                           0.3,
                           1.45,
                           1.005,
                           2.675,
                           1e-11,
                           4.35e-12};
    std::mt19937_64 random(20270103);
    for (int k = 0; k < 4000; ++k) {
        const auto bits = random();
        const auto x = std::bit_cast<double>(bits);
        if (std::isfinite(x) && x != 0)
            xs.push_back(x);
        // Sizes a lab's texts meet, and halves of their last places.
        const double lab = std::ldexp(static_cast<double>(random() % (1U << 20)), -static_cast<int>(random() % 40));
        xs.push_back(lab);
        xs.push_back(-lab);
    }
    return xs;
}

TEST(DoubleDigits, AreTheRationalsDigits)
{
    for (const double x : samples()) {
        for (int digits = 1; digits <= 17; digits += (digits < 4 ? 1 : 6)) {
            const auto fast = nearestSignificant(x, digits);
            if (x == 0) {
                EXPECT_FALSE(fast);
                continue;
            }
            ASSERT_TRUE(fast) << x;
            expectSame(*fast, bySignificant(x, digits), x, digits);
        }
        for (int place = -11; place <= -1; ++place) {
            const auto fast = nearestAtPlace(x, place);
            if (std::fabs(x) >= 1e6) {
                EXPECT_FALSE(fast) << x;
                continue;
            }
            ASSERT_TRUE(fast) << x;
            expectSame(*fast, roundedTo(Rational(x), place, Rounding::NearestEven), x, place);
        }
    }
}

// printf writes the locale's point: the digits are the same under a
// Russian locale, as the window runs.
TEST(DoubleDigits, AreTheSameUnderALocaleWithAComma)
{
    const std::string was = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr)
        GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    for (const double x : {1.45, -0.125, 1.2345e-5, 2.5e5}) {
        expectSame(*nearestSignificant(x, 3), bySignificant(x, 3), x, 3);
        expectSame(*nearestAtPlace(0.5 * x, -4), roundedTo(Rational(0.5 * x), -4, Rounding::NearestEven), x, -4);
    }
    std::setlocale(LC_NUMERIC, was.c_str());
}

// The texts that take the fast digits, at the edges where notation changes.
TEST(DoubleDigits, TextsAtThePlainRangesEdges)
{
    EXPECT_EQ(significantDigits(1e-4, 2, ','), "0,00010");
    EXPECT_EQ(significantDigits(std::nextafter(1e-4, 0.0), 2, ','), "1,0·10⁻⁴");
    EXPECT_EQ(significantDigits(999999.4, 2, ','), "1000000");
    EXPECT_EQ(significantDigits(0.125, 2, ','), "0,12");
    EXPECT_EQ(significantDigits(9.96, 2, ','), "10");
    EXPECT_EQ(readableAtPlace(-0.00001, -4, ','), "0,0000");
    EXPECT_EQ(readableAtPlace(0.00015, -4, ','), "0,0001") << "the double is below 0,00015";
    EXPECT_EQ(readableAtPlace(0.375, -2, ','), "0,38");
}

}  // namespace
