// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal texts to and from long double by the C library, which converts
// exactly.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/extended.h"

namespace calc {

namespace {

// The "C" locale, so that the C library reads and writes a point whatever
// setlocale the program (or Qt) has made.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

}  // namespace

template <>
long double extendedFromDecimal<long double>(bool negative, std::string_view digits, long long exponent10)
{
    std::string text;
    text.reserve(digits.size() + 10);
    if (negative)
        text.push_back('-');
    text += digits;
    text += 'e';
    text += std::to_string(exponent10);
    char* end = nullptr;
    return strtold_l(text.c_str(), &end, cLocale());
}

LeadingDigits leadingDigitsOf(long double x, int count)
{
    // "d.ddd…e±X", correctly rounded.
    char printed[64];
    const locale_t previous = uselocale(cLocale());
    std::snprintf(printed, sizeof printed, "%.*Le", count - 1, std::fabs(x));
    uselocale(previous);
    const std::string text = printed;
    const std::size_t e = text.find('e');
    LeadingDigits result;
    result.digits = text.substr(0, 1) + (count > 1 ? text.substr(2, e - 2) : std::string());
    result.exponent10 = std::atoi(text.c_str() + e + 1);
    return result;
}

}  // namespace calc
