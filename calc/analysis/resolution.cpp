// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/resolution.h"

#include <cmath>
#include <string>

#include "calc/number_text.h"

namespace calc::analysis {

std::optional<long> readingLastPlace(std::string_view text, const NumberFormat& format)
{
    if (!TryParseValue(text, format))
        return std::nullopt;
    // A number that reads has the form [sign] digits [separator digits]
    // [e|E [sign] digits]: the decimals are the digits between the separator
    // and the exponent.
    const std::string_view s = trimBlanks(text);
    const std::size_t exponentAt = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, exponentAt);
    const std::size_t separatorAt = mantissa.find(format.decimalSeparator);
    const long decimals =
        separatorAt == std::string_view::npos ? 0 : static_cast<long>(mantissa.size() - separatorAt - 1);
    long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        // Read as the number's own reader does: at most 500 is taken.
        std::string_view digits = s.substr(exponentAt + 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+'))
            digits.remove_prefix(1);
        for (const char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        exponent = negative ? -exponent : exponent;
    }
    return exponent - decimals;
}

std::optional<Extended> readingResolution(std::string_view text, const NumberFormat& format)
{
    const std::optional<long> place = readingLastPlace(text, format);
    if (!place)
        return std::nullopt;
    return extendedPowerOfTen(*place);
}

}  // namespace calc::analysis
