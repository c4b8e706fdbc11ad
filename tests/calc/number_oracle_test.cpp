// The number conversions against an independent oracle: MPFR with a 64-bit
// mantissa and the exponent range of the extended format.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "errors.h"
#include "number_text.h"

namespace {

using calc::Extended;
using calc::NumberFormat;

// Sets an exponent range for as long as it lives.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax)
        : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax())
    {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ~ExponentRange()
    {
        mpfr_set_emin(savedMin_);
        mpfr_set_emax(savedMax_);
    }
    ExponentRange(const ExponentRange&) = delete;
    ExponentRange& operator=(const ExponentRange&) = delete;

private:
    mpfr_exp_t savedMin_;
    mpfr_exp_t savedMax_;
};

// In MPFR's 0.1xxx * 2^e convention.
constexpr mpfr_exp_t extendedEmin = -16444;  // smallest subnormal 2^-16445
constexpr mpfr_exp_t extendedEmax = 16384;
constexpr mpfr_exp_t doubleEmin = -1073;     // smallest subnormal 2^-1074
constexpr mpfr_exp_t doubleEmax = 1024;

class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value, precision); }
    ~Mpfr() { mpfr_clear(value); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_t value;
};

enum class Outcome { Value, ConvertError, Overflow };

struct Result {
    Outcome outcome;
    std::uint64_t bits = 0;  // of the double, for Value

    friend bool operator==(const Result&, const Result&) = default;
};

std::ostream& operator<<(std::ostream& out, const Result& r)
{
    static const char* names[] = {"value", "EConvertError", "EOverflow"};
    out << names[static_cast<int>(r.outcome)];
    if (r.outcome == Outcome::Value)
        out << ' ' << std::hexfloat << std::bit_cast<double>(r.bits) << std::defaultfloat;
    return out;
}

// What reading "<digits>e<exponent>" must give: rounded once into the
// extended format, then stored as a double.
Result oracleRead(const std::string& cText)
{
    Mpfr extended(64);
    {
        ExponentRange range(extendedEmin, extendedEmax);
        int ternary = mpfr_strtofr(extended.value, cText.c_str(), nullptr, 10, MPFR_RNDN);
        ternary = mpfr_check_range(extended.value, ternary, MPFR_RNDN);
        mpfr_subnormalize(extended.value, ternary, MPFR_RNDN);
        if (mpfr_inf_p(extended.value))
            return {Outcome::ConvertError};
    }
    Mpfr stored(53);
    {
        ExponentRange range(doubleEmin, doubleEmax);
        int ternary = mpfr_set(stored.value, extended.value, MPFR_RNDN);
        ternary = mpfr_check_range(stored.value, ternary, MPFR_RNDN);
        mpfr_subnormalize(stored.value, ternary, MPFR_RNDN);
        if (mpfr_inf_p(stored.value))
            return {Outcome::Overflow};
    }
    return {Outcome::Value, std::bit_cast<std::uint64_t>(mpfr_get_d(stored.value, MPFR_RNDN))};
}

Result ourRead(const std::string& text, const NumberFormat& format)
{
    try {
        return {Outcome::Value, std::bit_cast<std::uint64_t>(calc::ParseValue(text, format))};
    } catch (const calc::EConvertError&) {
        return {Outcome::ConvertError};
    } catch (const calc::EOverflow&) {
        return {Outcome::Overflow};
    }
}

// One text of the grammar and the same number for the oracle.
struct NumberText {
    std::string text;   // as the user types it
    std::string cText;  // "[-]digits e exponent" for MPFR
};

class TextGenerator {
public:
    explicit TextGenerator(std::uint64_t seed) : random_(seed) {}

