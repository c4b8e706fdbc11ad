// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/exact_fit.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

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

// Moves past a sign if there is one; true only for a minus, so a plus, no sign and the end of the
// text all give false.
bool takeSign(std::string_view text, std::size_t& at)
{
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        return text[at++] == '-';
    return false;
}

}  // namespace

namespace {

using Integer = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

// A decimal as digits·10^exponent.
struct Decimal {
    Integer digits;
    int exponent = 0;
};

// Beyond this the powers of ten grow long for nothing a reading needs.
constexpr int largestExponent = 400;

// The point is dropped and counted in the exponent: "-1.25e-3" gives digits 125 and exponent -2,
// then -5, so -125·10^-5.
std::optional<Decimal> decimalOf(std::string_view text)
{
    std::size_t at = 0;
    const bool negative = takeSign(text, at);
    std::string digits(digitsFrom(text, at));
    int exponent = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::string_view fraction = digitsFrom(text, at);
        digits += fraction;
        exponent -= static_cast<int>(fraction.size());
    }
    // One side of the point may be empty, as in ".5" or "7.", but not both.
    if (digits.empty())
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = takeSign(text, at);
        const std::string_view written = digitsFrom(text, at);
        // At most four digits keep stoi within its range; the limit counts leading zeros too.
        if (written.empty() || written.size() > 4)
            return std::nullopt;
        exponent += (negativeExponent ? -1 : 1) * std::stoi(std::string(written));
    }
    // Anything left over, such as a space or a unit, refuses the whole text. The limit applies to
    // the exponent after the fraction's digits are taken off.
    if (at != text.size() || std::abs(exponent) > largestExponent)
        return std::nullopt;
    // A leading 0 would read as octal.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    // For a text of zeros alone the search finds nothing, and the min keeps the last 0, so there
    // is always a digit to read.
    const Integer magnitude(digits);
    return Decimal{negative ? Integer(-magnitude) : magnitude, exponent};
}

// k must not be negative, since the cast would turn it into a huge power; callers negate or
// subtract first.
Integer tenTo(int k)
{
    return boost::multiprecision::pow(Integer(10), static_cast<unsigned>(k));
}

// n/d·10^exponent, with the power put above or below the line so that both stay integers; d must
// not be 0.
Rational timesTenTo(const Integer& n, const Integer& d, int exponent)
{
    return exponent >= 0 ? Rational(n * tenTo(exponent), d) : Rational(n, d * tenTo(-exponent));
}

// The readings of one column as integers over one power of ten.
struct Column {
    std::vector<Integer> values;
    int exponent = 0;
};

// One unreadable text gives up the whole column, since dropping a single reading would break the
// pairing of U with I.
std::optional<Column> columnOf(const std::vector<std::string>& texts)
{
    std::vector<Decimal> decimals;
    for (const std::string& text : texts) {
        const std::optional<Decimal> d = decimalOf(text);
        if (!d)
            return std::nullopt;
        decimals.push_back(*d);
    }
    Column column;
    // The smallest exponent is the common one, so no shift below is negative: 1.25 and 3.5 become
    // 125 and 350 over 10^-2.
    column.exponent = decimals.empty() ? 0 : decimals.front().exponent;
    for (const Decimal& d : decimals)
        column.exponent = std::min(column.exponent, d.exponent);
    for (const Decimal& d : decimals)
        column.values.push_back(d.digits * tenTo(d.exponent - column.exponent));
    return column;
}

}  // namespace

std::optional<Rational> exactDecimal(std::string_view text)
{
    const std::optional<Decimal> d = decimalOf(text);
    if (!d)
        return std::nullopt;
    return timesTenTo(d->digits, Integer(1), d->exponent);
}

// With U = u·10^a and I = i·10^b in integers, and D = nΣi² − (Σi)²:
// E = (Σu·Σi² − Σi·Σiu)·10^a/D and r = −(nΣiu − Σi·Σu)·10^(a−b)/D, the
// normal equations of U = E − r·I solved once, in integers until the two
// divisions.
std::optional<ExactLine> exactFit(const Measurements& fitted)
{
    const std::size_t n = fitted.typedU.size();
    // Both columns must have a text for each reading, as the sums below pair them by index.
    if (n < 2 || fitted.typedI.size() != n)
        return std::nullopt;
    const std::optional<Column> U = columnOf(fitted.typedU);
    const std::optional<Column> I = columnOf(fitted.typedI);
    if (!U || !I)
        return std::nullopt;
    Integer su;
    Integer si;
    Integer sii;
    Integer siu;
    for (std::size_t j = 0; j < n; ++j) {
        const Integer& u = U->values[j];
        const Integer& i = I->values[j];
        su += u;
        si += i;
        sii += i * i;
        siu += i * u;
    }
    const Integer count(static_cast<unsigned>(n));
    // Exact integers make the test for 0 exact: D is 0 just when all the currents are equal, and
    // positive otherwise.
    const Integer D = count * sii - si * si;
    if (D == 0)
        return std::nullopt;
    // For U = 1.5, 1.4 and I = 0.1, 0.2 the sums are su = 29, si = 3, sii = 5, siu = 43 and D = 1,
    // so E = 16·10^-1 = 1.6 and r = 1. The currents' power of ten cancels in E but not in r.
    return ExactLine{timesTenTo(su * sii - si * siu, D, U->exponent),
                     timesTenTo(si * su - count * siu, D, U->exponent - I->exponent)};
}

std::optional<Rational> exactFitValue(const Measurements& fitted, Quantity q)
{
    const std::optional<ExactLine> line = exactFit(fitted);
    ExactValue value;
    // The line is tested first, as exactAt needs one; value is read only after exactAt returns
    // true.
    if (!line || !definitionOf(q).exactAt(*line, value))
        return std::nullopt;
    return value.value;
}

}  // namespace calc::analysis
