// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/exact_fit.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace calc::analysis {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits from `at` on, as many as follow.
std::string_view digitsFrom(std::string_view text, std::size_t& at)
{
    const std::size_t from = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return text.substr(from, at - from);
}

bool takeSign(std::string_view text, std::size_t& at)
{
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        return text[at++] == '-';
    return false;
}

}  // namespace

std::optional<Rational> exactDecimal(std::string_view text)
{
    std::size_t at = 0;
    const bool negative = takeSign(text, at);
    std::string digits(digitsFrom(text, at));
    int scale = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::string_view fraction = digitsFrom(text, at);
        digits += fraction;
        scale -= static_cast<int>(fraction.size());
    }
    if (digits.empty())
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = takeSign(text, at);
        const std::string_view exponent = digitsFrom(text, at);
        if (exponent.empty() || exponent.size() > 4)
            return std::nullopt;
        scale += (negativeExponent ? -1 : 1) * std::stoi(std::string(exponent));
    }
    if (at != text.size())
        return std::nullopt;
    // A leading 0 would read as octal.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const Rational magnitude = Rational(boost::multiprecision::cpp_int(digits)) * powerOfTen(scale);
    return negative ? Rational(-magnitude) : magnitude;
}

std::optional<ExactLine> exactFit(const Measurements& fitted)
{
    const std::size_t n = fitted.typedU.size();
    if (n < 2 || fitted.typedI.size() != n)
        return std::nullopt;
    std::vector<Rational> U;
    std::vector<Rational> I;
    for (std::size_t j = 0; j < n; ++j) {
        const std::optional<Rational> u = exactDecimal(fitted.typedU[j]);
        const std::optional<Rational> i = exactDecimal(fitted.typedI[j]);
        if (!u || !i)
            return std::nullopt;
        U.push_back(*u);
        I.push_back(*i);
    }
    Rational meanU;
    Rational meanI;
    for (std::size_t j = 0; j < n; ++j) {
        meanU += U[j];
        meanI += I[j];
    }
    meanU /= static_cast<int>(n);
    meanI /= static_cast<int>(n);
    Rational Sxx;
    Rational Sxy;
    for (std::size_t j = 0; j < n; ++j) {
        Sxx += (I[j] - meanI) * (I[j] - meanI);
        Sxy += (I[j] - meanI) * (U[j] - meanU);
    }
    if (Sxx == 0)
        return std::nullopt;
    const Rational r = -Sxy / Sxx;
    return ExactLine{meanU + r * meanI, r};
}

std::optional<Rational> exactFitValue(const Measurements& fitted, Quantity q)
{
    const std::optional<ExactLine> line = exactFit(fitted);
    ExactValue value;
    if (!line || !definitionOf(q).exactAt(*line, value))
        return std::nullopt;
    return value.value;
}

}  // namespace calc::analysis
