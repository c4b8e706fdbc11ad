// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/shortest_text.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace calc {

namespace {

// {fmt}'s shortest text, itself plain or scientific by another rule, read
// back as its significant digits and the power of ten of the last.
struct Digits {
    bool negative = false;
    std::string significant;
    int lastPower = 0;
};

Digits digitsOf(const std::string& text)
{
    Digits d;
    std::size_t at = 0;
    if (text[at] == '-') {
        d.negative = true;
        ++at;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; at < text.size() && text[at] != 'e'; ++at) {
        if (text[at] == '.') {
            inFraction = true;
            continue;
        }
        if (!(d.significant.empty() && text[at] == '0'))
            d.significant.push_back(text[at]);
        if (inFraction)
            ++fractionDigits;
    }
    d.lastPower = (at < text.size() ? std::atoi(text.c_str() + at + 1) : 0) - fractionDigits;
    while (!d.significant.empty() && d.significant.back() == '0') {
        d.significant.pop_back();
        ++d.lastPower;
    }
    return d;
}

std::string scientific(const Digits& d)
{
    std::string text = d.negative ? "-" : "";
    text += d.significant[0];
    if (d.significant.size() > 1)
        text += "." + d.significant.substr(1);
    const int exponent = d.lastPower + static_cast<int>(d.significant.size()) - 1;
    text += exponent < 0 ? "e-" : "e+";
    const std::string power = std::to_string(std::abs(exponent));
    return text + (power.size() < 2 ? "0" : "") + power;
}

// The digits in plain notation, of a value below 1 in the last place.
std::string plain(const Digits& d)
{
    std::string text = d.negative ? "-" : "";
    const auto n = static_cast<int>(d.significant.size());
    if (d.lastPower == 0)
        return text + d.significant;
    const int whole = n + d.lastPower;
    if (whole > 0)
        return text + d.significant.substr(0, static_cast<std::size_t>(whole)) + "." +
               d.significant.substr(static_cast<std::size_t>(whole));
    return text + "0." + std::string(static_cast<std::size_t>(-whole), '0') + d.significant;
}

}  // namespace

std::string shortestText(double x)
{
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x < 0 ? "-inf" : "inf";
    if (x == 0)
        return std::signbit(x) ? "-0" : "0";
    const Digits d = digitsOf(fmt::format("{}", x));
    // Plain, an integer is written with all its digits, as "%.0f" writes
    // it: as long as the shortest digits and zeros, and exact.
    std::string inPlain = d.lastPower > 0 ? fmt::format("{:.0f}", x) : plain(d);
    std::string inScientific = scientific(d);
    return inScientific.size() < inPlain.size() ? inScientific : inPlain;
}

std::string fixedText(double x, int decimals)
{
    return fmt::format("{:.{}f}", x, decimals);
}

}  // namespace calc
