// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/double_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace calc::analysis {

namespace {

// "-12.3450" or "1.2345e-05" as ±digits·10^place; its point may be the
// locale's, whatever the program's locale is.
Rounded fromText(std::string_view text)
{
    Rounded r;
    r.negative = !text.empty() && text.front() == '-';
    if (r.negative)
        text.remove_prefix(1);
    int exponent = 0;
    if (const std::size_t e = text.find('e'); e != std::string_view::npos) {
        std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
        text = text.substr(0, e);
    }
    std::string digits;
    int decimals = 0;
    bool afterPoint = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            afterPoint = true;
            continue;
        }
        decimals += afterPoint ? 1 : 0;
        if (c != '0' || !digits.empty())
            digits += c;
    }
    r.digits = digits.empty() ? "0" : digits;
    r.place = exponent - decimals;
    return r;
}

}  // namespace

std::optional<Rounded> nearestSignificant(double x, int digits)
{
    if (x == 0 || !std::isfinite(x) || digits < 1 || digits > 17)
        return std::nullopt;
    std::array<char, 40> buffer{};
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.*e", digits - 1, x);
    return fromText({buffer.data(), static_cast<std::size_t>(written)});
}

std::optional<Rounded> nearestAtPlace(double x, int place)
{
    // Below 10^6 the 17 significant digits a text shows at most (the
    // rational path's cap) reach down to 10^-11 at least: the cap never
    // binds here.
    if (!std::isfinite(x) || std::fabs(x) >= 1e6 || place < -11 || place > -1)
        return std::nullopt;
    std::array<char, 40> buffer{};
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.*f", -place, x);
    Rounded r = fromText({buffer.data(), static_cast<std::size_t>(written)});
    if (r.zero())
        r.place = place;
    return r;
}

}  // namespace calc::analysis
