// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "calc/checked_math.h"
#include "calc/errors.h"

namespace {

using calc::EConvertError;
using calc::EOverflow;
using calc::NumberFormat;

// Pins the conversions between the user's text and numbers to exact results: integer and floating
// point reading, storing as a double, and formatting. The table tests loop over literal rows, and
// the reading tests mostly put a row through both the throwing function and its Try counterpart,
// so that the two cannot drift apart. Reading gives an extended value and storing it as a double
// is a second step with its own overflow, so refused texts and overflows are tested apart. The
// tests share just the two formats and the helper that turns a conversion error into its message;
// they keep no state and can run in any order.
constexpr NumberFormat comma{','};
constexpr NumberFormat point{'.'};

// The message of the conversion error a call raises, or "" when it raises none.
template <typename Call>
std::string convertErrorOf(Call call)
{
    // An exception of an unrelated type is not caught here: it reaches the test framework and
    // fails the test, instead of passing for a refused text.
    try {
        call();
    } catch (const EConvertError& error) {
        return error.message();
    }
    // The empty string cannot be mistaken for a refusal, because the message for an empty text
    // still holds the quotes and the sentence after them.
    return "";
}

TEST(TrimBlanks, RemovesEveryCodeUpTo32AtBothEndsOnly)
{
    // The blank between 3 and 4 stays, since trimming works inward from each end and stops at the
    // first character above 32.
    EXPECT_EQ(calc::trimBlanks(" \t\r\n\x01 3 4\x1f \x20"), "3 4");
    EXPECT_EQ(calc::trimBlanks("   "), "");
    // Code 0x21 is the first one kept, and 0x7f is kept although it is a control character. The
    // literal is split because "a" is a hexadecimal digit and would otherwise be read as part of
    // the \x7f escape.
    EXPECT_EQ(calc::trimBlanks("\x7f"
                               "a\x21"),
              "\x7f"
              "a\x21");
    // The bytes of UTF-8 Cyrillic letters are above 0x7f and negative where char is signed, so a
    // signed comparison with 32 would trim them away.
    EXPECT_EQ(calc::trimBlanks("нет\n"), "нет");
}

TEST(ParseCount, AcceptsDecimalAndHexadecimalIntegers)
{
    // Decimal texts are held to the signed 32-bit range, while hexadecimal ones may fill all 32
    // bits and are taken as a bit pattern. $FFFFFFFF is therefore -1, and -$FFFFFFFF negates that
    // to 1. -$80000000 stays INT_MIN because its negation wraps to itself. Leading zeros do not
    // count towards the width in either notation.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"3", 3},
        {"  3  ", 3},
        {"\t3\r\n", 3},
        {"+7", 7},
        {"-3", -3},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"00000000002147483647", INT_MAX},
        {"$FFFFFFFF", -1},
        {"$ffffffff", -1},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"-$80000000", INT_MIN},
        {"-$1", -1},
        {"-$FFFFFFFF", 1},
        {"0x10", 16},
        {"0X1f", 31},
        {"x1F", 31},
        {"X7", 7},
        {"+0x7", 7},
        {"$0000000000000FFFFFFFF", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calc::ParseCount(c.text), c.value) << c.text;
        EXPECT_EQ(calc::TryParseCount(c.text), std::optional<std::int32_t>(c.value)) << c.text;
    }
}

TEST(ParseCount, RejectsOtherTextsNamingTheTrimmedText)
{
    // The limits are tested one step outside: 2147483648 and -2147483649 for decimal, $100000000
    // for hexadecimal, which needs a 33rd bit. A prefix without digits, a sign after the prefix
    // and a second zero before the "x" are refused too. The last row is a digit three from another
    // script: digits must be ASCII.
    const struct {
        const char* text;
        // What the message quotes: the text after trimming, so " 3.5 " is named as 3.5 and a text
        // of blanks as an empty pair of quotes.
        const char* named;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"\t\n", ""},
        {"3,5", "3,5"},
        {" 3.5 ", "3.5"},
        {"3 4", "3 4"},
        {"abc", "abc"},
        {"+", "+"},
        {"-", "-"},
        {"- 3", "- 3"},
        {"+-3", "+-3"},
        {"1e3", "1e3"},
        {"2147483648", "2147483648"},
        {"-2147483649", "-2147483649"},
        {"99999999999999999999999", "99999999999999999999999"},
        {"$", "$"},
        {"0x", "0x"},
        {"-0x", "-0x"},
        {"$100000000", "$100000000"},
        {"$G", "$G"},
        {"0x-1", "0x-1"},
        {"00x1", "00x1"},
        {"$$1", "$$1"},
        {"3\x01"
         "4",
         "3\x01"
         "4"},
        {"٣", "٣"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convertErrorOf([&] { calc::ParseCount(c.text); }),
                  std::string("'") + c.named + "' is not a valid integer value")
            << c.text;
        EXPECT_FALSE(calc::TryParseCount(c.text).has_value()) << c.text;
    }
}