    NumberText next(char separator)
    {
        switch (pick(4)) {
        case 0: return fromDigits(randomDigits(1 + pick(20)), randomExponent(), separator);
        case 1: return fromDigits(randomDigits(20 + pick(60)), randomExponent(), separator);
        case 2: return nearHalfway(53, 1 + pick(1023), separator);
        default: return nearHalfway(64, extendedEdgeExponent(), separator);
        }
    }

private:
    std::uint64_t pick(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_); }

    std::string randomDigits(std::size_t n)
    {
        std::string digits;
        // Leading zeros sometimes, so that they are skipped correctly.
        if (pick(4) == 0)
            digits.append(pick(5), '0');
        for (std::size_t i = 0; i < n; ++i)
            digits.push_back(static_cast<char>('0' + pick(10)));
        return digits;
    }

    // Small, near the double limits, or near the extended limits.
    long randomExponent()
    {
        const long magnitude = std::array<long, 3>{static_cast<long>(pick(30)),
                                                   290 + static_cast<long>(pick(40)),
                                                   4880 + static_cast<long>(pick(80))}[pick(3)];
        return pick(2) != 0 ? magnitude : -magnitude;
    }

    long extendedEdgeExponent()
    {
        // Binary exponents of the largest values, of ordinary ones, and of
        // the smallest normal and subnormal ones.
        const long choices[] = {16383 - static_cast<long>(pick(4)), static_cast<long>(pick(200)) - 100,
                                -16382 + static_cast<long>(pick(4)), -16445 + static_cast<long>(pick(64))};
        return choices[pick(4)];
    }

    // A text near a rounding boundary: a random `bits`-bit number times 2^e
    // plus half a unit of its last place, written to 17..40 significant
    // digits, sometimes with the last digit moved by one.
    NumberText nearHalfway(int bits, long binaryExponent, char separator)
    {
        Mpfr midpoint(bits + 1);
        std::uint64_t mantissa = random_() | (1ULL << 63);
        mpfr_set_uj(midpoint.value, mantissa >> (64 - bits), MPFR_RNDN);
        mpfr_mul_2si(midpoint.value, midpoint.value, 1, MPFR_RNDN);
        mpfr_add_ui(midpoint.value, midpoint.value, 1, MPFR_RNDN);  // exact: bits+1 bits
        mpfr_mul_2si(midpoint.value, midpoint.value, binaryExponent - bits, MPFR_RNDN);
        if (pick(2) != 0)
            mpfr_neg(midpoint.value, midpoint.value, MPFR_RNDN);

        const auto digitCount = static_cast<std::size_t>(17 + pick(24));
        mpfr_exp_t decimalExponent = 0;
        char* printed = mpfr_get_str(nullptr, &decimalExponent, 10, digitCount, midpoint.value,
                                     pick(2) != 0 ? MPFR_RNDD : MPFR_RNDU);
        std::string digits = printed;
        mpfr_free_str(printed);
        const bool negative = digits[0] == '-';
        if (negative)
            digits.erase(0, 1);
        if (pick(3) == 0 && digits.back() != '9' && digits.back() != '0')
            digits.back() = static_cast<char>(digits.back() + (pick(2) != 0 ? 1 : -1));
        // value = 0.digits * 10^decimalExponent
        return fromDigits((negative ? "-" : "") + digits, decimalExponent - static_cast<long>(digits.size()),
                          separator);
    }

    // A text for [-]digits * 10^exponent, with the separator at a random place.
    NumberText fromDigits(std::string digits, long exponent, char separator)
    {
        std::string sign;
        if (digits[0] == '-') {
            sign = "-";
            digits.erase(0, 1);
        } else if (pick(8) == 0) {
            sign = pick(2) != 0 ? "+" : "-";
        }
        NumberText result;
        result.cText = (sign == "-" ? "-" : "") + digits + "e" + std::to_string(exponent);

        // The separator goes before digit `cut`; the exponent text keeps to
        // the grammar's 4999 at most.
        const auto size = static_cast<long>(digits.size());
        long cut = static_cast<long>(pick(digits.size() + 1));
        long textExponent = exponent + size - cut;
        if (textExponent > 4999)
            cut += textExponent - 4999;
        else if (textExponent < -4999)
            cut -= -4999 - textExponent;
        cut = std::clamp(cut, 0L, size);
        textExponent = exponent + size - cut;

        std::string mantissa = digits;
        if (cut < size || pick(2) != 0)
            mantissa.insert(static_cast<std::size_t>(cut), 1, separator);
        result.text = sign + mantissa;
        if (textExponent != 0 || pick(4) == 0) {
            result.text += pick(2) != 0 ? 'e' : 'E';
            if (textExponent < 0)
                result.text += '-';
            else if (pick(2) != 0)
                result.text += '+';
            result.text += std::to_string(std::labs(textExponent));
        }
        return result;
    }

    std::mt19937_64 random_;
};

