// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/checked_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/errors.h"

namespace {

using calc::Extended;

// Equals INT64_MAX + 1. The cases built on it need an Extended with a 64-bit significand: at
// double precision two63 - 1 would round back to two63 and fall out of range.
constexpr Extended two63 = 0x1p63L;
constexpr Extended inf = std::numeric_limits<Extended>::infinity();
constexpr Extended nan = std::numeric_limits<Extended>::quiet_NaN();

TEST(ScaleRound, RoundsHalvesToEven)
{
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The last two rows lie at
    // 2^52, where doubles are a whole unit apart, so only Extended can hold their halves.
    const struct {
        Extended x;
        std::int64_t rounded;
    } cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {-3.5L, -4},
        {0.5L, 0},
        {-0.5L, 0},
        {1.5L, 2},
        {0.49999999999999999995L, 0},
        {12345.6L, 12346},
        {1.23456L * 10000, 12346},
        {0.00004L * 10000, 0},
        {two63 - 1, INT64_MAX},
        {-two63, INT64_MIN},
        {4503599627370496.5L, 4503599627370496},
        {4503599627370497.5L, 4503599627370498},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::ScaleRound(c.x), c.rounded) << static_cast<double>(c.x);
}

TEST(ScaleRound, OutsideThe64BitRangeIsAnInvalidOperation)
{
    // The range is lopsided: -two63 still fits, while two63 is already one too many. NaN compares
    // false with both bounds, so a check that only looks for values beyond them would let it
    // through.
    for (const Extended x : {two63, -two63 - 1, two63 * 2, 1e300L, -1e300L, inf, -inf, nan})
        EXPECT_THROW(calc::ScaleRound(x), calc::EInvalidOp) << static_cast<double>(x);
}

TEST(StoreDouble, RoundsToNearestAndOverflowsFromTheHalfwayPointOn)
{
    // DBL_MAX plus half a unit in its last place, a value double cannot hold. The tie would go to
    // the even side, 2^1024, so this point already overflows, while its nearest Extended neighbour
    // towards zero still rounds to DBL_MAX.
    const Extended halfwayAboveMax = 0x1.fffffffffffff8p1023L;
    EXPECT_EQ(calc::storeDouble(DBL_MAX), DBL_MAX);
    EXPECT_EQ(calc::storeDouble(std::nextafter(halfwayAboveMax, 0.0L)), DBL_MAX);
    EXPECT_EQ(calc::storeDouble(-std::nextafter(halfwayAboveMax, 0.0L)), -DBL_MAX);
    EXPECT_EQ(calc::storeDouble(1.0L + 0x1p-53L), 1.0);  // tie to even
    // The extra 2^-63 is the last significand bit of an Extended at 1.0, just enough to break the
    // tie upwards.
    EXPECT_EQ(calc::storeDouble(1.0L + 0x1p-53L + 0x1p-63L), 1.0 + 0x1p-52);
    EXPECT_EQ(calc::storeDouble(1e-4000L), 0.0);  // underflow is silent
    EXPECT_EQ(calc::storeDouble(0x1p-1074L), 0x1p-1074);
    for (const Extended x : {halfwayAboveMax, -halfwayAboveMax, 1e309L, -1e4000L, inf})
        EXPECT_THROW(calc::storeDouble(x), calc::EOverflow) << static_cast<double>(x);
}

TEST(TryStoreDouble, GivesNothingWhereStoringWouldRaise)
{
    const Extended halfwayAboveMax = 0x1.fffffffffffff8p1023L;
    EXPECT_EQ(calc::tryStoreDouble(std::nextafter(halfwayAboveMax, 0.0L)), DBL_MAX);
    EXPECT_EQ(calc::tryStoreDouble(1.0L + 0x1p-53L + 0x1p-63L), 1.0 + 0x1p-52);
    // -0.0 equals 0.0 in this comparison, so it shows that underflow yields a zero and not
    // nullopt, whatever the sign.
    EXPECT_EQ(calc::tryStoreDouble(-1e-4000L), -0.0);
    for (const Extended x : {halfwayAboveMax, -halfwayAboveMax, 1e309L, inf, -inf, nan})
        EXPECT_EQ(calc::tryStoreDouble(x), std::nullopt) << static_cast<double>(x);
}

TEST(Divide, ZeroDivisorsRaiseWhatTheFloatingPointUnitWould)
{
    EXPECT_EQ(calc::divide(6, 3), 2);
    // The match is exact, so the quotient must keep Extended precision; a third rounded to double
    // would differ.
    EXPECT_EQ(calc::divide(1, 3), 1.0L / 3);
    EXPECT_THROW(calc::divide(1, 0), calc::EZeroDivide);
    EXPECT_THROW(calc::divide(-1, -0.0L), calc::EZeroDivide);
    EXPECT_THROW(calc::divide(0, 0), calc::EInvalidOp);
    EXPECT_THROW(calc::divide(nan, 1), calc::EInvalidOp);
    // Both operands are finite and the divisor is not zero; it is the quotient, 1e8000, that
    // exceeds the range of Extended.
    EXPECT_THROW(calc::divide(1e4000L, 1e-4000L), calc::EOverflow);
}

TEST(ErrorClasses, KnowTheirNamesAndMessages)
{
    EXPECT_STREQ(calc::EZeroDivide().className(), "EZeroDivide");
    EXPECT_EQ(calc::EZeroDivide().message(), "Floating point division by zero");
    EXPECT_STREQ(calc::EInvalidOp().className(), "EInvalidOp");
    EXPECT_EQ(calc::EInvalidOp().message(), "Invalid floating point operation");
    EXPECT_STREQ(calc::EOverflow().className(), "EOverflow");
    EXPECT_EQ(calc::EOverflow().message(), "Floating point overflow");
    EXPECT_STREQ(calc::EConvertError("x").className(), "EConvertError");
    // Seen through the base class, the name must still be that of the derived one, so className
    // has to dispatch virtually.
    const calc::EMathError& math = calc::EZeroDivide();
    EXPECT_STREQ(math.className(), "EZeroDivide");
}

TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt)
{
    // The last byte decides, and it must count as unsigned: UTF-8 Cyrillic ends in a byte of 0x80
    // or more, which a signed char would place below '.'. Empty text has no last byte and stays
    // empty.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"", ""},
        {"done.", "done."},
        {"wow!", "wow!"},  // '!' is below '.'
        {"a-", "a-"},      // so is '-'
        {"a/", "a/."},     // '/' is above
        {"нет", "нет."},   // bytes of Cyrillic letters are above
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::errorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
