// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "calc/checked_math.h"
#include "calc/errors.h"
#include "calc/number_text.h"

namespace {

using calc::Extended;
using calc::NumberFormat;

// Sets an exponent range for as long as it lives.
class ExponentRange {
public:
    ExponentRange(mpfr_exp_t emin, mpfr_exp_t emax) : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax())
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
constexpr mpfr_exp_t doubleEmin = -1073;  // smallest subnormal 2^-1074
constexpr mpfr_exp_t doubleEmax = 1024;

class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value, precision); }
    ~Mpfr() { mpfr_clear(value); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_t value;
};

// What reading a text gives: the extended value, bit for bit, or the
// conversion error; and what storing that value as a double gives.
struct Result {
    bool converted = false;
    std::uint64_t mantissa = 0;      // the 64 mantissa bits, integer bit included
    std::uint16_t signExponent = 0;  // the sign and the 15-bit exponent
    bool storeOverflows = false;
    std::uint64_t storedBits = 0;  // of the double

    friend bool operator==(const Result&, const Result&) = default;
};

Result resultOf(Extended value, double stored, bool storeOverflows)
{
    Result r;
    r.converted = true;
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof value);
    std::memcpy(&r.mantissa, bytes, 8);
    std::memcpy(&r.signExponent, bytes + 8, 2);
    r.storeOverflows = storeOverflows;
    r.storedBits = storeOverflows ? 0 : std::bit_cast<std::uint64_t>(stored);
    return r;
}

std::ostream& operator<<(std::ostream& out, const Result& r)
{
    if (!r.converted)
        return out << "EConvertError";
    out << std::hex << "extended " << r.signExponent << ':' << r.mantissa << std::dec;
    if (r.storeOverflows)
        return out << ", EOverflow when stored";
    return out << ", stored " << std::hexfloat << std::bit_cast<double>(r.storedBits) << std::defaultfloat;
}

// What reading "<digits>e<exponent>" must give: rounded once into the
// extended format, which is the value read; then stored as a double.
Result oracleRead(const std::string& cText)
{
    Mpfr extended(64);
    {
        ExponentRange range(extendedEmin, extendedEmax);
        int ternary = mpfr_strtofr(extended.value, cText.c_str(), nullptr, 10, MPFR_RNDN);
        ternary = mpfr_check_range(extended.value, ternary, MPFR_RNDN);
        mpfr_subnormalize(extended.value, ternary, MPFR_RNDN);
        if (mpfr_inf_p(extended.value))
            return {};
    }
    const Extended value = mpfr_get_ld(extended.value, MPFR_RNDN);  // exact
    Mpfr stored(53);
    {
        ExponentRange range(doubleEmin, doubleEmax);
        int ternary = mpfr_set(stored.value, extended.value, MPFR_RNDN);
        ternary = mpfr_check_range(stored.value, ternary, MPFR_RNDN);
        mpfr_subnormalize(stored.value, ternary, MPFR_RNDN);
        if (mpfr_inf_p(stored.value))
            return resultOf(value, 0, true);
    }
    return resultOf(value, mpfr_get_d(stored.value, MPFR_RNDN), false);
}

Result ourRead(const std::string& text, const NumberFormat& format)
{
    Extended value = 0;
    try {
        value = calc::ParseValue(text, format);
    } catch (const calc::EConvertError&) {
        return {};
    }
    try {
        return resultOf(value, calc::storeDouble(value), false);
    } catch (const calc::EOverflow&) {
        return resultOf(value, 0, true);
    }
}

// One text as the user types it, and what it means: the same number for the
// oracle, or no number at all.
struct NumberText {
    std::string text;
    std::string cText;  // "[-]digits e exponent" for MPFR; empty for an invalid text
};

class TextGenerator {
public:
    explicit TextGenerator(std::uint64_t seed) : random_(seed) {}

