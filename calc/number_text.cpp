// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_text.h"

#include <algorithm>

#include "calc/checked_math.h"
#include "calc/errors.h"
#include "calc/hex_digit.h"

namespace calc {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips an optional "+" or "-" at pos; true for a minus.
bool takeSign(std::string_view s, std::size_t& pos)
{
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        return s[pos++] == '-';
    return false;
}

[[noreturn]] void throwNotInteger(std::string_view trimmed)
{
    throw EConvertError("'" + std::string(trimmed) + "' is not a valid integer value");
}

[[noreturn]] void throwNotFloat(std::string_view trimmed)
{
    throw EConvertError("'" + std::string(trimmed) + "' is not a valid floating point value");
}

// Every boundary between two rounding results in the extended format (a
// representable value or a halfway point, subnormals included) has at most
// about 11,520 significant decimal digits.  Digits beyond this many can only
// matter through whether any of them is non-zero, so they are replaced by one
// sticky digit: the rounding stays exact and long texts convert in linear time.
constexpr std::size_t keptDigits = 12000;

// Beyond this decimal exponent every kept digit string overflows or underflows
// alike, so larger exponents are clamped to keep the converted text short.
constexpr long long exponentClamp = 100000;

}  // namespace

std::string_view trimBlanks(std::string_view text)
{
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> TryParseCount(std::string_view text)
{
    const std::string_view s = trimBlanks(text);
    std::size_t pos = 0;
    const bool negative = takeSign(s, pos);

    bool hex = false;
    if (pos < s.size() && (s[pos] == '$' || s[pos] == 'x' || s[pos] == 'X')) {
        hex = true;
        pos += 1;
    } else if (pos + 1 < s.size() && s[pos] == '0' && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    if (pos == s.size())
        return std::nullopt;

    if (hex) {
        std::uint64_t value = 0;
        for (; pos < s.size(); ++pos) {
            const int digit = hexDigitValue(s[pos]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The 32 bits are a two's complement value; a minus negates it
        // modulo 2^32, as 32-bit integer arithmetic does.
        auto bits = static_cast<std::uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    std::int64_t magnitude = 0;
    for (; pos < s.size(); ++pos) {
        if (!isDigit(s[pos]))
            return std::nullopt;
        magnitude = magnitude * 10 + (s[pos] - '0');
        if (magnitude > 2147483648LL)
            return std::nullopt;
    }
    if (!negative && magnitude > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t ParseCount(std::string_view text)
{
    const std::optional<std::int32_t> count = TryParseCount(text);
    if (!count)
        throwNotInteger(trimBlanks(text));
    return *count;
}

std::optional<Extended> TryParseValue(std::string_view text, const NumberFormat& format)
{
    const std::string_view s = trimBlanks(text);
    std::size_t pos = 0;
    const bool negative = takeSign(s, pos);

    const std::size_t intStart = pos;
    while (pos < s.size() && isDigit(s[pos]))
        ++pos;
    const std::string_view intDigits = s.substr(intStart, pos - intStart);

    bool hasSeparator = false;
    std::string_view fracDigits;
    if (pos < s.size() && s[pos] == format.decimalSeparator) {
        hasSeparator = true;
        const std::size_t fracStart = ++pos;
        while (pos < s.size() && isDigit(s[pos]))
            ++pos;
        fracDigits = s.substr(fracStart, pos - fracStart);
    }
    if (!hasSeparator && intDigits.empty())
        return std::nullopt;

    long long exponent = 0;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        const bool negativeExponent = takeSign(s, pos);
        // Digits are taken only while the exponent so far is below 500; a
        // digit left over makes the text invalid below.
        while (pos < s.size() && isDigit(s[pos]) && exponent < 500) {
            exponent = exponent * 10 + (s[pos] - '0');
            ++pos;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != s.size())
        return std::nullopt;

    // value = digits * 10^(exponent - number of fraction digits), with the
    // digit string cut down to what can decide the rounding.
    std::string digits;
    digits.reserve(std::min(intDigits.size() + fracDigits.size(), keptDigits + 1));
    long long scale = exponent - static_cast<long long>(fracDigits.size());
    bool droppedNonZero = false;
    auto take = [&](std::string_view part) {
        for (const char c : part) {
            if (digits.empty() && c == '0')
                continue;
            if (digits.size() < keptDigits) {
                digits.push_back(c);
            } else {
                ++scale;
                droppedNonZero = droppedNonZero || c != '0';
            }
        }
    };
    take(intDigits);
    take(fracDigits);

    if (digits.empty())
        return negative ? -Extended(0) : Extended(0);
    if (droppedNonZero) {
        digits.push_back('1');
        --scale;
    }
    scale = std::clamp(scale, -exponentClamp, exponentClamp);

    const Extended value = extendedFromDecimal<Extended>(negative, digits, scale);
    if (isInfinite(value))
        return std::nullopt;
    return value;
}

Extended ParseValue(std::string_view text, const NumberFormat& format)
{
    const std::optional<Extended> value = TryParseValue(text, format);
    if (!value)
        throwNotFloat(trimBlanks(text));
    return *value;
}

std::optional<double> TryParseStoredValue(std::string_view text, const NumberFormat& format)
{
    const std::optional<Extended> value = TryParseValue(text, format);
    return value ? tryStoreDouble(*value) : std::nullopt;
}

std::string FormatNumber(Extended x, const NumberFormat& format)
{
    if (x == 0)
        return "0";
    if (isNaN(x))
        return "NAN";
    if (isInfinite(x))
        return x < 0 ? "-INF" : "INF";

    // 18 significant digits, correctly rounded.
    const LeadingDigits leading = leadingDigitsOf(x, 18);
    std::string digits = leading.digits;
    int exponent = leading.exponent10 + 1;  // |x| = 0.d1d2... * 10^exponent

    // Then to 15 digits, a sixteenth digit of 5 or more rounding up.
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const auto n = static_cast<int>(digits.size());
    const char separator = format.decimalSeparator;
    std::string result = x < 0 ? "-" : "";
    if (exponent > 0 && exponent <= 15) {
        if (n <= exponent) {
            result += digits;
            result.append(static_cast<std::size_t>(exponent - n), '0');
        } else {
            result.append(digits, 0, static_cast<std::size_t>(exponent));
            result += separator;
            result.append(digits, static_cast<std::size_t>(exponent));
        }
    } else if (exponent <= 0 && exponent >= -3) {
        result += '0';
        result += separator;
        result.append(static_cast<std::size_t>(-exponent), '0');
        result += digits;
    } else {
        result += digits[0];
        if (n > 1) {
            result += separator;
            result.append(digits, 1);
        }
        result += 'E';
        result += std::to_string(exponent - 1);
    }
    return result;
}

std::string showFourDecimal(std::int64_t value, const NumberFormat& format)
{
    // Below 10^15 the value has at most 15 digits, and the extended quotient
    // lies so close to value/10^4 that the general format shows exactly
    // those digits: they are written straight from the integer, which is
    // many times faster.  Larger values go through the general format.
    constexpr std::int64_t fifteenDigits = 1'000'000'000'000'000;
    if (value <= -fifteenDigits || value >= fifteenDigits)
        return FormatNumber(Extended(value) / 10000, format);
    const std::int64_t magnitude = value < 0 ? -value : value;
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    std::int64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        int decimals = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --decimals;
        }
        const std::string digits = std::to_string(fraction);
        text += format.decimalSeparator;
        text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
        text += digits;
    }
    return text;
}

}  // namespace calc
