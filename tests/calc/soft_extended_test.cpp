// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended format against the x87 unit (x86-64's long double),
// bit for bit: random operands by the ten million for each operation, then
// the edge cases, the decimal conversions and their ties.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "calc/extended.h"
#include "calc/soft_extended.h"
#include "tests/support/masked_quotient.h"

#if LDBL_MANT_DIG == 64

namespace {

using calc::SoftExtended;

// Does each operation twice, once on long double and once on calc::SoftExtended, and demands the
// same bits. Operands makes values from raw bits with a fixed seed, software hands the very same
// bits to the software format, and same compares the two results. comparePairs does this for the
// operations on two operands; roots, conversions and decimal texts have loops of their own, and a
// table adds the cases chance seldom finds. All of it is compiled only where long double has a
// 64-bit mantissa, since otherwise there is nothing to compare with.
struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t mantissa;
};

// Takes the ten bytes that carry the value, mantissa first, and drops the rest of the long double:
// those are padding with no defined content, so comparing whole objects with memcmp could fail on
// equal values.
Bits bitsOf(long double x)
{
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    Bits b{};
    std::memcpy(&b.mantissa, bytes, 8);
    std::memcpy(&b.signAndExponent, bytes + 8, 2);
    return b;
}

// The inverse of bitsOf, with the padding zeroed. The format stores the leading 1 of the mantissa
// explicitly, so a caller giving a nonzero exponent must set bit 63 as well, or the x87 unit takes
// the pattern for an invalid operand.
long double hardware(std::uint16_t signAndExponent, std::uint64_t mantissa)
{
    long double x = 0;
    unsigned char bytes[sizeof x] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// Goes by the bits and not by SoftExtended's constructor from long double, which is itself under
// test in the conversions below.
SoftExtended software(long double x)
{
    const Bits b = bitsOf(x);
    return SoftExtended::fromBits(b.signAndExponent, b.mantissa);
}

// Hexadecimal shows the mantissa exactly, so two values one unit apart never print alike.
std::string show(long double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

// The same value: both NaN (whose payloads the calculation never reads), or
// the same bits, the sign of a zero included.
::testing::AssertionResult same(long double expected, SoftExtended actual)
{
    const Bits e = bitsOf(expected);
    if (std::isnan(expected) ? actual.isNaN()
                             : e.signAndExponent == actual.signAndExponent() && e.mantissa == actual.mantissa())
        return ::testing::AssertionSuccess();
    // The software result goes back into a long double by its bits, only to be printed in the same
    // notation.
    return ::testing::AssertionFailure() << "x87 " << show(expected) << ", software "
                                         << show(hardware(actual.signAndExponent(), actual.mantissa()));
}

// Random values with full 64-bit mantissas: mostly of moderate size, some
// near either end of the range and some subnormal, of either sign.
class Operands {
public:
    long double next()
    {
        const std::uint64_t mantissa = random_() | 0x8000000000000000u;
        const auto choice = random_() % 100;
        int exponent = 0;
        // Out of 100: 70 with exponents from −80 to 80, 10 within 130 of the least, 8 within 70 of
        // the greatest, 7 from nearly the whole range, and the last 5 subnormal.
        if (choice < 70)
            exponent = static_cast<int>(random_() % 161) - 80;
        else if (choice < 80)
            exponent = -16382 + static_cast<int>(random_() % 130);
        else if (choice < 88)
            exponent = 16383 - static_cast<int>(random_() % 70);
        else if (choice < 95)
            exponent = static_cast<int>(random_() % 32765) - 16382;
        const auto sign = static_cast<std::uint16_t>((random_() & 1) << 15);
        // Exponent field 0 and bit 63 clear make a subnormal. A shift of 63 at most leaves at
        // least the leading bit, so the value is never zero.
        if (choice >= 95)  // a subnormal
            return hardware(sign, mantissa >> (1 + random_() % 63));
        // The exponents chosen above give fields from 1 to 32766; 0 and 32767 do not occur here,
        // so neither do infinities and NaN. Those are left to the edge cases.
        return hardware(sign | static_cast<std::uint16_t>(exponent + 16383), mantissa);
    }
    // One near `x` in size: from equal to 140 binary places away.
    long double near(long double x)
    {
        const Bits b = bitsOf(x);
        // Up to 140 places is more than twice the 64 bits of a mantissa, so sums meet
        // cancellation, partial overlap, and a smaller operand that matters to the rounding alone.
        const int exponent = (b.signAndExponent & 0x7FFF) + static_cast<int>(random_() % 281) - 140;
        // Near the ends of the range, or beside a subnormal, the shifted exponent may not fit a
        // normal value; an unrelated operand then takes its place.
        if (exponent < 1 || exponent > 32766)
            return next();
        const auto sign = static_cast<std::uint16_t>((random_() & 1) << 15);
        return hardware(sign | static_cast<std::uint16_t>(exponent), random_() | 0x8000000000000000u);
    }
    std::uint64_t bits() { return random_(); }

private:
    // The seed is fixed, so every Operands object yields the same sequence and a failure can be
    // repeated.
    std::mt19937_64 random_{20261225};
};

constexpr long pairsPerOperation = 10'000'000;

// Both callables take two operands and return a value of their own format. The loop gives up after
// five failures, so a broken operation does not print millions of lines.
template <typename Hardware, typename Software>
void comparePairs(const char* name, Hardware hardwareOp, Software softwareOp)
{
    Operands operands;
    long failures = 0;
    for (long i = 0; i < pairsPerOperation && failures < 5; ++i) {
        const long double a = operands.next();
        // Two independent operands are often too far apart for their mantissas to overlap, so
        // every other pair is drawn close together.
        const long double b = i % 2 == 0 ? operands.near(a) : operands.next();
        const long double expected = hardwareOp(a, b);
        const ::testing::AssertionResult result = same(expected, softwareOp(software(a), software(b)));
        if (!result) {
            ADD_FAILURE() << name << " of " << show(a) << " and " << show(b) << ": " << result.message();
            ++failures;
        }
    }
}

TEST(SoftExtended, AddsAsTheX87UnitDoes)
{
    comparePairs(
        "sum", [](long double a, long double b) { return a + b; },
        [](SoftExtended a, SoftExtended b) { return a + b; });
}

TEST(SoftExtended, SubtractsAsTheX87UnitDoes)
{
    comparePairs(
        "difference", [](long double a, long double b) { return a - b; },
        [](SoftExtended a, SoftExtended b) { return a - b; });
}

TEST(SoftExtended, MultipliesAsTheX87UnitDoes)
{
    comparePairs(
        "product", [](long double a, long double b) { return a * b; },
        [](SoftExtended a, SoftExtended b) { return a * b; });
}

TEST(SoftExtended, DividesAsTheX87UnitDoes)
{
    comparePairs(
        "quotient", [](long double a, long double b) { return a / b; },
        [](SoftExtended a, SoftExtended b) { return a / b; });
}

TEST(SoftExtended, ComparesAsTheX87UnitDoes)
{
    // Packs three comparisons into one number so that comparePairs can serve: a < b gives 1 + 4 =
    // 5, a == b gives 2 + 4 = 6, and a > b gives 0.
    comparePairs(
        "order",
        [](long double a, long double b) { return static_cast<long double>((a < b) + 2 * (a == b) + 4 * (a <= b)); },
        [](SoftExtended a, SoftExtended b) { return SoftExtended((a < b) + 2 * (a == b) + 4 * (a <= b)); });
}

TEST(SoftExtended, TakesRootsAsTheX87UnitDoes)
{
    Operands operands;
    long failures = 0;
    for (long i = 0; i < pairsPerOperation && failures < 5; ++i) {
        // Positive operands only, as a negative one would merely give NaN; the edge cases take
        // roots of negative values.
        const long double a = std::fabs(operands.next());
        const ::testing::AssertionResult result = same(std::sqrt(a), sqrt(software(a)));
        if (!result) {
            ADD_FAILURE() << "root of " << show(a) << ": " << result.message();
            ++failures;
        }
    }
}

// To a double, from a double, to the nearest integer and to a 64-bit
// integer, each over values where its rounding matters.
TEST(SoftExtended, ConvertsAsTheX87UnitDoes)
{
    Operands operands;
    std::mt19937_64 random(7);
    long failures = 0;
    const auto fail = [&failures](const std::string& what) {
        ADD_FAILURE() << what;
        ++failures;
    };
    for (long i = 0; i < pairsPerOperation && failures < 5; ++i) {
        // Near the double's range ends and its subnormals as often as not.
        const std::uint64_t mantissa = random() | 0x8000000000000000u;
        // Even rounds run from −1100 to 1099, beyond both ends of the double's range. The odd ones
        // alternate between −1081 to −1022, where doubles are subnormal or vanish, and 1020 to
        // 1025, around the overflow.
        const int exponent =
            i % 2 == 0 ? static_cast<int>(random() % 2200) - 1100
                       : (i % 4 == 1 ? -1022 - static_cast<int>(random() % 60) : 1020 + static_cast<int>(random() % 6));
        // A normal double keeps 53 of the 64 bits and drops 11. Setting those to 0x400, half of
        // 0x800, makes an exact tie, which random bits would give once in 2048.
        const long double x = hardware(static_cast<std::uint16_t>(((random() & 1) << 15) | (exponent + 16383)),
                                       i % 8 == 7 ? (mantissa & ~std::uint64_t{0x7FF}) | 0x400 : mantissa);
        const auto expectedDouble = static_cast<double>(x);
        const auto actualDouble = static_cast<double>(software(x));
        if (std::memcmp(&expectedDouble, &actualDouble, sizeof(double)) != 0)
            fail("to a double " + show(x));

        // Any pattern will do, NaN and infinities included, since same accepts one NaN for
        // another.
        std::uint64_t doubleBits = random();
        double d = 0;
        std::memcpy(&d, &doubleBits, sizeof d);
        if (!same(static_cast<long double>(d), SoftExtended(d)))
            fail("from the double " + std::to_string(d));

        // Exponents from −4 to 67 reach from fractions below one to values that are already
        // integers. Clearing the low 16 bits leaves a 48-bit mantissa, which makes exact halves
        // likely when the exponent is just under 47.
        const long double small =
            hardware(static_cast<std::uint16_t>(((random() & 1) << 15) | (static_cast<int>(random() % 72) - 4 + 16383)),
                     (i % 8 == 3 ? random() & ~std::uint64_t{0xFFFF} : random()) | 0x8000000000000000u);
        if (!same(std::rint(small), rint(software(small))))
            fail("nearest integer of " + show(small));
        if (!same(std::floor(small), floor(software(small))) || !same(std::ceil(small), ceil(software(small))))
            fail("integer below or above " + show(small));
        // Outside the range of long long the cast is undefined in C++, hence the bound. It also
        // shuts out −2^63, which does fit; the edge cases test that one.
        if (std::fabs(small) < 0x1p63L && static_cast<long long>(small) != static_cast<long long>(software(small)))
            fail("64-bit integer of " + show(small));

        // Shifting by 0 to 63 places gives integers of every length instead of nearly always the
        // longest. The 64-bit mantissa holds them all exactly.
        const auto integer = static_cast<long long>(random()) >> (random() % 64);
        if (!same(static_cast<long double>(integer), SoftExtended(integer)))
            fail("from the integer " + std::to_string(integer));
        const unsigned long long natural = random() >> (random() % 64);
        if (!same(static_cast<long double>(natural), SoftExtended(natural)))
            fail("from the natural number " + std::to_string(natural));

        // The machine's long double, here the format itself: both ways exact.
        const long double any = operands.next();
        if (!same(any, SoftExtended(any)) ||
            bitsOf(static_cast<long double>(software(any))).mantissa != bitsOf(any).mantissa ||
            bitsOf(static_cast<long double>(software(any))).signAndExponent != bitsOf(any).signAndExponent)
            fail("to and from long double " + show(any));
    }
}

// 0x3FFE with a mantissa of all ones is 1 − 2^−64. Times the least normal value it falls half a
// subnormal unit short of that value, and the tie goes to the even neighbour, the least normal
// itself.
long double fromBits(std::uint16_t signAndExponent, std::uint64_t mantissa)
{
    return hardware(signAndExponent, mantissa);
}

// The cases random operands rarely reach.
TEST(SoftExtended, AgreesOnTheEdgeCases)
{
    const long double infinity = std::numeric_limits<long double>::infinity();
    const long double largest = std::numeric_limits<long double>::max();
    const long double leastNormal = std::numeric_limits<long double>::min();
    const long double leastSubnormal = std::numeric_limits<long double>::denorm_min();
    // 2^−63, the step from 1 to the next value. Adding half of it to 1 is a tie that falls back to
    // 1; adding half to 1 + ulp is a tie that rises to 1 + 2·ulp.
    const long double ulpOfOne = std::numeric_limits<long double>::epsilon();
    struct Case {
        const char* what;
        long double a;
        long double b;
    };
    // The label names the operation a pair was chosen for, but every pair goes through all of
    // them.
    const Case cases[] = {
        {"a tie to even, down", 1.0L, ulpOfOne / 2},
        {"a tie to even, up", 1.0L + ulpOfOne, ulpOfOne / 2},
        {"just past a tie", 1.0L, ulpOfOne / 2 + ulpOfOne / 1024},
        {"a tie by subtraction", 1.0L, -ulpOfOne / 4},
        {"far apart, opposite signs", -0x1.fedcba9876543211p-52L, 0x1.2345678901234567p12L},
        {"one unit of the least", leastSubnormal, leastSubnormal},
        {"subnormal and normal", leastNormal, -leastSubnormal},
        {"into the subnormals", leastNormal, -leastNormal / 2},
        {"overflow to infinity", largest, largest},
        {"largest minus its unit", largest, -largest * ulpOfOne / 2},
        {"infinities of opposite signs", infinity, -infinity},
        {"−0 and −0", -0.0L, -0.0L},
        {"−0 and +0", -0.0L, 0.0L},
        {"x and −x", 1.5L, -1.5L},
        {"the largest int64", 9223372036854775807.0L, 1.0L},
        {"2^63 and a half", 0x1p63L, 0.5L},
        {"zero over zero", 0.0L, 0.0L},
        {"one over −0", 1.0L, -0.0L},
        {"infinity times zero", infinity, 0.0L},
        {"quiet NaN", std::numeric_limits<long double>::quiet_NaN(), 1.0L},
        {"half the least subnormal", leastSubnormal, 0.5L},
        {"three quarters of the least", leastSubnormal * 3, 0.25L},
        {"subnormal product rounding to the least normal", fromBits(0x3FFE, 0xFFFFFFFFFFFFFFFFu), leastNormal},
    };
    for (const Case& c : cases) {
        const SoftExtended a = software(c.a);
        const SoftExtended b = software(c.b);
        EXPECT_TRUE(same(c.a + c.b, a + b)) << c.what << ": sum";
        EXPECT_TRUE(same(c.a - c.b, a - b)) << c.what << ": difference";
        EXPECT_TRUE(same(c.a * c.b, a * b)) << c.what << ": product";
        // Some divisors are zero, where C++ leaves the built-in division undefined, so the
        // expected quotient comes from maskedQuotient.
        EXPECT_TRUE(same(testing_support::maskedQuotient(c.a, c.b), a / b)) << c.what << ": quotient";
        // With the NaN both comparisons must be false.
        EXPECT_EQ(c.a < c.b, a < b) << c.what;
        EXPECT_EQ(c.a == c.b, a == b) << c.what;
        EXPECT_TRUE(same(std::sqrt(c.a), sqrt(a))) << c.what << ": root";
        EXPECT_TRUE(same(std::rint(c.a), rint(a))) << c.what << ": nearest integer";
        const auto expected = static_cast<double>(c.a);
        const auto actual = static_cast<double>(a);
        EXPECT_EQ(0, std::memcmp(&expected, &actual, sizeof(double))) << c.what << ": to a double";
    }
    // Halves to even at the integers, and the ends of the 64-bit range.
    for (const long double x : {0.5L, 1.5L, 2.5L, -2.5L, -0.5L, 0x1p62L + 0.5L, 9223372036854775807.0L}) {
        // 0.5 goes to 0 and both 1.5 and 2.5 to 2; −0.5 must give −0, as same looks at the sign of
        // a zero.
        EXPECT_TRUE(same(std::rint(x), rint(software(x)))) << show(x);
    }
    EXPECT_EQ(static_cast<long long>(-0x1p63L), static_cast<long long>(software(-0x1p63L)));
    EXPECT_TRUE(same(static_cast<long double>(std::numeric_limits<long long>::min()),
                     SoftExtended(std::numeric_limits<long long>::min())));
    // To a double: a tie at the largest double's half unit overflows; the
    // least subnormal double's half rounds to zero, a bit more to it.
    for (const long double x : {0x1.fffffffffffff8p1023L, 0x1.fffffffffffff7fep1023L, 0x1p-1075L, 0x1.0000001p-1075L,
                                0x1.ffffffffffffep-1023L, 0x1.fffffffffffffp-1023L}) {
        // The last two of the list are the largest subnormal double, which is exact, and the point
        // halfway from it to 2^−1022, which rounds up into the normal doubles.
        const auto expected = static_cast<double>(x);
        const auto actual = static_cast<double>(software(x));
        EXPECT_EQ(0, std::memcmp(&expected, &actual, sizeof(double))) << show(x);
    }
}

// Decimal texts as the C library reads them: random digit strings over the
// whole exponent range, then the exact halves between neighbours.
TEST(SoftExtended, ReadsDecimalsAsTheCLibraryDoes)
{
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        // Mostly 1 to 22 digits, about what a 64-bit mantissa can tell apart; every tenth text may
        // have up to 60, so that digits beyond that must still count.
        std::string digits(1 + random() % (i % 10 == 0 ? 60 : 22), '0');
        for (char& c : digits)
            c = static_cast<char>('0' + random() % 10);
        digits[0] = static_cast<char>('1' + random() % 9);
        // The value is digits·10^exponent. Every third exponent lies between −4960 and 4939, so
        // some texts overflow and some fall below the least subnormal.
        const long long exponent =
            i % 3 == 0 ? static_cast<long long>(random() % 9900) - 4960 : static_cast<long long>(random() % 60) - 30;
        const bool negative = (random() & 1) != 0;
        ASSERT_TRUE(same(calc::extendedFromDecimal<long double>(negative, digits, exponent),
                         calc::softExtendedFromDecimal(negative, digits, exponent)))
            << digits << "e" << exponent;
    }
    // (2m + 1)·2^(q−1), halfway between m·2^q and (m + 1)·2^q, written out
    // exactly in decimal, and a tenth of a unit of its last digit either side
    // of it; normal values and subnormal ones (m < 2^63 at the least scale).
    using boost::multiprecision::cpp_int;
    // Only the last 100 are subnormal: written out exactly, each has more than eleven thousand
    // digits.
    for (int i = 0; i < 2100; ++i) {
        const bool subnormal = i >= 2000;
        const std::uint64_t m = subnormal ? random() >> 1 : random() | 0x8000000000000000u;
        const long long q = subnormal ? -16445 : static_cast<long long>(random() % 120) - 100;
        const cpp_int odd = cpp_int(m) * 2 + 1;
        // For q below 1 the power of two is negative, and 2^(q−1) = 5^(1−q)·10^(q−1) turns it into
        // an integer and a decimal exponent. With q = 0 and an odd of 7, the half 3.5 becomes 7·5
        // = 35 with exponent −1.
        const cpp_int half = q >= 1
                                 ? cpp_int(odd << static_cast<unsigned>(q - 1))
                                 : cpp_int(odd * boost::multiprecision::pow(cpp_int(5), static_cast<unsigned>(1 - q)));
        const long long exponent = q >= 1 ? 0 : q - 1;
        // The exact half must go to the even mantissa, the text just below it to m and the one
        // just above to m + 1. The three differ only at their very end, so a reader that cuts long
        // texts short gets some of them wrong.
        const std::pair<cpp_int, long long> texts[] = {
            {half, exponent}, {half * 10 - 1, exponent - 1}, {half * 10 + 1, exponent - 1}};
        for (const auto& [value, shift] : texts) {
            const std::string digits = value.str();
            ASSERT_TRUE(same(calc::extendedFromDecimal<long double>(false, digits, shift),
                             calc::softExtendedFromDecimal(false, digits, shift)))
                << digits << "e" << shift;
        }
    }
}

// The leading digits as printf gives them, ties to even included.
TEST(SoftExtended, WritesDecimalsAsTheCLibraryDoes)
{
    Operands operands;
    std::mt19937_64 random(13);
    for (int i = 0; i < 20000; ++i) {
        long double x = operands.next();
        if (i % 4 == 0)  // an integer of 19 or 20 digits, where a tie is possible
            x = static_cast<long double>(random() | 0x8000000000000000u) * (i % 8 == 0 ? 1 : 10);
        // Counts up to 25 ask for more digits than the 19 or so the format can distinguish, so the
        // exact binary value has to be carried on.
        const int count = i % 5 == 0 ? 1 + static_cast<int>(random() % 25) : 18;
        const calc::LeadingDigits expected = calc::leadingDigitsOf(x, count);
        const calc::LeadingDigits actual = calc::leadingDigitsOf(software(x), count);
        ASSERT_EQ(expected.digits, actual.digits) << show(x) << " to " << count;
        // Compared as well because rounding up can carry through: 999… becomes 1000… and the
        // exponent grows by one.
        ASSERT_EQ(expected.exponent10, actual.exponent10) << show(x) << " to " << count;
    }
    // To 18 digits the first two are ties: …005 drops its 5 and stays at …00, while …015 rises to
    // …02. The last two are a subnormal and a value just under the largest.
    for (const long double x : {1000000000000000005.0L, 1000000000000000015.0L, 0.5L, 2.5e-4950L, 1.18e4932L}) {
        EXPECT_EQ(calc::leadingDigitsOf(x, 18).digits, calc::leadingDigitsOf(software(x), 18).digits) << show(x);
    }
}

}  // namespace

#endif