    NumberText next(char separator)
    {
        NumberText t = pickKind(separator);
        // Blanks and control characters at either end are trimmed away.
        if (pick(4) == 0)
            t.text = blanks() + t.text + blanks();
        return t;
    }

private:
    NumberText pickKind(char separator)
    {
        switch (pick(16)) {
        case 0:
        case 1:
        case 2: return fromDigits(randomDigits(1 + pick(20)), randomExponent(), separator);
        case 3:
        case 4: return fromDigits(randomDigits(20 + pick(60)), randomExponent(), separator);
        case 5:
        case 6:
        case 7: return nearHalfway(53, 1 + static_cast<long>(pick(1023)), separator);
        case 8:
        case 9: return nearHalfway(64, extendedEdgeExponent(), separator);
        case 10: return longMantissa(separator);
        case 11: return nearExtendedLimits(separator);
        case 12: return atTheExponentRule(separator);
        default: return invalid(separator);
        }
    }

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

    // Up to three characters of code 1..32.
    std::string blanks()
    {
        std::string s;
        for (std::uint64_t i = pick(4); i > 0; --i)
            s.push_back(static_cast<char>(1 + pick(32)));
        return s;
    }

    // Small, near the double limits, or near the extended limits.
    long randomExponent()
    {
        const long magnitude = std::array<long, 3>{static_cast<long>(pick(30)), 290 + static_cast<long>(pick(40)),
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

    // Thousands of digits, some beyond what the reading keeps, after
    // hundreds of leading zeros; or the exact decimal expansion of a halfway
    // point, which only its last digits decide.
    NumberText longMantissa(char separator)
    {
        if (pick(2) != 0)
            return exactHalfway(separator);
        std::string digits(100 + pick(900), '0');
        digits += randomDigits(1000 + pick(14000));
        if (pick(2) != 0)  // a long tail of zeros then a last digit that decides
            digits += std::string(pick(3000), '0') + static_cast<char>('0' + pick(10));
        return fromDigits(digits, -static_cast<long>(digits.size()) + static_cast<long>(pick(60)) - 30, separator);
    }

    // Halfway between two extended numbers below 1, written out to its last
    // digit (it ties, to even), or with a 1 far beyond it (it rounds up).
    NumberText exactHalfway(char separator)
    {
        const long fractionBits = 200 + static_cast<long>(pick(3000));
        Mpfr midpoint(65);
        mpfr_set_uj(midpoint.value, random_() | (1ULL << 63), MPFR_RNDN);
        mpfr_mul_2si(midpoint.value, midpoint.value, 1, MPFR_RNDN);
        mpfr_add_ui(midpoint.value, midpoint.value, 1, MPFR_RNDN);
        mpfr_mul_2si(midpoint.value, midpoint.value, -fractionBits, MPFR_RNDN);
        mpfr_exp_t decimalExponent = 0;
        // A number of 2^-k has at most k significant decimal digits.
        char* printed = mpfr_get_str(nullptr, &decimalExponent, 10, static_cast<std::size_t>(fractionBits),
                                     midpoint.value, MPFR_RNDN);
        std::string digits = printed;
        mpfr_free_str(printed);
        digits.erase(digits.find_last_not_of('0') + 1);
        if (pick(2) != 0)
            digits += std::string(pick(2000), '0') + "1";
        return fromDigits(digits, decimalExponent - static_cast<long>(digits.size()), separator);
    }

    // Halfway between the largest extended number and the overflow, or
    // between two of the smallest subnormals.
    NumberText nearExtendedLimits(char separator)
    {
        Mpfr midpoint(80);
        if (pick(2) != 0) {
            mpfr_set_ui(midpoint.value, 1, MPFR_RNDN);
            mpfr_mul_2si(midpoint.value, midpoint.value, 65, MPFR_RNDN);
            mpfr_sub_ui(midpoint.value, midpoint.value, 1, MPFR_RNDN);  // 2^65 - 1
            mpfr_mul_2si(midpoint.value, midpoint.value, 16319, MPFR_RNDN);
        } else {
            mpfr_set_ui(midpoint.value, 2 * pick(8) + 1, MPFR_RNDN);
            mpfr_mul_2si(midpoint.value, midpoint.value, -16446, MPFR_RNDN);
        }
        return textNear(midpoint, separator);
    }

    // Exponents around 500, where the reading stops taking digits, with
    // leading zeros: valid while the digits before the last one are below
    // 500.
    NumberText atTheExponentRule(char separator)
    {
        const long exponent = pick(2) != 0 ? 495 + static_cast<long>(pick(20)) : 4950 + static_cast<long>(pick(160));
        std::string exponentText = std::string(pick(3), '0') + std::to_string(exponent);
        const std::string before = exponentText.substr(0, exponentText.size() - 1);
        const bool valid = std::stol(before) < 500;
        const bool negative = pick(2) != 0;
        const std::string mantissa = "1" + std::string(1, separator) + std::to_string(pick(100));
        NumberText t;
        t.text = mantissa + "e" + (negative ? "-" : "") + exponentText;
        if (valid)
            t.cText = "1." + mantissa.substr(2) + "e" + (negative ? "-" : "") + std::to_string(exponent);
        return t;
    }

    // A text the grammar refuses, by construction.
    NumberText invalid(char separator)
    {
        NumberText t = fromDigits(randomDigits(1 + pick(20)), randomExponent(), separator);
        const char other = separator == ',' ? '.' : ',';
        static const std::string foreign = std::string("x -+$") + '\x80';
        std::string& s = t.text;
        switch (pick(5)) {
        case 0: {  // a character no number holds, a sign or a blank, inside the text
            const std::size_t at = 1 + pick(s.size());
            char c = foreign[pick(foreign.size())];
            if ((c == '+' || c == '-') && (s[at - 1] == 'e' || s[at - 1] == 'E'))
                c = 'x';  // a sign after the "e" would be valid
            s.insert(at, 1, c);
            if (s.back() == ' ')
                s += '1';  // a blank at the end would be trimmed
            break;
        }
        case 1:  // the other separator
            s.insert(pick(s.size() + 1), 1, other);
            break;
        case 2:  // a second separator
            if (s.find(separator) == std::string::npos)
                s.insert(pick(s.size() + 1), 1, separator);
            s.insert(pick(s.size() + 1), 1, separator);
            break;
        case 3:  // nothing but a sign, an exponent or a prefix
            s = std::array<std::string, 6>{"", "+", "-", "e5", "E", "0x1"}[pick(6)];
            break;
        default:  // a second exponent
            s += "e1e1";
            break;
        }
        t.cText.clear();
        return t;
    }

    // A text near a rounding boundary: a random `bits`-bit number times 2^e
    // plus half a unit of its last place.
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
        return textNear(midpoint, separator);
    }

    // `value` written to 17..40 significant digits, rounded down or up,
    // sometimes with the last digit moved by one.
    NumberText textNear(const Mpfr& value, char separator)
    {
        const auto digitCount = static_cast<std::size_t>(17 + pick(24));
        mpfr_exp_t decimalExponent = 0;
        char* printed =
            mpfr_get_str(nullptr, &decimalExponent, 10, digitCount, value.value, pick(2) != 0 ? MPFR_RNDD : MPFR_RNDU);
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

TEST(ParseValueOracle, RandomTextsReadToTheSameExtendedBitsAndStoreAlike)
{
    TextGenerator generator(20261222);
    for (const char separator : {',', '.'}) {
        const NumberFormat format{separator};
        for (int i = 0; i < 60000; ++i) {
            const NumberText t = generator.next(separator);
            const Result expected = t.cText.empty() ? Result{} : oracleRead(t.cText);
            const Result actual = ourRead(t.text, format);
            ASSERT_EQ(actual, expected) << t.text.substr(0, 200) << "  (oracle: " << t.cText.substr(0, 200) << ")";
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
            plain =
                digits.substr(0, static_cast<std::size_t>(e)) + separator + digits.substr(static_cast<std::size_t>(e));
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
            x = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)),
                           static_cast<int>(pick(-16445 - 63, 16383 - 63)));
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
        ASSERT_EQ(calc::FormatNumber(x, NumberFormat{separator}), oracleFormat(x, separator)) << std::hexfloat << x;
    }
}

}  // namespace
