// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary coverage intervals about arbitrary values, some of their ends
// unsettled: the texts never claim more than the interval.  Read back, the
// ends of "[low; high]" hold the interval, "value +a −b" reaches both ends
// from its value, "не менее" is at most the lower end, and the value shown
// is the value rounded to the place of its last digit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/analysis/decimal_rounding.h"
#include "calc/analysis/exact_fit.h"
#include "calc/analysis/rounded_result.h"
#include "fuzz/fuzz_require.h"

namespace {

using calc::analysis::Rational;

// A number read back from a text, and the place of its last digit.
struct Shown {
    Rational value;
    int place = 0;
};

// Reads what is at `at` if `expected` is there.
bool take(std::string_view text, std::size_t& at, std::string_view expected)
{
    if (text.substr(at, expected.size()) != expected)
        return false;
    at += expected.size();
    return true;
}

// "·10ⁿ" at `at`: n, or 0 where there is none.
int powerAt(std::string_view text, std::size_t& at)
{
    if (!take(text, at, "·10"))
        return 0;
    const bool negative = take(text, at, "⁻");
    static const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    int exponent = 0;
    for (bool more = true; more;) {
        more = false;
        for (int d = 0; d < 10 && !more; ++d)
            if (take(text, at, superscripts[d])) {
                exponent = exponent * 10 + d;
                more = true;
            }
    }
    return negative ? -exponent : exponent;
}

// "-1,25" or "1,48·10¹⁵" at `at`.
std::optional<Shown> numberAt(std::string_view text, std::size_t& at)
{
    std::string decimal;
    if (at < text.size() && text[at] == '-')
        decimal += text[at++];
    int decimals = 0;
    bool afterComma = false;
    const auto digitAt = [&text](std::size_t j) { return j < text.size() && text[j] >= '0' && text[j] <= '9'; };
    // A comma is the number's only where a digit follows: "7, не менее".
    while (digitAt(at) || (at < text.size() && text[at] == ',' && !afterComma && digitAt(at + 1))) {
        if (text[at] == ',') {
            afterComma = true;
            decimal += '.';
        } else {
            decimal += text[at];
            decimals += afterComma ? 1 : 0;
        }
        ++at;
    }
    const std::optional<Rational> value = calc::analysis::exactDecimal(decimal);
    if (!value)
        return std::nullopt;
    // A whole number's zeros at its end may stand for places not shown.
    int zeros = 0;
    if (!afterComma)
        for (std::size_t j = decimal.size(); j-- > 0 && decimal[j] == '0';)
            ++zeros;
    const int exponent = powerAt(text, at);
    return Shown{*value * calc::analysis::powerOfTen(exponent), exponent - decimals + zeros};
}

Shown mustRead(std::string_view text, std::size_t& at)
{
    const std::optional<Shown> shown = numberAt(text, at);
    require(shown.has_value());
    return *shown;
}

// The value shown is the value rounded at its place, to nearest; a 0 does
// not show its place.
void roundsTo(const Shown& shown, const Rational& value)
{
    if (shown.value == 0)
        return;
    const Rational half = calc::analysis::powerOfTen(shown.place) / 2;
    require(abs(shown.value - value) <= half);
}

void checkInterval(const std::string& text, const calc::analysis::CoverageEnds& ends)
{
    std::size_t at = 0;
    require(take(text, at, "["));
    const Shown low = mustRead(text, at);
    require(low.value <= Rational(ends.low));
    require(take(text, at, "; "));
    if (take(text, at, "∞)"))
        return;
    const Shown high = mustRead(text, at);
    require(ends.high.has_value() && high.value >= Rational(*ends.high));
    require(take(text, at, "]") && at == text.size());
}

void checkResult(const std::string& text, const Rational& value, const calc::analysis::CoverageEnds& ends)
{
    std::size_t at = 0;
    const bool scaled = take(text, at, "(");
    const Shown v = mustRead(text, at);
    if (take(text, at, ", не менее ")) {
        require(!scaled);
        roundsTo(v, value);
        require(mustRead(text, at).value <= Rational(ends.low));
        require(at == text.size());
        return;
    }
    Shown plus;
    Shown minus;
    if (take(text, at, " ± ")) {
        plus = minus = mustRead(text, at);
    } else {
        require(take(text, at, " +"));
        plus = mustRead(text, at);
        require(take(text, at, " −"));
        minus = mustRead(text, at);
    }
    Rational scale = 1;
    int shift = 0;
    if (scaled) {
        require(take(text, at, ")"));
        shift = powerAt(text, at);
        scale = calc::analysis::powerOfTen(shift);
    }
    require(at == text.size());
    require(ends.high.has_value());
    roundsTo({v.value * scale, v.place + shift}, value);
    require((v.value + plus.value) * scale >= Rational(*ends.high));
    require((v.value - minus.value) * scale <= Rational(ends.low));
}

double doubleAt(const std::uint8_t* data)
{
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    return x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 * sizeof(double) + 3)
        return 0;
    const double value = doubleAt(data);
    const double below = doubleAt(data + 8);
    const double above = doubleAt(data + 16);
    const std::uint8_t flags = data[24];
    calc::analysis::CoverageEnds ends;
    ends.low = value - below;
    if ((flags & 1) != 0)
        ends.high = value + above;
    if ((flags & 2) != 0)
        ends.lowUnsettledAt = static_cast<std::int8_t>(data[25]) % 40;
    if ((flags & 4) != 0)
        ends.highUnsettledAt = static_cast<std::int8_t>(data[26]) % 40;
    if (!std::isfinite(value) || !std::isfinite(ends.low) || (ends.high && !std::isfinite(*ends.high)))
        return 0;
    const Rational exact(value);
    const calc::NumberFormat comma{','};
    const std::optional<std::string> result = calc::analysis::coverageResult(exact, ends, comma);
    const std::optional<std::string> interval = calc::analysis::intervalResult(exact, ends, comma);
    const bool valid = ends.low < value && (!ends.high || *ends.high > value);
    require(result.has_value() == valid && interval.has_value() == valid);
    if (!valid)
        return 0;
    checkResult(*result, exact, ends);
    checkInterval(*interval, ends);
    return 0;
}