TEST(ParseValueOracle, RandomTextsAgreeBitForBitAfterStoringAsADouble)
{
    TextGenerator generator(20261222);
    for (const char separator : {',', '.'}) {
        const NumberFormat format{separator};
        for (int i = 0; i < 60000; ++i) {
            const NumberText t = generator.next(separator);
            const Result expected = oracleRead(t.cText);
            const Result actual = ourRead(t.text, format);
            ASSERT_EQ(actual, expected) << t.text << "  (oracle: " << t.cText << ")";
        }
    }
}

// The oracle's rendering: 18 significant digits to nearest (ties to even),
// then 15 with a sixteenth digit of 5 or more rounding up, in the general
// format.
std::string oracleFormat(Extended x, char separator)
{
    if (x == 0)
        return "0";
    Mpfr value(64);
    mpfr_set_ld(value.value, std::fabs(x), MPFR_RNDN);
    mpfr_exp_t e = 0;
    char* printed = mpfr_get_str(nullptr, &e, 10, 18, value.value, MPFR_RNDN);
    std::string digits(printed, 15);
    const bool up = printed[15] >= '5';
    mpfr_free_str(printed);
    if (up) {
        // Add one in the last place with a decimal carry.
        int i = 14;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        if (i < 0) {
            digits = "1" + digits.substr(0, 14);
            ++e;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string out = x < 0 ? "-" : "";
    const auto n = static_cast<long>(digits.size());
    if (e >= -3 && e <= 15) {
        std::string plain;
        if (e <= 0)
            plain = "0" + std::string(1, separator) + std::string(static_cast<std::size_t>(-e), '0') + digits;
        else if (n <= e)
            plain = digits + std::string(static_cast<std::size_t>(e - n), '0');
        else
            plain = digits.substr(0, static_cast<std::size_t>(e)) + separator + digits.substr(static_cast<std::size_t>(e));
        return out + plain;
    }
    out += digits[0];
    if (n > 1)
        out += separator + digits.substr(1);
    return out + "E" + std::to_string(e - 1);
}

TEST(FormatNumberOracle, RandomExtendedValuesFormatAsTheOracleDoes)
{
    std::mt19937_64 random(4932);
    auto pick = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(random); };
    for (int i = 0; i < 100000; ++i) {
        Extended x = 0;
        switch (pick(0, 3)) {
        case 0:  // any finite extended number, subnormals included
            x = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), static_cast<int>(pick(-16445 - 63, 16383 - 63)));
            break;
        case 1:  // ordinary magnitudes, where plain and exponent notation meet
            x = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), static_cast<int>(pick(-90, 60)) - 63);
            break;
        case 2:  // doubles, as most results are
            x = static_cast<Extended>(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(pick(-80, 60))));
            break;
        default:  // values of 16 significant digits with a sixteenth digit of 5
            x = (static_cast<Extended>(pick(100000000000000, 999999999999999)) * 10 + 5) *
                std::pow(10.0L, static_cast<int>(pick(-25, 10)));
            break;
        }
        if (pick(0, 1) != 0)
            x = -x;
        const char separator = (i % 2 != 0) ? ',' : '.';
        ASSERT_EQ(calc::FormatNumber(x, NumberFormat{separator}), oracleFormat(x, separator))
            << std::hexfloat << x;
    }
}

}  // namespace