TEST(ParseValue, ReadsNumbersWithTheRegionalSeparator)
{
    // A separator alone is a valid mantissa and reads as 0, and an "e" without digits after it
    // counts as exponent 0. The two underflow rows differ: 1e-4999 is below the smallest extended
    // subnormal, about 3.6e-4951, and is already 0 when read, while 1e-400 is a nonzero extended
    // value that becomes 0 when stored.
    const struct {
        const char* text;
        NumberFormat format;
        double value;
    } cases[] = {
        {"1,5", comma, 1.5},
        {"1.5", point, 1.5},
        {"5,", comma, 5},
        {",5", comma, 0.5},
        {",", comma, 0},
        {".", point, 0},
        {"-,25", comma, -0.25},
        {"+3", comma, 3},
        {"1e3", comma, 1000},
        {"1E+3", comma, 1000},
        {"1e-3", point, 0.001},
        {"1e", comma, 1},
        {"1e+", comma, 1},
        {"1E-", comma, 1},
        {",e3", comma, 0},
        {"1e0000000003", comma, 1000},
        {"2,5E-1", comma, 0.25},
        {" \t1,5\r\n", comma, 1.5},
        {"0,1", comma, 0.1},
        {"1,4", comma, 1.4},
        {"1e-4999", comma, 0},  // underflow is not an error
        {"1e-400", comma, 0},
        {"4,9406564584124654e-324", comma, 4.9406564584124654e-324},
        {"1,7976931348623157e308", comma, DBL_MAX},
        {"000000000000000000000000000000001,5", comma, 1.5},
    };
    for (const auto& c : cases) {
        // Two roundings take place, text to extended and extended to double, and the result must
        // equal the double that the literal in the row gives.
        EXPECT_EQ(calc::storeDouble(calc::ParseValue(c.text, c.format)), c.value) << c.text;
        // The result is an optional, so an empty one fails the comparison even in the rows that
        // expect 0.
        EXPECT_EQ(calc::TryParseStoredValue(c.text, c.format), c.value) << c.text;
    }
}

TEST(ParseValue, GivesTheExtendedValueUntilTheCallerStoresIt)
{
    const struct {
        const char* text;
        // The L suffix matters: 0.1L and 0.1 differ beyond the 53rd bit, so a reader that went
        // through double would fail here. 1e500 has no finite double at all.
        calc::Extended value;
    } cases[] = {
        {"0,1", 0.1L},
        {"1,4", 1.4L},
        {"4,3353", 4.3353L},
        {"1e500", 1e500L},
        {"3,6451995318824746025e-4951", 0x1p-16445L},  // the smallest subnormal
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::ParseValue(c.text, comma), c.value) << c.text;
}

TEST(ParseValue, NegativeZeroKeepsItsSign)
{
    // -0 and 0 compare equal, so the sign has to be asked for with signbit.
    EXPECT_TRUE(std::signbit(calc::ParseValue("-0", comma)));
    EXPECT_FALSE(std::signbit(calc::ParseValue("0", comma)));
}

TEST(ParseValue, RejectsOtherTextsNamingTheTrimmedText)
{
    // Two limits meet in the exponent rows. 1e-5001 is refused for its exponent text, since as a
    // mere underflow it would read as 0 like 1e-4999. 1,19e4932 has an acceptable exponent but
    // lies just above the largest extended number, about 1,1897e4932, and is refused with the same
    // message.
    const struct {
        const char* text;
        NumberFormat format;
        const char* named;
    } cases[] = {
        {"1.5", comma, "1.5"},
        {"1,5", point, "1,5"},
        {"", comma, ""},
        {"  ", comma, ""},
        {"\t", point, ""},
        {"-", comma, "-"},
        {"+", comma, "+"},
        {"e3", comma, "e3"},
        {"-e3", comma, "-e3"},
        {"1 5", comma, "1 5"},
        {" 1,5, ", comma, "1,5,"},
        {"1,,5", comma, "1,,5"},
        {"--1", comma, "--1"},
        {"1e+-3", comma, "1e+-3"},
        {"1e3,5", comma, "1e3,5"},
        {"1e5000", comma, "1e5000"},
        {"1e-5001", comma, "1e-5001"},
        {"1e05000", comma, "1e05000"},
        {"1e4999", comma, "1e4999"},  // a valid text beyond the extended range
        {"1,19e4932", comma, "1,19e4932"},
        {"inf", point, "inf"},
        {"nan", point, "nan"},
        {"0x1p3", point, "0x1p3"},
        {"1,5e3e2", comma, "1,5e3e2"},
        {"1 000", comma, "1 000"},
        {"1.000,5", comma, "1.000,5"},
        {"½", comma, "½"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convertErrorOf([&] { calc::ParseValue(c.text, c.format); }),
                  std::string("'") + c.named + "' is not a valid floating point value")
            << c.text;
        EXPECT_EQ(calc::TryParseValue(c.text, c.format), std::nullopt) << c.text;
        // A refused text and an overflow on storing both come back empty from this function; the
        // rows here are of the first kind.
        EXPECT_EQ(calc::TryParseStoredValue(c.text, c.format), std::nullopt) << c.text;
    }
}

TEST(ParseValue, ExtendedValuesBeyondTheDoubleRangeOverflowWhenStored)
{
    // The last text is just below the halfway point between DBL_MAX and 2^1024, so a single
    // rounding to double would give DBL_MAX. The extended reading rounds it to that halfway point
    // exactly, and storing then ties to even, upwards, and overflows. This row pins the double
    // rounding.
    for (const char* text : {"1e500", "1e0500", "-1e309", "1,18e4932", "1,7976931348623158079e308"}) {
        EXPECT_THROW(calc::storeDouble(calc::ParseValue(text, comma)), EOverflow) << text;
        // Shows that the overflow above comes from storing: the reading itself succeeds and gives
        // a value.
        EXPECT_EQ(calc::TryParseValue(text, comma), calc::ParseValue(text, comma)) << text;
        EXPECT_EQ(calc::TryParseStoredValue(text, comma), std::nullopt) << text;
    }
}

TEST(ParseValue, LongTextsAreExactAndLinear)
{
    // A million digits read as the number they spell, rounded once.
    const std::string thirds = "0," + std::string(1'000'000, '3');
    // A million threes fall short of 1/3 by far less than half a unit in the last extended place,
    // so one correct rounding gives the same bits as the division.
    EXPECT_EQ(calc::ParseValue(thirds, comma), 1.0L / 3);
    // The last of 100,000 digits still decides a halfway case: 1 + 2^-64 is
    // halfway between 1 and the next extended number and rounds to even (1);
    // anything above it rounds up.
    const std::string half = "1,0000000000000000000542101086242752217003726400434970855712890625";
    EXPECT_EQ(calc::ParseValue(half, comma), 1.0L);
    EXPECT_EQ(calc::ParseValue(half + std::string(100'000, '0') + "1", comma), std::nextafter(1.0L, 2.0L));
    // Leading zeros must add neither to the magnitude nor to the digits kept, or the 2 would be
    // lost behind them.
    EXPECT_EQ(calc::ParseValue(std::string(100'000, '0') + "2e-1", comma), 0.2L);
    // About 1e100000 without any exponent text: the range check has to count the mantissa digits
    // as well.
    EXPECT_NE(convertErrorOf([] { calc::ParseValue(std::string(100'000, '9'), comma); }), "");
}

TEST(FormatNumber, GeneralFormatWith15SignificantDigits)
{
    // Plain notation runs from 0,0001 up to 15 integer digits, and the choice is made after
    // rounding. 999999999999999.5 has a sixteenth digit of 5, rounds up to 10^15 and so turns to
    // 1E15; 9.999999999999995e-5 carries up to 0,0001 and so turns plain. Trailing zeros left by a
    // carry are dropped, as in 3.4716605487419E233.
    const struct {
        calc::Extended value;
        NumberFormat format;
        const char* text;
    } cases[] = {
        {0, comma, "0"},
        {-0.0L, comma, "0"},
        {12.3456L, comma, "12,3456"},
        {0.0001L, comma, "0,0001"},
        {2, comma, "2"},
        {1.5e16L, comma, "1,5E16"},
        {1.5e16L, point, "1.5E16"},
        {1e16L, comma, "1E16"},
        {1e15L, comma, "1E15"},  // 16 digits
        {1e15L - 1, comma, "999999999999999"},
        {9999999999999999, comma, "1E16"},
        {999999999999999.5L, comma, "1E15"},
        {123456789012345.6L, comma, "123456789012346"},
        {0.001L, comma, "0,001"},
        {0.00012345L, comma, "0,00012345"},
        {0.000012345L, comma, "1,2345E-5"},
        {0.0001L / 10, comma, "1E-5"},
        {1.23e100L, comma, "1,23E100"},
        {-1.5L, comma, "-1,5"},
        {-1.5e-20L, comma, "-1,5E-20"},
        {1.0L / 3, comma, "0,333333333333333"},
        {2.0L / 3, comma, "0,666666666666667"},
        {1.6, comma, "1,6"},  // the double next to 1.6
        {123456789012345678.0L, comma, "1,23456789012346E17"},
        {100, comma, "100"},
        // 18 digits first, then 15: ...454999 becomes ...455 and then rounds up.
        {1.234567890123454999L, comma, "1,23456789012346"},
        {3.471660548741895e233, point, "3.4716605487419E233"},
        {9.999999999999995e-5L, comma, "0,0001"},
        {0x1p-16445L, point, "3.64519953188247E-4951"},
        {LDBL_MAX, point, "1.18973149535723E4932"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::FormatNumber(c.value, c.format), c.text) << static_cast<double>(c.value);
}

TEST(ShowFourDecimal, DividesBy10000InExtendedPrecision)
{
    // INT64_MAX is 922337203685477.5807 after the division; 15 digits leave no room for decimals,
    // so it rounds up to ...478.
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {12346, "1,2346"},
        {16000, "1,6"},
        {10000, "1"},
        {0, "0"},
        {-5, "-0,0005"},
        {1, "0,0001"},
        {16500, "1,65"},
        {INT64_MAX, "922337203685478"},
        {INT64_MIN, "-922337203685478"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::showFourDecimal(c.value, comma), c.text) << c.value;
}

TEST(ShowFourDecimal, IsTheGeneralFormatOfTheExtendedQuotientForEveryMagnitude)
{
    // The fixed seed repeats the same sequence in each run, and taking remainders instead of using
    // a library distribution keeps the values the same on other standard libraries.
    std::mt19937_64 random(1500);
    for (int i = 0; i < 200000; ++i) {
        // Values of 1 to 19 digits, around the 10^15 boundary too.
        const int digits = 1 + static_cast<int>(random() % 19);
        std::int64_t value = static_cast<std::int64_t>(random() % 1'000'000'000'000'000'000ULL);
        // Cutting digits off spreads the values over the magnitudes; uniform draws alone would
        // nearly all be of full length.
        for (int d = digits; d < 19; ++d)
            value /= 10;
        // At 10^15 the quotient grows from 15 to 16 significant digits and rounding sets in:
        // 999999999999999 shows in full as 99999999999,9999, but 1000000000000005 becomes
        // 100000000000,001.
        if (i % 3 == 0)
            value = 1'000'000'000'000'000 + static_cast<std::int64_t>(random() % 2000) - 1000;
        // Cannot overflow, since the values stay below 10^18 or close to 10^15.
        if (random() % 2 != 0)
            value = -value;
        // The 64-bit mantissa holds these integers exactly, so the division is the first rounding.
        // The assertion ends the test at the first mismatch instead of reporting thousands.
        for (const NumberFormat format : {comma, point})
            ASSERT_EQ(calc::showFourDecimal(value, format),
                      calc::FormatNumber(static_cast<calc::Extended>(value) / 10000.0L, format))
                << value;
    }
}

}  // namespace

namespace {

TEST(ConversionErrors, NameTheWholeTextEvenWithANulByte)
{
    // The length is given because the constructor from a plain literal would stop at the NUL and
    // leave "1", a valid number.
    const std::string text("1\0x", 3);
    EXPECT_EQ(convertErrorOf([&] { calc::ParseValue(text, comma); }),
              "'" + text + "' is not a valid floating point value");
    EXPECT_EQ(convertErrorOf([&] { calc::ParseCount(text); }), "'" + text + "' is not a valid integer value");
}

}  // namespace

namespace {

TEST(DecimalSeparatorFromSetting, TakesExactlyOneAsciiCharacterElseAPoint)
{
    // The fallback depends on bytes: the two-byte character fails for its length, and \xe9 is a
    // single byte but not ASCII.
    const struct {
        const char* setting;
        char separator;
    } cases[] = {
        {",", ','}, {".", '.'}, {"", '.'}, {",,", '.'}, {"\xd9\xab", '.'} /* U+066B */, {"\xe9", '.'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::decimalSeparatorFromSetting(c.setting), c.separator) << c.setting;
}

}  // namespace
